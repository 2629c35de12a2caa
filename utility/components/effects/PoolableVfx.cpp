/*
 * Plays a pooled effect and picks the moment to give it back: by a timed call, by a per-frame
 * check, or a frame after being disabled. m_isDetecting links these paths: Play sets it,
 * OnRecovery clears it, and the check and the disable path do nothing without it.
 */
#include "utility/components/effects/PoolableVfx.h"

#include "engine/DelayedInvoke.h"
#include "utility/singletons/RoutineManager.h"

namespace QuillbeamGames {

void PoolableVfx::Play() {
    if (OnVfxStart) OnVfxStart();
    PlayVfx();
    m_isDetecting = true;
    m_isUsedInThisFrame = true;
    if (isForceRecoverByTime()) engine::Invoke(this, "InvokeRecoverSelf", delayRecoverTime);
}

void PoolableVfx::InvokeRecoverSelf() {
    StopVfx();
    RecoverSelf();
}

void PoolableVfx::Update() {
    if (isForceRecoverByTime()) return;
    if (!m_isDetecting) return;
    // Play leaves this flag set until OnReUse, so a reusable effect goes back at the first check
    // even while it still plays.
    if (m_isUsedInThisFrame && isReusableWhenPlaying) {
        RecoverSelf();
    } else if (!IsVfxPlaying()) {
        RecoverSelf();
    }
}

void PoolableVfx::OnDisable() {
    if (!m_isDetecting) return;
    // During shutdown there may be no host left; the effect then simply stays where it is.
    if (auto* host = RoutineManager::Instance()) {
        host->StartCoroutine(RecoverSelfNextFrame(engine::Handle<PoolableVfx>(this)));
    }
}

engine::Block PoolableVfx::RecoverSelfNextFrame(engine::Handle<PoolableVfx> vfx) {
    co_yield nullptr;
    // The effect may have been destroyed during the frame waited.
    if (auto* live = vfx.Get()) live->RecoverSelf();
}

void PoolableVfx::OnRecovery() {
    StopVfx();
    m_isDetecting = false;
    if (OnVfxLeave) OnVfxLeave();
}

void PoolableVfx::OnReUse() {
    m_isUsedInThisFrame = false;
}

}  // namespace QuillbeamGames

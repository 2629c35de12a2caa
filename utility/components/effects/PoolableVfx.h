#pragma once
#include <functional>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "utility/components/nobjectpool/PoolableObject.h"

namespace engine {
class TypeRegistry;
}

namespace QuillbeamGames {

void RegisterEffectComponentTypes(engine::TypeRegistry& registry);

// A pooled effect that plays once and goes back to its pool by itself: at the first per-frame
// check after Play when it may be reused while playing, else at the first check in which it no
// longer plays, or `delayRecoverTime` seconds after Play when that is set, or one frame after
// being disabled while watched. Given back, it is stopped but stays active, so what it already
// emitted can play out. Main thread only.
class PoolableVfx : public PoolableObject {
  public:
    // Raises OnVfxStart, starts the effect and watches it.
    virtual void Play();
    virtual void StopVfx() = 0;
    virtual void PlayVfx() = 0;
    virtual bool IsVfxPlaying() = 0;

    float GetDelayRecoverTime() const { return delayRecoverTime; }
    bool isDetecting() const { return m_isDetecting; }
    // Set by Play, cleared when the effect is taken from the pool.
    bool isUsedInThisFrame() const { return m_isUsedInThisFrame; }

    // Stops the effect, ends the watching and raises OnVfxLeave; the object is not deactivated.
    void OnRecovery() override;
    // Only clears isUsedInThisFrame; the object is not activated.
    void OnReUse() override;

    bool isReusableWhenPlaying = true;
    // Above 0: given back this many seconds after Play, whatever it shows.
    float delayRecoverTime = 0;
    std::function<void()> OnVfxStart;
    std::function<void()> OnVfxLeave;

  protected:
    // The per-frame check.
    void Update() override;
    void OnDisable() override;

  private:
    friend void RegisterEffectComponentTypes(engine::TypeRegistry& registry);
    bool isForceRecoverByTime() const { return delayRecoverTime > 0; }
    // Called by name from the timed call that Play asks for.
    void InvokeRecoverSelf();
    static engine::Block RecoverSelfNextFrame(engine::Handle<PoolableVfx> vfx);

    bool m_isDetecting = false;
    bool m_isUsedInThisFrame = false;
};

}  // namespace QuillbeamGames

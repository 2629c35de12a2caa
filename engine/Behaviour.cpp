/*
 * Turns changes of the enabled state and of the object's activity into lifecycle callbacks, and
 * ties coroutines to the component that hosts them. SetEnabled and the activation methods share
 * m_enableCalled, which makes OnEnable and OnDisable alternate. Each flag is set before its
 * callback runs, so a callback that re-enters or throws does not cause a second call.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void Behaviour::LogCallbackFailure(const char* what) {
    // std::current_exception holds something only while an exception is being handled, so this
    // must be called from inside a catch block.
    Log::Error(DescribeException(std::current_exception()) + " (in " + GetTypeName() + "." + what +
               ")");
}

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    auto* go = gameObject();
    if (!go || !go->IsLive() || !go->activeInHierarchy() || !m_awoken || IsDestroyed()) return;
    if (value && !m_enableCalled) {
        m_enableCalled = true;
        Guarded("OnEnable", [this] { OnEnable(); });
    } else if (!value && m_enableCalled) {
        m_enableCalled = false;
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::OnObjectActivated() {
    if (IsDestroyed()) return;
    if (!m_awoken) {
        m_awoken = true;
        Guarded("Awake", [this] { Awake(); });
    }
    // Awake may have disabled the component or deactivated its object, so both are checked after
    // it.
    if (m_enabled && !m_enableCalled && gameObject()->activeInHierarchy()) {
        m_enableCalled = true;
        Guarded("OnEnable", [this] { OnEnable(); });
    }
}

void Behaviour::OnObjectDeactivated() {
    StopAllCoroutines();
    if (m_enableCalled) {
        m_enableCalled = false;
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::OnObjectDestroyed() {
    StopAllCoroutines();
    // A component that never awoke gets no OnDestroy either.
    if (m_awoken) Guarded("OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::RunStart() {
    if (m_started) return;
    m_started = true;
    Guarded("Start", [this] { Start(); });
}

std::shared_ptr<Routine> Behaviour::StartCoroutine(Block block) {
    if (!block) return nullptr;
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + GetName() +
                   "' is inactive!");
        return nullptr;
    }
    return Engine::Current().Launch(std::move(block), this);
}

void Behaviour::StopCoroutine(const std::shared_ptr<Routine>& routine) {
    // A routine hosted by another component is left running.
    if (routine && routine->m_host == this) routine->Stop();
}

void Behaviour::StopAllCoroutines() {
    auto* e = Engine::TryCurrent();
    if (!e) return;
    auto routines = e->m_routines;  // a stopped routine's clean-up may start or stop others
    for (auto& r : routines) {
        if (r->m_host == this && r->m_hasHost) r->Stop();
    }
}

}  // namespace engine

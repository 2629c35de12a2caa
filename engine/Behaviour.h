#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Block.h"
#include "engine/Component.h"

namespace engine {

class Routine;

// A component with engine callbacks. Awake runs when its object is first active in a loaded
// scene (parents before children), then OnEnable; Start once before its first Update; OnDisable
// when it or its object is switched off; OnDestroy when destroyed. An exception thrown by a
// callback is logged with its full text and the frame goes on.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool HasAwoken() const { return m_awoken; }
    bool HasStarted() const { return m_started; }

    // Starts a routine hosted by this component: its first step runs inside this call. It stops
    // when this component is destroyed or its object is deactivated. Returns nullptr (and logs)
    // when the object is inactive.
    std::shared_ptr<Routine> StartCoroutine(Block block);
    void StopCoroutine(const std::shared_ptr<Routine>& routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    // False for behaviours that have no Start, Update, LateUpdate, FixedUpdate or OnGUI of their
    // own (renderers, cameras): the frame loop then passes them by. A subclass that adds one of
    // those answers true again.
    virtual bool UsesFrameLoop() const { return true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  protected:
    void OnObjectActivated() override;
    void OnObjectDeactivated() override;
    void OnObjectDestroyed() override;

  private:
    friend class Engine;
    // Runs a callback with the engine's guard: exceptions are logged, never passed on. A template,
    // so that the frame's calls of every behaviour's callbacks make no function objects.
    template <class F>
    void Guarded(const char* what, F&& call) {
        try {
            call();
        } catch (...) {
            LogCallbackFailure(what);
        }
    }
    // Logs the exception being handled, with this behaviour's type and the callback's name.
    void LogCallbackFailure(const char* what);
    void RunStart();

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and no OnDisable since
};

}  // namespace engine

#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"

namespace engine {

namespace {
Handle<EventSystem>& Current() {
    static Handle<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::current() {
    if (auto* es = Current().Get()) return es;
    // The previous current one went away: fall back to any enabled one in the loaded scenes.
    if (auto* engine = Engine::TryCurrent()) {
        for (auto* es : engine->FindObjectsOfType<EventSystem>()) {
            if (es->isActiveAndEnabled()) {
                Current().Reset(es);
                return es;
            }
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    Current().Reset(this);
}

void EventSystem::OnDisable() {
    if (Current().Get() == this) Current().Reset();
}

}  // namespace engine

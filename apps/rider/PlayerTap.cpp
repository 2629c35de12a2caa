/*
 * Makes one blocking tap by giving the finger driver one request at a time and stepping the engine
 * at 60 frames a second until it is no longer busy.
 */
#include "PlayerTap.h"

#include "engine/Engine.h"
#include "viewsystem/UIPlayerInput.h"

namespace rider {

bool PlayerTap(engine::Engine& engine, engine::GameObject* object, const std::string& what,
               std::string& why) {
    if (!object) {
        why = what + " is not there";
        return false;
    }
    auto steps = [&](ViewSystem::UIPlayerInput& hands) {
        while (hands.Busy()) engine.Step(1.0f / 60.0f);
    };
    ViewSystem::UIPlayerInput hands(engine);
    hands.LiftOtherFingers();
    steps(hands);
    // Asked once the other fingers are up, and kept, so that a refused tap still puts those
    // fingers back before the reason is returned.
    const std::string blocked = ViewSystem::UIPlayerInput::WhyNotPressable(*object);
    if (blocked.empty()) hands.TapAt(*object);
    steps(hands);
    hands.PutBackLiftedFingers();
    steps(hands);
    if (!blocked.empty()) {
        why = what + " cannot be pressed: " + blocked;
        return false;
    }
    return true;
}

}  // namespace rider

#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {

// Calls the registered handler method `methodName` (no arguments) of `target` after `seconds` of
// game time, as an engine routine of its own. Nothing happens when the target is destroyed by
// then; a name the type registry does not know is logged as an error at the call. Returns the
// routine (nullptr when refused), which can be stopped to cancel the call.
std::shared_ptr<Routine> Invoke(Behaviour* target, const std::string& methodName, float seconds);

}  // namespace engine

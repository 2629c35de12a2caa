/*
 * Turns a delayed call by name into a coroutine that waits and then calls the method. Invoke
 * checks target and name up front, so a wrong name is reported at once instead of after the delay.
 */
#include "engine/DelayedInvoke.h"

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {
// Accepts only a method without parameters, because the call passes an empty argument list. An
// unregistered type and an unknown name both give nullptr.
const MethodInfo* FindHandler(const Behaviour& target, const std::string& name) {
    const TypeInfo* type = target.GetType();
    const MethodInfo* method = type ? type->FindMethod(name) : nullptr;
    return method && method->parameterTypes.empty() ? method : nullptr;
}

// The method is looked up again when it is due: the registry may have changed meanwhile.
Block CallLater(Handle<Behaviour> target, std::string methodName, float seconds) {
    // The parameters are held by value: the coroutine outlives the caller's arguments across this
    // wait.
    co_yield std::make_shared<WaitForSeconds>(seconds);
    Behaviour* live = target.Get();
    if (!live) co_return;
    if (const MethodInfo* method = FindHandler(*live, methodName)) method->Invoke(live, {});
}
}  // namespace

std::shared_ptr<Routine> Invoke(Behaviour* target, const std::string& methodName, float seconds) {
    if (!IsAlive(target)) return nullptr;
    if (!FindHandler(*target, methodName)) {
        Log::Error("Trying to Invoke method: " + target->GetTypeName() + "." + methodName +
                   " couldn't be called.");
        return nullptr;
    }
    return Engine::Current().StartRoutine(
        CallLater(Handle<Behaviour>(target), methodName, seconds));
}

}  // namespace engine

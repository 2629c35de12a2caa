/*
 * Wraps a method description in a reusable function that fits the argument list to the parameter
 * count and then calls the description's Invoke; PropertyAccessor sends its writes through it too.
 */
#include "utility/reflection/MethodInvoker.h"

#include <stdexcept>
#include <string>

namespace QuillbeamGames {

MethodInvoker::MethodInvoker(const engine::MethodInfo* methodInfo) : m_methodInfo(methodInfo) {
    if (!methodInfo) throw std::invalid_argument("MethodInvoker needs a method");
    m_invoker = CreateInvokeDelegate(*methodInfo);
}

std::any MethodInvoker::Invoke(engine::Object* instance,
                               const std::vector<std::any>& parameters) const {
    return m_invoker(instance, parameters);
}

MethodInvoker::InvokeDelegate MethodInvoker::CreateInvokeDelegate(
    const engine::MethodInfo& methodInfo) {
    const engine::MethodInfo* method = &methodInfo;
    // The count and the static flag are copied when the function is built, while the name and the
    // call itself are read through the pointer each time.
    const std::size_t count = methodInfo.parameterTypes.size();
    const bool isStatic = methodInfo.isStatic;
    return [method, count, isStatic](engine::Object* instance,
                                     const std::vector<std::any>& parameters) {
        if (parameters.size() < count) {
            throw std::invalid_argument("method " + method->name + " takes " +
                                        std::to_string(count) + " arguments, " +
                                        std::to_string(parameters.size()) + " given");
        }
        engine::Object* target = isStatic ? nullptr : instance;
        // An exact list is passed on uncopied. With two parameters, one argument throws above, two
        // go straight through, and three are copied without the last.
        if (parameters.size() == count) return method->Invoke(target, parameters);
        std::vector<std::any> used(parameters.begin(),
                                   parameters.begin() + static_cast<std::ptrdiff_t>(count));
        return method->Invoke(target, used);
    };
}

}  // namespace QuillbeamGames

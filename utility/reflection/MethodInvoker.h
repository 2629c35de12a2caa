#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/TypeRegistry.h"
#include "utility/reflection/IMethodInvoker.h"

namespace QuillbeamGames {

// A reusable caller of one registered method: the argument checks are prepared once, at
// construction, and each call goes straight to the method.
class MethodInvoker : public IMethodInvoker {
  public:
    using InvokeDelegate = std::function<std::any(engine::Object*, const std::vector<std::any>&)>;

    // Throws std::invalid_argument when `methodInfo` is null.
    explicit MethodInvoker(const engine::MethodInfo* methodInfo);

    // Argument i is parameters[i] taken as the method's parameter type i; extra trailing
    // arguments are not used. Fewer arguments than parameters, an argument of the wrong type, or
    // an instance that is missing or not of the declaring type (instance methods only) throw
    // std::invalid_argument; an error of the method itself propagates unchanged.
    std::any Invoke(engine::Object* instance,
                    const std::vector<std::any>& parameters) const override;

    const engine::MethodInfo* MethodInfo() const { return m_methodInfo; }
    // Replaces the stored description only; the prepared call keeps calling the original method.
    void SetMethodInfo(const engine::MethodInfo* methodInfo) { m_methodInfo = methodInfo; }

    // Builds the call for a method; the description must outlive the returned function.
    static InvokeDelegate CreateInvokeDelegate(const engine::MethodInfo& methodInfo);

  private:
    InvokeDelegate m_invoker;
    const engine::MethodInfo* m_methodInfo;
};

}  // namespace QuillbeamGames

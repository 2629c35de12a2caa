#pragma once
#include <any>
#include <functional>
#include <memory>

#include "engine/TypeRegistry.h"
#include "utility/reflection/IAccessor.h"
#include "utility/reflection/MethodInvoker.h"

namespace QuillbeamGames {

// A reusable reader and writer of one registered property. The getter exists when the property
// can be read, the set invoker when it can be written.
class PropertyAccessor : public IAccessor {
  public:
    // Throws std::invalid_argument when `propertyInfo` is null or not a property.
    explicit PropertyAccessor(const engine::MemberInfo* propertyInfo);

    // Throws NotSupportedError "Get method is not defined for this property." without getter.
    std::any GetValue(engine::Object* instance) const override;
    // Throws NotSupportedError "Set method is not defined for this property." without setter;
    // std::invalid_argument when the value does not fit the property's type.
    void SetValue(engine::Object* instance, const std::any& value) const override;

    const engine::MemberInfo* PropertyInfo() const { return m_propertyInfo; }
    // Replaces the stored description only; the prepared getter and setter stay as built.
    void SetPropertyInfo(const engine::MemberInfo* propertyInfo) { m_propertyInfo = propertyInfo; }

  private:
    std::function<std::any(engine::Object*)> m_getter;
    // The property's set method as a method description; owned here, used by the invoker.
    std::unique_ptr<engine::MethodInfo> m_setMethod;
    std::shared_ptr<MethodInvoker> m_setMethodInvoker;
    const engine::MemberInfo* m_propertyInfo;
};

}  // namespace QuillbeamGames

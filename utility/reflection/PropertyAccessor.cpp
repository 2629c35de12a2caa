/*
 * Prepares a property's read and write at construction, leaving empty whichever one the property
 * lacks. Reads use a getter from FieldAccessor::GetDelegate; writes are dressed as a one-parameter
 * method whose body is detail::WriteMember, and SetValue calls it through a MethodInvoker. The
 * description passed in is kept as a pointer and must outlive the accessor.
 */
#include "utility/reflection/PropertyAccessor.h"

#include <stdexcept>

#include "utility/reflection/FieldAccessor.h"
#include "utility/reflection/ReflectionErrors.h"
#include "utility/reflection/detail/MemberWrite.h"

namespace QuillbeamGames {

PropertyAccessor::PropertyAccessor(const engine::MemberInfo* propertyInfo)
    : m_propertyInfo(propertyInfo) {
    if (!propertyInfo || propertyInfo->kind != engine::MemberKind::Property) {
        throw std::invalid_argument("PropertyAccessor needs a property");
    }
    // GetDelegate throws when there is no getter, so the test lets a write-only property be
    // constructed and leaves the refusal to GetValue.
    if (propertyInfo->canRead && propertyInfo->getter)
        m_getter = FieldAccessor::GetDelegate(*propertyInfo);
    if (propertyInfo->canWrite && propertyInfo->setter) {
        // The invoker keeps a raw pointer to this record, so the record is held on the heap and
        // declared before the invoker, which is destroyed first. A property named volume gets the
        // method name set_volume.
        m_setMethod = std::make_unique<engine::MethodInfo>();
        m_setMethod->name = "set_" + propertyInfo->name;
        m_setMethod->parameterTypes = {propertyInfo->valueType};
        m_setMethod->isStatic = propertyInfo->isStatic;
        m_setMethod->declaringType = propertyInfo->declaringType;
        m_setMethod->invoker = [propertyInfo](engine::Object* target,
                                              const std::vector<std::any>& args) {
            if (args.size() != 1)
                throw std::invalid_argument("a property setter takes one argument");
            detail::WriteMember(*propertyInfo, target, args[0]);
            return std::any{};
        };
        m_setMethodInvoker = std::make_shared<MethodInvoker>(m_setMethod.get());
    }
}

std::any PropertyAccessor::GetValue(engine::Object* instance) const {
    if (!m_getter) throw NotSupportedError("Get method is not defined for this property.");
    return m_getter(instance);
}

void PropertyAccessor::SetValue(engine::Object* instance, const std::any& value) const {
    if (!m_setMethodInvoker)
        throw NotSupportedError("Set method is not defined for this property.");
    m_setMethodInvoker->Invoke(instance, {value});
}

}  // namespace QuillbeamGames

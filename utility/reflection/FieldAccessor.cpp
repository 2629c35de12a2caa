/*
 * Reads one field through a getter built once at construction and writes it through
 * detail::WriteMember with the stored description; PropertyAccessor builds its getter with the
 * same GetDelegate.
 */
#include "utility/reflection/FieldAccessor.h"

#include <stdexcept>

#include "utility/reflection/detail/MemberWrite.h"

namespace QuillbeamGames {

FieldAccessor::FieldAccessor(const engine::MemberInfo* fieldInfo) : m_fieldInfo(fieldInfo) {
    if (!fieldInfo || fieldInfo->kind != engine::MemberKind::Field) {
        throw std::invalid_argument("FieldAccessor needs a field");
    }
    m_getter = GetDelegate(*fieldInfo);
}

std::any FieldAccessor::GetValue(engine::Object* instance) const {
    return m_getter(instance);
}

void FieldAccessor::SetValue(engine::Object* instance, const std::any& value) const {
    detail::WriteMember(*m_fieldInfo, instance, value);
}

FieldAccessor::Getter FieldAccessor::GetDelegate(const engine::MemberInfo& member) {
    if (!member.getter) throw std::invalid_argument("member " + member.name + " cannot be read");
    // The lambdas hold only this pointer, so each read goes back to the description, and a static
    // member's getter receives nullptr whatever instance was passed.
    const engine::MemberInfo* m = &member;
    if (member.isStatic) return [m](engine::Object*) { return m->getter(nullptr); };
    return [m](engine::Object* instance) { return m->getter(instance); };
}

}  // namespace QuillbeamGames

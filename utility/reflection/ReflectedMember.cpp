/*
 * Answers questions about a member by testing the field-or-property pointer first and the method
 * pointer second; the constructors set at most one of them. With both null, as after construction
 * from a null pointer, the kind is Other and the name, declaring type and attributes come back
 * empty.
 */
#include "utility/reflection/ReflectedMember.h"

namespace QuillbeamGames {

namespace {

// Null entries are skipped, so callers can dereference each result; the attributes stay owned by
// the list.
void Append(std::vector<const engine::Attribute*>& out, const engine::AttributeList& list) {
    for (const auto& a : list) {
        if (a) out.push_back(a.get());
    }
}

}  // namespace

ReflectedMemberKind ReflectedMember::Kind() const {
    if (m_member) {
        return m_member->kind == engine::MemberKind::Field ? ReflectedMemberKind::Field
                                                           : ReflectedMemberKind::Property;
    }
    return m_method ? ReflectedMemberKind::Method : ReflectedMemberKind::Other;
}

std::string ReflectedMember::Name() const {
    if (m_member) return m_member->name;
    if (m_method) return m_method->name;
    return {};
}

const engine::TypeInfo* ReflectedMember::DeclaringType() const {
    if (m_member) return m_member->declaringType;
    if (m_method) return m_method->declaringType;
    return nullptr;
}

std::vector<const engine::Attribute*> ReflectedMember::Attributes(bool inherit) const {
    std::vector<const engine::Attribute*> out;
    if (m_member) Append(out, m_member->attributes);
    if (m_method) Append(out, m_method->attributes);
    // Fields are never overridden; only properties and methods pick up their bases' attributes.
    if (!inherit || Kind() == ReflectedMemberKind::Field || Kind() == ReflectedMemberKind::Other)
        return out;
    const engine::TypeInfo* declaring = DeclaringType();
    // Starts above the declaring type, whose own attributes are already in the result; without a
    // declaring type the loop does not run.
    for (auto* base = declaring ? declaring->BaseClass() : nullptr; base;
         base = base->BaseClass()) {
        if (m_member) {
            for (const auto& m : base->DeclaredMembers()) {
                if (m->kind == engine::MemberKind::Property && m->name == m_member->name)
                    Append(out, m->attributes);
            }
        } else {
            for (const auto& m : base->DeclaredMethods()) {
                // Only the name is compared, so each overload of that name in a base contributes,
                // whatever its parameters.
                if (m->name == m_method->name) Append(out, m->attributes);
            }
        }
    }
    return out;
}

}  // namespace QuillbeamGames

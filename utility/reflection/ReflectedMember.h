#pragma once
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"

namespace QuillbeamGames {

enum class ReflectedMemberKind { Field, Property, Method, Other };

// A member of a registered type as the reflection helpers take it: a field or property (a
// registry MemberInfo), a handler method (a registry MethodInfo), or nothing they can use (Other,
// the default). Two of them are equal when they name the same registry record. Holds no
// ownership: the registry keeps the records alive.
class ReflectedMember {
  public:
    ReflectedMember() = default;
    ReflectedMember(const engine::MemberInfo* member) : m_member(member) {}
    ReflectedMember(const engine::MemberInfo& member) : m_member(&member) {}
    ReflectedMember(const engine::MethodInfo* method) : m_method(method) {}
    ReflectedMember(const engine::MethodInfo& method) : m_method(&method) {}

    ReflectedMemberKind Kind() const;
    // The field or property, or nullptr for any other kind.
    const engine::MemberInfo* Member() const { return m_member; }
    // The method, or nullptr for any other kind.
    const engine::MethodInfo* Method() const { return m_method; }
    // Empty for Other.
    std::string Name() const;
    const engine::TypeInfo* DeclaringType() const;

    // The attributes on this member; with `inherit`, followed by those on the members it
    // overrides (a property or method of the same name declared in a base class), nearest base
    // first.
    std::vector<const engine::Attribute*> Attributes(bool inherit) const;

    bool operator==(const ReflectedMember&) const = default;

  private:
    const engine::MemberInfo* m_member = nullptr;
    const engine::MethodInfo* m_method = nullptr;
};

}  // namespace QuillbeamGames

#pragma once
#include <any>
#include <functional>

#include "engine/TypeRegistry.h"
#include "utility/reflection/IAccessor.h"

namespace QuillbeamGames {

// A reusable reader of one registered field; writes go through the field's description.
class FieldAccessor : public IAccessor {
  public:
    using Getter = std::function<std::any(engine::Object*)>;

    // Throws std::invalid_argument when `fieldInfo` is null or not a field.
    explicit FieldAccessor(const engine::MemberInfo* fieldInfo);

    std::any GetValue(engine::Object* instance) const override;
    // std::invalid_argument when the value does not fit the field's type.
    void SetValue(engine::Object* instance, const std::any& value) const override;

    const engine::MemberInfo* fieldInfo() const { return m_fieldInfo; }
    // Replaces the stored description only; the prepared getter stays as built.
    void SetFieldInfo(const engine::MemberInfo* fieldInfo) { m_fieldInfo = fieldInfo; }

    // Builds the read of a field or a readable property: an instance member takes the object as
    // its declaring type (a missing object or one of another type throws std::invalid_argument
    // when the getter runs); a static member does not use the object. The description must
    // outlive the returned function.
    static Getter GetDelegate(const engine::MemberInfo& member);

  private:
    Getter m_getter;
    const engine::MemberInfo* m_fieldInfo;
};

}  // namespace QuillbeamGames

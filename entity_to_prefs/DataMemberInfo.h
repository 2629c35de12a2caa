#pragma once
#include <any>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/ReflectValue.h"
#include "engine/TypeRegistry.h"

namespace EntityToPrefs {

// One saved (or id) member of an entity class: a field or a property of the type registry,
// never both. The described member belongs to the registry and lives as long as its type's
// record (PrefsCache::Reset forgets these when the registry is reset).
class DataMemberInfo {
  public:
    static DataMemberInfo ForField(const engine::MemberInfo* field) {
        return DataMemberInfo(field, nullptr);
    }
    static DataMemberInfo ForProperty(const engine::MemberInfo* property) {
        return DataMemberInfo(nullptr, property);
    }

    const std::string& GetName() const { return Member()->name; }
    // The declared type of the member.
    std::type_index GetMemberInfoType() const { return Member()->valueType; }
    bool IsField() const { return _fieldInfo != nullptr; }

    // The member's value on the entity, as it travels through the registry.
    std::any GetValue(engine::Object& entity) const { return Member()->Get(&entity); }
    // The member's value converted to T; std::invalid_argument when it does not convert.
    template <class T>
    T GetValue(engine::Object& entity) const {
        T out{};
        if (!engine::ReflectValue<T>::Set(out, GetValue(entity))) {
            throw std::invalid_argument("Member " + GetName() +
                                        " does not hold a value of the asked type");
        }
        return out;
    }
    // Writes the value into the member; std::invalid_argument when it does not fit.
    void SetValue(engine::Object& entity, const std::any& value) const {
        if (!Member()->Set(&entity, value)) {
            throw std::invalid_argument("Member " + GetName() +
                                        " cannot take a value of this type");
        }
    }

    const engine::MemberInfo* Member() const { return _fieldInfo ? _fieldInfo : _propertyInfo; }

  private:
    DataMemberInfo(const engine::MemberInfo* field, const engine::MemberInfo* property)
        : _fieldInfo(field), _propertyInfo(property) {}

    const engine::MemberInfo* _fieldInfo;
    const engine::MemberInfo* _propertyInfo;
};

// The full name of a declared type as errors show it: the registered name, or the C++ name.
std::string FullTypeName(std::type_index type);

}  // namespace EntityToPrefs

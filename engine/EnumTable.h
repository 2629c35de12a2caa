#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TypeRegistry;

// The members of one registered enumeration: names and values, in declaration order.
struct EnumInfo {
    std::string fullName;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, int64_t>> members;
    // Wraps a number as a value of the enumeration (for std::any transport).
    std::function<std::any(int64_t)> box;
    // The number of a value of the enumeration held in an any; nothing when it holds another type.
    std::function<std::optional<int64_t>(const std::any&)> unbox;

    // The member name of a value; the decimal number when no member has that value.
    std::string NameOf(int64_t value) const;
    // A member name (exact letter case) or a decimal number; nothing when it is neither.
    std::optional<int64_t> Parse(std::string_view text) const;
};

// The names of enumeration members, which the registry's plain value records do not carry.
// Enumerations whose values are stored or reported by name (preferences, settings, analytics)
// are registered here by their library's register function.
class EnumTable {
  public:
    static EnumTable& Global();

    template <class E>
    void Register(const std::string& fullName,
                  std::initializer_list<std::pair<const char*, E>> members) {
        static_assert(std::is_enum_v<E>);
        auto info = std::make_shared<EnumInfo>();
        info->fullName = fullName;
        info->type = typeid(E);
        for (auto& [name, value] : members)
            info->members.emplace_back(name, static_cast<int64_t>(value));
        info->box = [](int64_t v) { return std::any(static_cast<E>(v)); };
        info->unbox = [](const std::any& a) -> std::optional<int64_t> {
            if (a.type() != typeid(E)) return std::nullopt;
            return static_cast<int64_t>(std::any_cast<E>(a));
        };
        Add(std::move(info));
    }

    // Nothing when the type was not registered.
    std::shared_ptr<const EnumInfo> Find(std::type_index type) const;
    template <class E>
    std::shared_ptr<const EnumInfo> Find() const {
        return Find(typeid(E));
    }
    // Forgets every enumeration (tests).
    void Reset();

  private:
    void Add(std::shared_ptr<EnumInfo> info);

    mutable std::mutex m_mutex;
    std::unordered_map<std::type_index, std::shared_ptr<const EnumInfo>> m_byType;
};

// Registers an enumeration both as a plain value type of the registry (so members can name
// it) and with its member names.
template <class E>
void RegisterEnum(TypeRegistry& registry, const std::string& fullName,
                  std::initializer_list<std::pair<const char*, E>> members);

// The member name of an enumeration value registered in the global table (the number when it
// has no name or the type is not registered).
template <class E>
std::string EnumName(E value) {
    if (auto info = EnumTable::Global().Find<E>()) return info->NameOf(static_cast<int64_t>(value));
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace engine

#include "engine/TypeRegistry.h"

namespace engine {

template <class E>
void RegisterEnum(TypeRegistry& registry, const std::string& fullName,
                  std::initializer_list<std::pair<const char*, E>> members) {
    registry.Value<E>(fullName);
    EnumTable::Global().Register<E>(fullName, members);
}

}  // namespace engine

/*
 * Converts enumeration values to member names and back, and keeps the registered enumerations in
 * one table guarded by a mutex.
 */
#include "engine/EnumTable.h"

#include <charconv>

namespace engine {

std::string EnumInfo::NameOf(int64_t value) const {
    // Of two members with equal values, the first declared gives the name.
    for (auto& [name, v] : members) {
        if (v == value) return name;
    }
    return std::to_string(value);
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
    for (auto& [name, v] : members) {
        if (name == text) return v;
    }
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    // from_chars accepts a minus but no plus, so "+7" is read as "7".
    if (digits.front() == '+') digits.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12x" stops at the x and gives nothing, as does a number beyond 64 bits.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

EnumTable& EnumTable::Global() {
    static EnumTable table;
    return table;
}

std::shared_ptr<const EnumInfo> EnumTable::Find(std::type_index type) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

void EnumTable::Reset() {
    std::lock_guard lock(m_mutex);
    m_byType.clear();
}

void EnumTable::Add(std::shared_ptr<EnumInfo> info) {
    std::lock_guard lock(m_mutex);
    // Registering a type again replaces its entry; holders of the old one keep it alive.
    m_byType[info->type] = std::move(info);
}

}  // namespace engine

#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ViewSystem {

// The controller's tables of pages and states: looked up by name, walked in the order the
// entries were added (the order of the view data), never in name order. Entries are only added
// or all cleared, never removed one by one. The interface is the part of std::map the
// controller uses: find, count, at, emplace, clear and iteration over (name, value) pairs.
template <class V>
class ViewTable {
  public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds (name, value) unless the name is there already; the second is whether it was added.
    std::pair<iterator, bool> emplace(const std::string& name, V value) {
        if (auto it = m_index.find(name); it != m_index.end())
            return {m_entries.begin() + it->second, false};
        m_index.emplace(name, m_entries.size());
        m_entries.emplace_back(name, std::move(value));
        return {m_entries.end() - 1, true};
    }
    iterator find(const std::string& name) {
        auto it = m_index.find(name);
        return it == m_index.end() ? m_entries.end() : m_entries.begin() + it->second;
    }
    const_iterator find(const std::string& name) const {
        auto it = m_index.find(name);
        return it == m_index.end() ? m_entries.end() : m_entries.begin() + it->second;
    }
    size_t count(const std::string& name) const { return m_index.count(name); }
    const V& at(const std::string& name) const {
        auto it = find(name);
        if (it == end()) throw std::out_of_range("no entry named " + name);
        return it->second;
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

  private:
    std::vector<value_type> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

}  // namespace ViewSystem

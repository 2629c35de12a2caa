#include "kestrel/Executor.h"

#include <algorithm>
#include <stdexcept>

namespace Dunmere::Kestrel {

namespace {

class PassScope {
  public:
    PassScope(int& depth, std::vector<Executor::Entry>& released)
        : m_depth(depth), m_released(released) {
        ++m_depth;
    }
    ~PassScope() {
        if (--m_depth == 0) {
            while (!m_released.empty()) m_released.pop_back();
        }
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

  private:
    int& m_depth;
    std::vector<Executor::Entry>& m_released;
};

}  // namespace

void Executor::Add(Entry resumable) {
    _resumables.push_back(std::move(resumable));
}

void Executor::Release(Entry entry) {
    if (m_passDepth > 0 && entry) m_released.push_back(std::move(entry));
}

void Executor::Resume(float delta) {
    {
        PassScope scope(m_passDepth, m_released);
        // Indices are fixed at the start of the pass; an entry may remove entries while it runs,
        // so an index that no longer exists is skipped rather than read.
        for (std::size_t i = _resumables.size(); i-- > 0;) {
            if (i >= _resumables.size()) continue;
            IResumable* entry = _resumables[i].get();
            if (entry) entry->Resume(delta);
        }
    }
    // An error above leaves every entry in place for this pass.
    if (m_passDepth > 0) {
        // Swept by a pass nested in another: an outer pass may be inside one of these.
        for (const Entry& entry : _resumables) {
            if (entry && entry->Finished()) m_released.push_back(entry);
        }
    }
    std::erase_if(_resumables, [](const Entry& entry) { return !entry || entry->Finished(); });
}

void Executor::Clear() {
    if (m_passDepth > 0) {
        for (auto& entry : _resumables) Release(std::move(entry));
    }
    _resumables.clear();
}

bool Executor::Contains(const Entry& resumable) const {
    return std::find(_resumables.begin(), _resumables.end(), resumable) != _resumables.end();
}

void Executor::CopyTo(std::span<Entry> array, std::size_t arrayIndex) const {
    if (arrayIndex > array.size() || array.size() - arrayIndex < _resumables.size()) {
        throw std::out_of_range("The array is too small for the executor's entries");
    }
    std::copy(_resumables.begin(), _resumables.end(),
              array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
}

bool Executor::Remove(const Entry& resumable) {
    auto it = std::find(_resumables.begin(), _resumables.end(), resumable);
    if (it == _resumables.end()) return false;
    Entry removed = std::move(*it);
    _resumables.erase(it);
    Release(std::move(removed));
    return true;
}

}  // namespace Dunmere::Kestrel

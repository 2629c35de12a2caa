/*
 * Finds inline pictures by index or by name, converts their texel rectangles to texture
 * coordinates, and fetches whole sets from the resources table.
 */
#include "engine/ui/TextSpriteSet.h"

#include <set>

#include "engine/DataAsset.h"
#include "engine/Log.h"

namespace engine {

const TextSpriteSet::Entry* TextSpriteSet::Find(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return nullptr;
    return &m_entries[static_cast<size_t>(index)];
}

const TextSpriteSet::Entry* TextSpriteSet::Find(const std::string& name) const {
    // A linear scan in entry order, so of two entries with the same name the earlier one wins.
    for (const auto& e : m_entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

Rect TextSpriteSet::UvOf(const Entry& entry) const {
    // Guards the divisions below: without a sized texture the whole unit square is returned.
    // Otherwise x = 16 on a 64-wide texture gives 0.25.
    if (!m_texture || m_texture->width() <= 0 || m_texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_texture->width());
    const float h = static_cast<float>(m_texture->height());
    return {entry.rect.x / w, entry.rect.y / h, entry.rect.width / w, entry.rect.height / h};
}

std::shared_ptr<TextSpriteSet> TextSpriteSet::Named(const std::string& name) {
    auto set = Resources::Load<TextSpriteSet>(kResourcePrefix + name);
    if (!set) {
        // Drawn every frame: one line per missing name is enough.
        static std::set<std::string> told;
        if (told.insert(name).second)
            Log::Warning("Text: there is no sprite set \"" + name +
                         "\"; its labels' <sprite> tags draw nothing.");
    }
    return set;
}

}  // namespace engine

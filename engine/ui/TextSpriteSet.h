#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Texture2D.h"
#include "engine/ui/Rect.h"

namespace engine {

// The inline pictures that labels' <sprite> tags draw: rectangles of one texture, found by
// their index in the set or by their name. A label names its set (Text::m_SpriteAsset); the
// sets live in the resources table under kResourcePrefix + their name. Main thread only.
class TextSpriteSet : public EngineObject {
  public:
    static constexpr const char* kResourcePrefix = "TextSprites/";

    struct Entry {
        std::string name;
        Rect rect;  // texels of the texture, lower-left corner and size
    };

    TextSpriteSet(std::shared_ptr<Texture2D> texture, std::vector<Entry> entries)
        : m_texture(std::move(texture)), m_entries(std::move(entries)) {}

    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // nullptr when there is no such entry.
    const Entry* Find(int index) const;
    const Entry* Find(const std::string& name) const;
    // The entry's rectangle in 0..1 texture units.
    Rect UvOf(const Entry& entry) const;

    // The set a label draws from, or nullptr (said once per missing name).
    static std::shared_ptr<TextSpriteSet> Named(const std::string& name);

  private:
    std::shared_ptr<Texture2D> m_texture;
    std::vector<Entry> m_entries;
};

}  // namespace engine

/*
 * Fills the resources table with the screens' sprites and the labels' inline sprite sets. Load
 * gathers the picture ids, turns each readable texture into a full-size sprite, then reads the
 * sprite-set description, fetches its atlas and hands both to RegisterTextSprites. Faults are
 * handled per item: one bad picture, set or rectangle is skipped or left blank while the rest go
 * on. MissingPictures is a separate check that compares ids with the files on disk and registers
 * nothing.
 */
#include "game/screens/ScreenPictures.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/TextSpriteSet.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongDisplayTables.h"

namespace Game {

namespace {

std::shared_ptr<engine::Texture2D> FetchTexture(const std::string& relative) {
    // The cast yields null both when the fetch gives nothing and when it gives an object of
    // another type, so one test and one message cover both cases.
    auto texture =
        std::dynamic_pointer_cast<engine::Texture2D>(SongContent::FetchTexture(relative, true));
    if (!texture) engine::Log::Error("Screens: the picture " + relative + " cannot be read.");
    return texture;
}

// A rectangle [x, y, w, h] of whole texels inside the atlas, or nothing.
std::optional<engine::Rect> ReadRect(const nlohmann::json& v, const engine::Texture2D& atlas) {
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    int n[4];
    for (size_t k = 0; k < 4; ++k) {
        if (!v[k].is_number_integer()) return std::nullopt;
        const auto x = v[k].get<int64_t>();
        // The range is checked on the 64-bit value before narrowing to int, so a huge number
        // cannot wrap round into a plausible coordinate.
        if (x < 0 || x > engine::Texture2D::kMaxSize) return std::nullopt;
        n[k] = static_cast<int>(x);
    }
    // Touching the far edge is allowed: in an atlas 256 wide, x 200 with width 56 ends at 256 and
    // passes, while width 57 ends at 257 and is refused. An empty width or height is refused too.
    if (n[2] <= 0 || n[3] <= 0 || n[0] + n[2] > atlas.width() || n[1] + n[3] > atlas.height())
        return std::nullopt;
    return engine::Rect(static_cast<float>(n[0]), static_cast<float>(n[1]),
                        static_cast<float>(n[2]), static_cast<float>(n[3]));
}

}  // namespace

int ScreenPictures::RegisterTextSprites(const std::string& text,
                                        const std::shared_ptr<engine::Texture2D>& atlas,
                                        const std::string& file) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // reports along with a wrong top-level shape.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sets") ||
        !doc["sets"].is_array()) {
        engine::Log::Error("Screens: the sprite sets " + file +
                           " are not a JSON object with a \"sets\" list; labels draw no sprites.");
        return 0;
    }
    // Tested after the text's shape, so a malformed description is still reported when there is no
    // atlas. Without an atlas there is nothing to check rectangles against, and no set is
    // registered.
    if (!atlas) return 0;
    int registered = 0;
    for (size_t s = 0; s < doc["sets"].size(); ++s) {
        const auto& set = doc["sets"][s];
        const std::string where = file + ": sets[" + std::to_string(s) + "]";
        // The set is a const reference, on which operator[] with an absent key is undefined, so
        // each contains test must stay ahead of the lookup it guards.
        if (!set.is_object() || !set.contains("name") || !set["name"].is_string() ||
            set["name"].get<std::string>().empty() || !set.contains("sprites") ||
            !set["sprites"].is_array()) {
            engine::Log::Error("Screens: " + where +
                               " needs a \"name\" and a \"sprites\" list; it is left out.");
            continue;
        }
        std::vector<engine::TextSpriteSet::Entry> entries;
        for (size_t i = 0; i < set["sprites"].size(); ++i) {
            const auto& sprite = set["sprites"][i];
            engine::TextSpriteSet::Entry entry;
            // A name is optional: a sprite without one keeps the entry's default name and can
            // still be reached by its index.
            if (sprite.is_object() && sprite.contains("name") && sprite["name"].is_string())
                entry.name = sprite["name"].get<std::string>();
            std::optional<engine::Rect> rect;
            if (sprite.is_object() && sprite.contains("rect"))
                rect = ReadRect(sprite["rect"], *atlas);
            if (rect) {
                entry.rect = *rect;
            } else {
                engine::Log::Error("Screens: " + where + ".sprites[" + std::to_string(i) +
                                   "].rect is not [x, y, width, height] inside the atlas; that "
                                   "sprite draws nothing.");
            }
            // Added whether or not the rectangle was good. If sprite 1 of three is bad, the last
            // one is still sprite 2, which is what a label's <sprite=2> counts on.
            entries.push_back(std::move(entry));
        }
        const std::string name = set["name"].get<std::string>();
        engine::Resources::Register(
            engine::TextSpriteSet::kResourcePrefix + name,
            std::make_shared<engine::TextSpriteSet>(atlas, std::move(entries)));
        ++registered;
    }
    return registered;
}

std::vector<std::string> ScreenPictures::MissingPictures(const std::vector<std::string>& ids) {
    std::vector<std::string> missing;
    const auto root = SongContent::BuiltInRoot();
    for (const auto& id : ids) {
        std::error_code error;
        const auto file = id + ".png";
        // The path check comes first, so a refused path is never looked up on disk. The error_code
        // form of is_regular_file reports a failure as false instead of throwing, and the id then
        // counts as missing.
        if (!SongContent::CheckRelative(file, "picture") ||
            !std::filesystem::is_regular_file(root / file, error))
            missing.push_back(id);
    }
    return missing;
}

int ScreenPictures::Load() {
    std::vector<std::string> ids{
        kFirstDeathPicture, kBubblePointer, kHeart, kTapeA, kTapeB, kTapeC, kDot};
    if (auto tables = SongContent::FetchText(SongDisplayTables::kDefaultFile, true)) {
        // Ids join the list only if it does not hold them yet, so a picture shared by several
        // table rows, or already in the fixed list, is loaded once.
        for (auto& id : SongDisplayTables::SpriteIds(*tables))
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
    for (const auto& id : ids) {
        auto texture = FetchTexture(id + ".png");
        if (!texture) continue;
        const engine::Rect all(0, 0, static_cast<float>(texture->width()),
                               static_cast<float>(texture->height()));
        // The sprite is registered under the id without ".png", the same string the screens'
        // constants and the display tables use.
        if (auto sprite = engine::Sprite::Create(texture, all, {0.5f, 0.5f}))
            engine::Resources::Register(id, sprite);
    }
    auto text = SongContent::FetchText(kTextSpritesFile, true);
    if (!text) return 0;
    // This first parse is only for finding the atlas name; RegisterTextSprites parses the text
    // again. Discarded text logs nothing here because that second pass reports it.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    std::shared_ptr<engine::Texture2D> atlas;
    if (doc.is_object() && doc.contains("texture") && doc["texture"].is_string()) {
        const auto relative = doc["texture"].get<std::string>();
        if (SongContent::CheckRelative(relative, "sprite atlas")) atlas = FetchTexture(relative);
    } else if (!doc.is_discarded()) {
        engine::Log::Error(std::string("Screens: the sprite sets ") + kTextSpritesFile +
                           " name no \"texture\"; labels draw no sprites.");
    }
    return RegisterTextSprites(*text, atlas, kTextSpritesFile);
}

}  // namespace Game

/*
 * Fills the library's sprite and colour tables from a JSON object. Load fetches the text, Read
 * parses it, and ReadTable handles one field at a time with a reader for its kind of entry. A
 * table is replaced whole or left alone, so one bad field does not keep the others from being
 * applied. SpriteIds goes through the same kind of text without a library and skips what it cannot
 * use instead of logging it.
 */
#include "game/songs/SongDisplayTables.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

namespace {

using Json = nlohmann::json;
using ColorPair = QuillbeamGames::Gradient::ColorPair;

// Uses the badge's colour parser, so a name such as "red" or a short "#F80" reads as well as
// "#RRGGBB".
std::optional<engine::Color> ReadColor(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return SongBadge::ParseHtmlColor(value.get<std::string>());
}

// Only the JSON type is checked, not whether a sprite with that id exists.
std::optional<std::string> ReadSprite(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// Needs exactly two colours, top first; if either does not read, the whole pair is rejected.
std::optional<ColorPair> ReadPair(const Json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    auto top = ReadColor(value[0]);
    auto bottom = ReadColor(value[1]);
    if (!top || !bottom) return std::nullopt;
    return ColorPair{*top, *bottom};
}

// Replaces `table` with the file's field `name` when every entry reads; true when the field is
// absent or read.
template <class T, class Reader>
bool ReadTable(const Json& doc, const char* name, const std::string& file, std::vector<T>& table,
               Reader read, const char* expected) {
    // A file may set just some of the tables. The test must come before the lookup, because
    // operator[] on a const JSON object requires the key to exist.
    if (!doc.contains(name)) return true;
    const Json& field = doc[name];
    if (!field.is_array()) {
        engine::Log::Error("Display tables " + file + ": \"" + name +
                           "\" is not an array; the table is left as it was");
        return false;
    }
    // Entries collect in a local list, so a bad one at index 2 leaves the old table complete
    // instead of holding two new entries.
    std::vector<T> entries;
    for (size_t i = 0; i < field.size(); ++i) {
        auto entry = read(field[i]);
        if (!entry) {
            engine::Log::Error("Display tables " + file + ": \"" + name + "\"[" +
                               std::to_string(i) + "] is not " + expected +
                               "; the table is left as it was");
            return false;
        }
        entries.push_back(std::move(*entry));
    }
    // An empty array gets here as well and empties the table.
    table = std::move(entries);
    return true;
}

}  // namespace

bool SongDisplayTables::Read(SongSaveDataManager& library, const std::string& text,
                             const std::string& file) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object, so one test covers both bad syntax and a wrong root.
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error("Display tables " + file +
                           " are not a JSON object; the difficulties keep their defaults");
        return false;
    }
    const char* sprite = "a sprite id text";
    const char* color = "a \"#RRGGBB\" colour";
    const char* pair = "a pair of \"#RRGGBB\" colours";
    bool ok = true;
    // `&=` evaluates its right side even when `ok` is already false, so the remaining tables are
    // still read after a failure; a chain of && would stop at the first one.
    ok &= ReadTable(doc, "tapeColorView", file, library.tapeColorView, ReadSprite, sprite);
    ok &= ReadTable(doc, "tapeRollColorView", file, library.tapeRollColorView, ReadSprite, sprite);
    ok &= ReadTable(doc, "hardTypeBGSprite", file, library.hardTypeBGSprite, ReadSprite, sprite);
    ok &= ReadTable(doc, "hardTypeTextColor", file, library.hardTypeTextColor, ReadColor, color);
    ok &= ReadTable(doc, "hardTypeGradientColor", file, library.hardTypeGradientColor, ReadPair,
                    pair);
    ok &= ReadTable(doc, "songListPackTypeGradientColor", file,
                    library.songListPackTypeGradientColor, ReadPair, pair);
    ok &= ReadTable(doc, "songListPackTypeGradientColorPreviewSong", file,
                    library.songListPackTypeGradientColorPreviewSong, ReadPair, pair);
    return ok;
}

std::vector<std::string> SongDisplayTables::SpriteIds(const std::string& text) {
    const Json doc = Json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    if (!doc.is_object()) return ids;
    // These are the fields that Read loads with ReadSprite; a further sprite table has to be named
    // in both places for its ids to be listed.
    for (const char* name : {"tapeColorView", "tapeRollColorView", "hardTypeBGSprite"}) {
        if (!doc.contains(name) || !doc[name].is_array()) continue;
        for (const auto& entry : doc[name]) {
            if (!entry.is_string()) continue;
            auto id = entry.get<std::string>();
            // Keeps first-seen order across the three tables and drops repeats: "a", "b" followed
            // by "b", "c" gives "a", "b", "c".
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        }
    }
    return ids;
}

bool SongDisplayTables::Load(SongSaveDataManager& library, std::string_view relative) {
    // `true` selects the built-in root, so the player's data folder is not consulted. FetchText
    // has already logged a failure, hence the silent return below.
    auto text = SongContent::FetchText(relative, true);
    if (!text) return false;
    return Read(library, *text, std::string(relative));
}

}  // namespace Game

/*
 * Turns a JSON settings text into the library's own-music chart data. Load fetches the text and
 * hands it to Read, which builds the difficulty list through ReadSetting and ReadLane, then lets
 * ReadNumber and ReadSwitch overwrite single tuning members. The list is replaced whole or not at
 * all, while each tuning member succeeds or fails by itself. The result of Read covers only the
 * document and the list: a rejected number or switch is logged but does not make it false.
 */
#include "game/songs/CustomSongSettingFile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

namespace {

using Json = nlohmann::json;

// The index in this table is cast to NormalNoteTrack, so the order must follow the enum: row by
// row from the top left. "Center" is index 4, which the note grid puts at the origin. Files must
// use these exact spellings.
constexpr const char* kLaneNames[] = {"LeftTop", "Top",        "RightTop", "Left",       "Center",
                                      "Right",   "LeftButtom", "Buttom",   "RightButtom"};

// The match is case-sensitive. A value that is not a string is refused first, because reading it
// as one would throw.
std::optional<NormalNoteTrack> ReadLane(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto name = value.get<std::string>();
    for (int i = 0; i < 9; ++i)
        if (name == kLaneNames[i]) return static_cast<NormalNoteTrack>(i);
    return std::nullopt;
}

// One bad lane rejects the entire entry, so a returned setting has at least one lane and none is
// skipped. `where` starts each log message and names the entry.
std::optional<CustomSongSetting> ReadSetting(const Json& value, const std::string& where) {
    if (!value.is_object() || !value.contains("trackData") || !value["trackData"].is_array() ||
        value["trackData"].empty()) {
        engine::Log::Error(where + " needs a non-empty \"trackData\" array");
        return std::nullopt;
    }
    CustomSongSetting setting;
    const Json& lanes = value["trackData"];
    for (size_t i = 0; i < lanes.size(); ++i) {
        auto lane = ReadLane(lanes[i]);
        if (!lane) {
            engine::Log::Error(where + ".trackData[" + std::to_string(i) +
                               "] is not a lane name (LeftTop ... RightButtom)");
            return std::nullopt;
        }
        setting.algorithmPathData.trackData.push_back(*lane);
    }
    // Without a scale the default of 1 stays; a scale of the wrong kind rejects the entry instead
    // of falling back to 1.
    if (value.contains("algorithmBPMScale")) {
        const Json& scale = value["algorithmBPMScale"];
        if (!scale.is_number() || !std::isfinite(scale.get<double>())) {
            engine::Log::Error(where + ".algorithmBPMScale is not a finite number");
            return std::nullopt;
        }
        setting.algorithmBPMScale = scale.get<float>();
    }
    return setting;
}

// `target` holds the fallback as well as the result: it is written only once the value has passed,
// so the message can quote the number that stays. Zero is accepted.
void ReadNumber(const Json& doc, const char* name, const std::string& file, float& target) {
    if (!doc.contains(name)) return;
    const Json& value = doc[name];
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
        engine::Log::Error("Own-music settings " + file + ": \"" + name +
                           "\" is not a finite number of beats of 0 or more; it stays " +
                           std::to_string(target));
        return;
    }
    target = value.get<float>();
}

void ReadSwitch(const Json& doc, const char* name, const std::string& file, bool& target) {
    if (!doc.contains(name)) return;
    if (!doc[name].is_boolean()) {
        engine::Log::Error("Own-music settings " + file + ": \"" + name +
                           "\" is not true or false");
        return;
    }
    target = doc[name].get<bool>();
}

}  // namespace

bool CustomSongSettingFile::Read(SongSaveDataManager& library, const std::string& text,
                                 const std::string& file) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check catches both broken syntax and a wrong top-level type.
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error("Own-music settings " + file + " are not a JSON object");
        return false;
    }
    bool ok = true;
    if (doc.contains("customSongSetting")) {
        const Json& list = doc["customSongSetting"];
        std::vector<CustomSongSetting> settings;
        if (!list.is_array()) {
            engine::Log::Error("Own-music settings " + file +
                               ": \"customSongSetting\" is not an array");
            ok = false;
        } else {
            // Entries gather in a local list and the loop stops at the first bad one. With three
            // entries and the second bad, the third is not looked at and the library keeps its old
            // list. An empty array is valid and empties the library's list.
            for (size_t i = 0; i < list.size() && ok; ++i) {
                auto setting =
                    ReadSetting(list[i], "Own-music settings " + file + ": customSongSetting[" +
                                             std::to_string(i) + "]");
                if (setting)
                    settings.push_back(std::move(*setting));
                else
                    ok = false;
            }
            if (ok) library.customSongSetting = std::move(settings);
        }
    }
    // These run even when the list was rejected, so good tuning values are applied although Read
    // then returns false.
    ReadNumber(doc, "customSongPathBPMRange", file, library.customSongPathBPMRange);
    ReadNumber(doc, "merge_tap_beat", file, library.merge_tap_beat);
    ReadNumber(doc, "removeNormalSpread_Path", file, library.removeNormalSpread_Path);
    ReadNumber(doc, "removeNormalSpread_Tap", file, library.removeNormalSpread_Tap);
    ReadSwitch(doc, "isPathAvailable", file, library.isPathAvailable);
    ReadSwitch(doc, "isTapAvailable", file, library.isTapAvailable);
    return ok;
}

bool CustomSongSettingFile::Load(SongSaveDataManager& library, std::string_view relative) {
    auto text = SongContent::FetchText(relative, true);
    if (!text) return false;
    return Read(library, *text, std::string(relative));
}

}  // namespace Game

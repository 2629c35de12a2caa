#include "game/songs/SongFileReader.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/PathResolver.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaxReader.h"

namespace Game {

namespace {

using nlohmann::json;

class Malformed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
void Read(const json& object, const char* key, T& target) {
    auto it = object.find(key);
    if (it == object.end()) return;
    target = it->template get<T>();
}

template <class E>
void ReadEnum(const json& object, const char* key, E& target, int lowest, int highest) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number_integer()) throw Malformed(std::string("\"") + key + "\" is not an integer");
    const auto value = it->get<int64_t>();
    if (value < lowest || value > highest)
        throw Malformed(std::string("\"") + key + "\" is out of range: " + std::to_string(value));
    target = static_cast<E>(value);
}

void ReadPath(const json& object, const char* key, std::string& target) {
    auto it = object.find(key);
    if (it == object.end()) return;
    std::string value = it->get<std::string>();
    std::string why;
    // An empty path means "none"; anything else must stay inside the content root.
    if (!value.empty() && !engine::PathResolver::IsSafeRelative(value, &why))
        throw Malformed(std::string("\"") + key + "\" is refused (" + value + "): " + why);
    target = std::move(value);
}

const json& ObjectOf(const json& value, const char* what) {
    if (!value.is_object()) throw Malformed(std::string(what) + " is not an object");
    return value;
}

const json* ArrayAt(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) throw Malformed(std::string("\"") + key + "\" is not an array");
    return &*it;
}

template <class Fn>
bool Guarded(const std::string& text, std::string* why, Fn&& fill) {
    try {
        fill(ObjectOf(json::parse(text), "The file"));
        return true;
    } catch (const std::exception& error) {
        if (why) *why = error.what();
        return false;
    }
}

}  // namespace

bool SongFileReader::ReadPack(const std::string& text, RuntimePackData& pack, std::string* why) {
    return Guarded(text, why, [&](const json& root) {
        Read(root, "id", pack.id);
        ReadPath(root, "coverPath", pack.coverPath);
        ReadEnum(root, "unlockMethod", pack.unlockMethod, 0, 2);
        Read(root, "unlockSongIds", pack.unlockSongIds);
        Read(root, "unlockPrice", pack.unlockPrice);
        Read(root, "isLicenseValid", pack.isLicenseValid);
        std::set<SongPackType> seen;
        if (const json* groups = ArrayAt(root, "songDatas")) {
            for (const json& entry : *groups) {
                const json& g = ObjectOf(entry, "A group");
                auto group = std::make_shared<RuntimeSongDataTypeDetail>();
                ReadEnum(g, "type", group->type, 0, 2);
                Read(g, "leaderboardID_iOS", group->leaderboardID_iOS);
                Read(g, "leaderboardID_Android", group->leaderboardID_Android);
                if (const json* songs = ArrayAt(g, "songs")) {
                    for (const json& s : *songs) {
                        std::string path = s.get<std::string>();
                        std::string reason;
                        if (!engine::PathResolver::IsSafeRelative(path, &reason))
                            throw Malformed("song path is refused (" + path + "): " + reason);
                        group->songs.push_back(std::move(path));
                    }
                }
                if (!seen.insert(group->type).second) {
                    engine::Log::Error("Pack " + pack.id + " lists group " +
                                       std::to_string(static_cast<int>(group->type)) +
                                       " twice; the second one is left out");
                    continue;
                }
                pack.songDatas.push_back(std::move(group));
            }
        }
    });
}

bool SongFileReader::ReadSong(const std::string& text, RuntimeSongData& song, std::string* why) {
    return SongSaxReader::Read(text, song, why);
}

}  // namespace Game

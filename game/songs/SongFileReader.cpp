/*
 * Turns the text of a pack or song file into a record in one pass, each field handler storing its
 * value as the scan reaches the key. A value that does not fit raises Malformed with a message
 * naming it, and Guarded, which both entry points run through, turns that or a JSON error into
 * false plus a reason. Fields stored before the failure stay in the record, so a caller has to
 * throw the record away when the result is false.
 */
#include "game/songs/SongFileReader.h"

#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/PathResolver.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"

namespace Game {

namespace {

using engine::JsonReader;
using engine::JsonValue;
using Fit = JsonValue::Fit;

// Abandons the scan from deep inside nested callbacks at the first bad value. Guarded catches only
// this type, so any other exception, such as one from an allocation, passes on to the caller.
class Malformed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Never returns, which lets Fits and WantArray use it as the end of their failure branch.
[[noreturn]] void Refuse(std::string_view key, const char* expected) {
    throw Malformed(Quoted(key) + " is not " + expected);
}

// Turns the result of a read into an exception unless it is Ok. A wrong type is reported with the
// expected kind, and whatever else remains counts as a range error: an "unlockMethod" of 7 gives
// the message "unlockMethod" is out of range: 7.
void Fits(Fit fit, JsonValue& v, std::string_view key, const char* expected) {
    if (fit == Fit::Ok) return;
    if (fit == Fit::WrongType) Refuse(key, expected);
    // The number as written: whatever its size, it is never converted to be reported.
    throw Malformed(Quoted(key) + " is out of range: " + v.Token());
}

// The C++ type of the target field picks the overload and so the JSON type that is accepted.
// Changing a field's type in a record therefore changes which files are refused.
void Want(JsonValue& v, std::string_view key, std::string& out) {
    Fits(v.Read(out), v, key, "a string");
}
void Want(JsonValue& v, std::string_view key, bool& out) {
    Fits(v.Read(out), v, key, "a boolean");
}
void Want(JsonValue& v, std::string_view key, float& out) {
    Fits(v.Read(out), v, key, "a number");
}
void Want(JsonValue& v, std::string_view key, int32_t& out) {
    Fits(v.Read(out), v, key, "an integer");
}

// Both bounds are inclusive. They are passed by hand and not taken from E, so a new enumeration
// member is refused until the call for its field is widened.
template <class E>
void WantEnum(JsonValue& v, std::string_view key, E& out, int lowest, int highest) {
    Fits(v.ReadEnum(lowest, highest, out), v, key, "an integer");
}

// An empty path means "none"; anything else must stay inside the content root.
void WantPath(JsonValue& v, std::string_view key, std::string& out) {
    // Read into a local first, so a refused path never reaches the record.
    std::string value;
    Want(v, key, value);
    if (auto safe = engine::PathResolver::IsSafeRelative(value); !value.empty() && !safe)
        throw Malformed(Quoted(key) + " is refused (" + value + "): " + safe.why());
    out = std::move(value);
}

// Returns nothing, like the other helpers, so a field handler can end with "return WantArray(...)"
// and never fall through to Unknown.
template <class Each>
void WantArray(JsonValue& v, std::string_view key, Each&& each) {
    if (!v.ForEachElement(each)) Refuse(key, "an array");
}

// Calls `each` for every field of an object; `what` names the object in the message.
template <class Each>
void WantObject(JsonValue& v, const char* what, Each&& each) {
    if (!v.ForEachField(each)) throw Malformed(std::string(what) + " is not an object");
}

// Unknown keys are passed over, but their text is checked like the rest of the file.
void Unknown(JsonValue& v) {
    v.Check();
}

// Runs `fill` for each field of the root object and is true only when the whole text has been
// read. The reason is collected in a local string, so `why` may be null, and it is left untouched
// on success.
template <class Fill>
bool Guarded(const std::string& text, std::string* why, Fill&& fill) {
    std::string reason;
    try {
        if (JsonReader::Read(
                text, [&](JsonValue& root) { WantObject(root, "The file", fill); }, &reason))
            return true;
    } catch (const Malformed& error) {
        reason = error.what();
    }
    if (why) *why = reason;
    return false;
}

// Only collects the song paths of one group; the song files themselves are opened later by the
// library. The result is shared because ReadPack holds the groups aside before it decides which
// ones the pack keeps.
std::shared_ptr<RuntimeSongDataTypeDetail> ReadGroup(JsonValue& entry) {
    auto group = std::make_shared<RuntimeSongDataTypeDetail>();
    WantObject(entry, "A group", [&](std::string_view k, JsonValue& v) {
        // The range admits A, B and C and refuses 3, the value of `Last`.
        if (k == "type") return WantEnum(v, k, group->type, 0, 2);
        if (k == "leaderboardID_iOS") return Want(v, k, group->leaderboardID_iOS);
        if (k == "leaderboardID_Android") return Want(v, k, group->leaderboardID_Android);
        if (k == "songs") {
            // Emptied first, so that a repeated "songs" key replaces the earlier list and does not
            // add to it.
            group->songs.clear();
            return WantArray(v, k, [&](JsonValue& s) {
                std::string path;
                if (s.Read(path) != Fit::Ok) throw Malformed("A song path is not a string");
                // An empty path gets no exemption here, unlike in WantPath: a cover may be absent,
                // but a listed song has to name a file, so the resolver's answer alone decides.
                if (auto safe = engine::PathResolver::IsSafeRelative(path); !safe)
                    throw Malformed("song path is refused (" + path + "): " + safe.why());
                group->songs.push_back(std::move(path));
            });
        }
        Unknown(v);
    });
    return group;
}

void ReadNormal(JsonValue& entry, NormalNoteData& note) {
    WantObject(entry, "A chart entry", [&](std::string_view k, JsonValue& v) {
        if (k == "beatTime") return Want(v, k, note.beatTime);
        if (k == "destinationPos") {
            // The coordinates are stored one at a time, so a point that gives only "x" leaves y
            // and z as they were.
            auto& p = note.destinationPos;
            return WantObject(v, "A note point", [&](std::string_view a, JsonValue& c) {
                if (a == "x") return Want(c, a, p.x);
                if (a == "y") return Want(c, a, p.y);
                if (a == "z") return Want(c, a, p.z);
                Unknown(c);
            });
        }
        Unknown(v);
    });
}

// A tap has no position: a "destinationPos" in such an entry is passed over like any unknown key.
void ReadTap(JsonValue& entry, TapNoteData& note) {
    WantObject(entry, "A chart entry", [&](std::string_view k, JsonValue& v) {
        if (k == "beatTime") return Want(v, k, note.beatTime);
        Unknown(v);
    });
}

// The state is limited to 0 to 2; one entry with a 3 refuses the whole song file, not just the
// note.
void ReadPath(JsonValue& entry, PathNoteData& note) {
    WantObject(entry, "A chart entry", [&](std::string_view k, JsonValue& v) {
        if (k == "beatTime") return Want(v, k, note.beatTime);
        if (k == "path_angle") return Want(v, k, note.path_angle);
        if (k == "notePathStat") return WantEnum(v, k, note.notePathStat, 0, 2);
        Unknown(v);
    });
}

void ReadChange(JsonValue& entry, EnviromentChange& change) {
    WantObject(entry, "A chart entry", [&](std::string_view k, JsonValue& v) {
        if (k == "time") return Want(v, k, change.time);
        if (k == "state") return Want(v, k, change.state);
        Unknown(v);
    });
}

// A chart given twice keeps only the entries of the last one.
template <class Note, class ReadEntry>
void ReadChart(JsonValue& v, std::string_view key, std::vector<Note>& chart, ReadEntry readEntry) {
    chart.clear();
    // The entry is appended with its defaults and then filled through the reference. A reader must
    // not add to the same chart meanwhile, since growth of the vector would leave that reference
    // dangling.
    WantArray(v, key, [&](JsonValue& entry) { readEntry(entry, chart.emplace_back()); });
}

}  // namespace

bool SongFileReader::ReadPack(const std::string& text, RuntimePackData& pack, std::string* why) {
    // Kept apart from the pack until the scan has succeeded, so a failed read never leaves groups
    // in pack.songDatas.
    std::vector<std::shared_ptr<RuntimeSongDataTypeDetail>> groups;
    const bool read = Guarded(text, why, [&](std::string_view k, JsonValue& v) {
        if (k == "id") return Want(v, k, pack.id);
        if (k == "coverPath") return WantPath(v, k, pack.coverPath);
        // 2 is accepted although SongPackUnlockMethod has no name for it; code that cares compares
        // the number.
        if (k == "unlockMethod") return WantEnum(v, k, pack.unlockMethod, 0, 2);
        if (k == "unlockSongIds") {
            pack.unlockSongIds.clear();
            return WantArray(v, k, [&](JsonValue& id) {
                // The slot is added before the read. A failed read throws and refuses the file, so
                // the blank id left behind is not used.
                if (id.Read(pack.unlockSongIds.emplace_back()) != Fit::Ok)
                    throw Malformed("\"unlockSongIds\" holds a value that is not a string");
            });
        }
        if (k == "unlockPrice") return Want(v, k, pack.unlockPrice);
        if (k == "isLicenseValid") return Want(v, k, pack.isLicenseValid);
        if (k == "songDatas") {
            groups.clear();
            return WantArray(v, k, [&](JsonValue& entry) { groups.push_back(ReadGroup(entry)); });
        }
        Unknown(v);
    });
    if (!read) return false;
    // Checked once the whole file is read, so that the message names the pack wherever its
    // "id" stands.
    std::set<SongPackType> seen;
    for (auto& group : groups) {
        // insert reports false for a type already present. Groups of types 0, 1 and 0 leave the
        // first two, in file order, and the pack still counts as read. A group without a "type"
        // takes part with the record's default.
        if (!seen.insert(group->type).second) {
            engine::Log::Error("Pack " + pack.id + " lists group " +
                               std::to_string(static_cast<int>(group->type)) +
                               " twice; the second one is left out");
            continue;
        }
        pack.songDatas.push_back(std::move(group));
    }
    return true;
}

// Each key goes to a small lambda that first rejects lists and objects and then reads by the type
// of the target field. The chart arrays are read in place, entry by entry.
bool SongFileReader::ReadSong(const std::string& text, RuntimeSongData& song, std::string* why) {
    auto& s = song;
    return Guarded(text, why, [&](std::string_view k, JsonValue& v) {
        // A top-level field of the record given a list or a record says which it got.
        auto kind = [&] {
            // Only objects and arrays are singled out. A null or another wrong scalar goes on to
            // Want, which reports the expected type instead.
            const auto type = v.type();
            if (type == JsonValue::Type::Object) throw Malformed(Quoted(k) + " is an object");
            if (type == JsonValue::Type::Array) throw Malformed(Quoted(k) + " is an array");
        };
        auto scalar = [&](auto& out) {
            kind();
            Want(v, k, out);
        };
        auto path = [&](std::string& out) {
            kind();
            WantPath(v, k, out);
        };
        if (k == "id") return scalar(s.id);
        if (k == "title") return scalar(s.title);
        if (k == "author") return scalar(s.author);
        if (k == "coverPath") return path(s.coverPath);
        if (k == "songPath") return path(s.songPath);
        if (k == "bpm") return scalar(s.bpm);
        if (k == "previewTime") return scalar(s.previewTime);
        if (k == "noteMinShowTime") return scalar(s.noteMinShowTime);
        if (k == "nextSongId") return scalar(s.nextSongId);
        // Keys are matched letter by letter, so song files have to carry exactly this spelling.
        if (k == "previourSongId") return scalar(s.previourSongId);
        if (k == "isCustomSong") return scalar(s.isCustomSong);
        if (k == "isUnlockByDefault") return scalar(s.isUnlockByDefault);
        if (k == "isLicenseValid") return scalar(s.isLicenseValid);
        if (k == "envSetType") {
            kind();
            return WantEnum(v, k, s.envSetType, 0, 4);
        }
        // The charts skip the kind check, because an array is what they want; ReadChart refuses
        // anything else.
        if (k == "normalNoteDatas") return ReadChart(v, k, s.normalNoteDatas, ReadNormal);
        if (k == "tapNoteDatas") return ReadChart(v, k, s.tapNoteDatas, ReadTap);
        if (k == "pathNoteDatas") return ReadChart(v, k, s.pathNoteDatas, ReadPath);
        if (k == "enviromentChangeSet") return ReadChart(v, k, s.enviromentChangeSet, ReadChange);
        Unknown(v);
    });
}

}  // namespace Game

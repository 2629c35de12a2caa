/*
 * Scans JSON text as a stream of parser events and writes each recognised value directly into the
 * caller's song record. One handler object lives for one read; it tracks its place in the nesting,
 * the last key and the open chart array, and every event is judged against those three. Subtrees
 * under unknown keys are passed over by a depth counter. A callback that returns false ends the
 * scan at once, and the first reason is kept for the caller. Values written before a failure stay
 * in the record, so a record from a failed read is only partly filled.
 */
#include "game/songs/SongSaxReader.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/PathResolver.h"
#include "game/songs/RuntimeSongData.h"

namespace Game {

namespace {

using json = nlohmann::json;

// Where the scanner stands.
enum class Place {
    Root,         // inside the top object
    NoteArray,    // inside one of the chart arrays
    Note,         // inside one chart entry
    Point,        // inside a normal note's "destinationPos"
};

// The chart array being read; None outside the arrays. It decides which vector receives new
// entries and which keys count inside an entry.
enum class Chart { None, Normal, Tap, Path, Change };

// Works as a state machine: `key` stores the name, and the next value or opening bracket is
// interpreted by `m_place`, `m_chart` and that name. Its state is not reset, so each text needs a
// new handler.
class Handler : public nlohmann::json_sax<json> {
public:
    explicit Handler(RuntimeSongData& song) : m_song(song) {}

    std::string error;

    // Null is passed on as a kind of its own that no `Want...` helper accepts, so a known key set
    // to null fails the read instead of keeping its default.
    bool null() override { return Value(Kind::Null, 0, false, {}); }
    bool boolean(bool v) override { return Value(Kind::Bool, 0, v, {}); }
    // The parser reports negative whole numbers here and the others as unsigned. Anything written
    // with a fraction or exponent arrives as a float, so 2.0 does not count as integral.
    bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v), true); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v), true); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v, false); }
    bool string(string_t& v) override { return Value(Kind::String, 0, false, v); }
    bool binary(binary_t&) override { return Fail("binary values are not expected"); }

    bool start_object(std::size_t) override {
        // Inside a skipped subtree only the depth changes. For an unknown key holding {"a": [1]}
        // the counter goes 1, 2, 1, 0, and normal handling resumes after the last bracket.
        if (m_skip) return ++m_skip, true;
        // The first object is the file itself and has no key, so it must be caught before the
        // switch looks at `m_key`.
        if (!m_started) {
            m_started = true;
            m_place = Place::Root;
            return true;
        }
        switch (m_place) {
            case Place::Root:
                // A known key with the wrong shape is an error, while an unknown key may hold
                // anything.
                if (IsKnownScalar(m_key) || ChartOf(m_key) != Chart::None)
                    return Fail("\"" + m_key + "\" is an object");
                return Skip();
            case Place::NoteArray:
                m_place = Place::Note;
                StartEntry();
                return true;
            case Place::Note:
                // Only normal notes have a point. In the other charts this key is unknown and its
                // object is skipped.
                if (m_chart == Chart::Normal && m_key == "destinationPos") {
                    m_place = Place::Point;
                    return true;
                }
                if (IsEntryKey(m_key)) return Fail("\"" + m_key + "\" is not a number");
                return Skip();
            case Place::Point:
                return Skip();
        }
        return true;
    }

    bool end_object() override {
        if (m_skip) return --m_skip, true;
        switch (m_place) {
            case Place::Point:
                m_place = Place::Note;
                break;
            case Place::Note:
                m_place = Place::NoteArray;
                break;
            default:
                // Skipped objects have already returned above, so the bracket that gets here
                // closes the top object.
                m_done = true;
                break;
        }
        return true;
    }

    bool start_array(std::size_t) override {
        if (m_skip) return ++m_skip, true;
        if (!m_started) return Fail("The file is not an object");
        if (m_place == Place::Root) {
            Chart chart = ChartOf(m_key);
            if (chart != Chart::None) {
                m_chart = chart;
                // Drops entries the record already held, and if the file repeats the key, the last
                // array replaces the earlier one instead of adding to it.
                ClearChart(chart);
                m_place = Place::NoteArray;
                return true;
            }
            if (IsKnownScalar(m_key)) return Fail("\"" + m_key + "\" is an array");
            return Skip();
        }
        if (m_place == Place::NoteArray) return Fail("A chart entry is not an object");
        if (m_place == Place::Note && m_chart == Chart::Normal && m_key == "destinationPos")
            return Fail("A note point is not an object");
        if (m_place == Place::Note && IsEntryKey(m_key)) return Fail("\"" + m_key + "\" is not a number");
        return Skip();
    }

    bool end_array() override {
        if (m_skip) return --m_skip, true;
        // Arrays within an entry are skipped ones and return above, so this bracket ends the chart
        // array itself.
        if (m_place == Place::NoteArray) {
            m_place = Place::Root;
            m_chart = Chart::None;
        }
        return true;
    }

    bool key(string_t& k) override {
        // Keys inside a skipped subtree are ignored.
        if (!m_skip) m_key = k;
        return true;
    }

    // Called by the parser for text that is not valid JSON, including extra text after the top
    // object.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (error.empty()) error = e.what();
        return false;
    }

    // Requires that the top object was both opened and closed, besides there being no error.
    bool complete() const { return m_started && m_done && error.empty(); }

private:
    enum class Kind { Null, Bool, Number, String };

    // Returns false so that a callback can return its result directly and thereby stop the parser.
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Skip() {
        // Counts the bracket that has just opened as depth 1, so call it only from a start event;
        // its matching end event brings the count back to 0.
        m_skip = 1;
        return true;
    }

    static Chart ChartOf(std::string_view key) {
        if (key == "normalNoteDatas") return Chart::Normal;
        if (key == "tapNoteDatas") return Chart::Tap;
        if (key == "pathNoteDatas") return Chart::Path;
        if (key == "enviromentChangeSet") return Chart::Change;
        return Chart::None;
    }
    // Used only to refuse an object or array under these keys. Keep the list in step with
    // `RootValue`: a key handled there but absent here would have such a value silently skipped.
    static bool IsKnownScalar(std::string_view k) {
        static const char* kKeys[] = {"id", "coverPath", "isCustomSong", "isUnlockByDefault", "songPath", "author",
                                      "title", "previewTime", "bpm", "previourSongId", "nextSongId", "envSetType",
                                      "noteMinShowTime", "isLicenseValid"};
        for (const char* key : kKeys) {
            if (k == key) return true;
        }
        return false;
    }
    // The counterpart of `EntryValue` for brackets, to be kept in step with it. "destinationPos"
    // is left out because the callers test it first, an object being its proper form.
    bool IsEntryKey(std::string_view k) const {
        switch (m_chart) {
            case Chart::Normal:
            case Chart::Tap:
                return k == "beatTime";
            case Chart::Path:
                return k == "beatTime" || k == "path_angle" || k == "notePathStat";
            case Chart::Change:
                return k == "time" || k == "state";
            default:
                return false;
        }
    }

    void ClearChart(Chart chart) {
        switch (chart) {
            case Chart::Normal:
                m_song.normalNoteDatas.clear();
                break;
            case Chart::Tap:
                m_song.tapNoteDatas.clear();
                break;
            case Chart::Path:
                m_song.pathNoteDatas.clear();
                break;
            case Chart::Change:
                m_song.enviromentChangeSet.clear();
                break;
            default:
                break;
        }
    }
    // Appends a default entry that later values reach through `back()`, so keys missing from the
    // file leave that entry's defaults in place.
    void StartEntry() {
        switch (m_chart) {
            case Chart::Normal:
                m_song.normalNoteDatas.emplace_back();
                break;
            case Chart::Tap:
                m_song.tapNoteDatas.emplace_back();
                break;
            case Chart::Path:
                m_song.pathNoteDatas.emplace_back();
                break;
            case Chart::Change:
                m_song.enviromentChangeSet.emplace_back();
                break;
            default:
                break;
        }
    }

    bool Number(double v, bool integral) {
        if (m_skip) return true;
        // The number travels to the `Want...` helpers through these members, which must be set
        // before `Value` runs; the double passed to `Value` is not read.
        m_number = v;
        m_integral = integral;
        return Value(Kind::Number, v, false, {});
    }

    bool WantFloat(Kind kind, float& target) {
        if (kind != Kind::Number) return Fail("\"" + m_key + "\" is not a number");
        target = static_cast<float>(m_number);
        return true;
    }
    bool WantBool(Kind kind, bool value, bool& target) {
        if (kind != Kind::Bool) return Fail("\"" + m_key + "\" is not a boolean");
        target = value;
        return true;
    }
    bool WantString(Kind kind, std::string_view text, std::string& target) {
        if (kind != Kind::String) return Fail("\"" + m_key + "\" is not a string");
        target.assign(text);
        return true;
    }
    // An empty path is accepted without a check. Others must pass the resolver's test for relative
    // paths, and a refused one fails the whole read.
    bool WantPath(Kind kind, std::string_view text, std::string& target) {
        if (!WantString(kind, text, target)) return false;
        std::string why;
        if (!target.empty() && !engine::PathResolver::IsSafeRelative(target, &why))
            return Fail("\"" + m_key + "\" is refused (" + target + "): " + why);
        return true;
    }
    template <class E>
    bool WantEnum(Kind kind, E& target, int lowest, int highest) {
        if (kind != Kind::Number || !m_integral) return Fail("\"" + m_key + "\" is not an integer");
        // Compared as a double before the cast, so a huge number is refused rather than wrapped
        // into range. With bounds 0 and 2, a value of 2 passes and 3 or -1 fails.
        if (m_number < lowest || m_number > highest)
            return Fail("\"" + m_key + "\" is out of range: " + std::to_string(static_cast<int64_t>(m_number)));
        target = static_cast<E>(static_cast<int>(m_number));
        return true;
    }

    bool Value(Kind kind, double, bool flag, std::string_view text) {
        if (m_skip) return true;
        // Reached when the whole text is a single scalar, such as 5.
        if (!m_started) return Fail("The file is not an object");
        switch (m_place) {
            case Place::Root:
                return RootValue(kind, flag, text);
            case Place::NoteArray:
                return Fail("A chart entry is not an object");
            case Place::Note:
                return EntryValue(kind);
            case Place::Point: {
                auto& p = m_song.normalNoteDatas.back().destinationPos;
                if (m_key == "x") return WantFloat(kind, p.x);
                if (m_key == "y") return WantFloat(kind, p.y);
                if (m_key == "z") return WantFloat(kind, p.z);
                // Other keys in a point are ignored.
                return true;
            }
        }
        return true;
    }

    bool RootValue(Kind kind, bool flag, std::string_view text) {
        auto& s = m_song;
        const std::string& k = m_key;
        if (ChartOf(k) != Chart::None) return Fail("\"" + k + "\" is not an array");
        if (k == "id") return WantString(kind, text, s.id);
        if (k == "coverPath") return WantPath(kind, text, s.coverPath);
        if (k == "isCustomSong") return WantBool(kind, flag, s.isCustomSong);
        if (k == "isUnlockByDefault") return WantBool(kind, flag, s.isUnlockByDefault);
        if (k == "songPath") return WantPath(kind, text, s.songPath);
        if (k == "author") return WantString(kind, text, s.author);
        if (k == "title") return WantString(kind, text, s.title);
        if (k == "previewTime") return WantFloat(kind, s.previewTime);
        if (k == "bpm") return WantFloat(kind, s.bpm);
        if (k == "previourSongId") return WantString(kind, text, s.previourSongId);
        if (k == "nextSongId") return WantString(kind, text, s.nextSongId);
        if (k == "envSetType") return WantEnum(kind, s.envSetType, 0, 4);
        if (k == "noteMinShowTime") return WantFloat(kind, s.noteMinShowTime);
        if (k == "isLicenseValid") return WantBool(kind, flag, s.isLicenseValid);
        return true;  // an unknown key
    }

    bool EntryValue(Kind kind) {
        const std::string& k = m_key;
        switch (m_chart) {
            case Chart::Normal:
                if (k == "beatTime") return WantFloat(kind, m_song.normalNoteDatas.back().beatTime);
                if (k == "destinationPos") return Fail("A note point is not an object");
                return true;
            case Chart::Tap:
                if (k == "beatTime") return WantFloat(kind, m_song.tapNoteDatas.back().beatTime);
                return true;
            case Chart::Path: {
                auto& n = m_song.pathNoteDatas.back();
                if (k == "beatTime") return WantFloat(kind, n.beatTime);
                if (k == "path_angle") return WantFloat(kind, n.path_angle);
                if (k == "notePathStat") return WantEnum(kind, n.notePathStat, 0, 2);
                return true;
            }
            case Chart::Change: {
                auto& c = m_song.enviromentChangeSet.back();
                if (k == "time") return WantFloat(kind, c.time);
                if (k == "state") {
                    // Any whole number that fits 32 bits is taken: 2147483647 passes, 2147483648
                    // fails, and so does 1.0 because it is not integral.
                    if (kind != Kind::Number || !m_integral || m_number < -2147483648.0 || m_number > 2147483647.0)
                        return Fail("\"state\" is not an integer");
                    c.state = static_cast<int32_t>(m_number);
                }
                return true;
            }
            default:
                return true;
        }
    }

    RuntimeSongData& m_song;
    Place m_place = Place::Root;
    Chart m_chart = Chart::None;
    std::string m_key;
    // Open brackets of the subtree being skipped; 0 means events are handled normally.
    int m_skip = 0;
    bool m_started = false;
    bool m_done = false;
    double m_number = 0;
    bool m_integral = false;
};

}  // namespace

// Keys absent from the text leave the values `song` came in with, so pass a fresh record to get
// defaults. `why` may be null and is written only on failure.
bool SongSaxReader::Read(const std::string& text, RuntimeSongData& song, std::string* why) {
    Handler handler(song);
    const bool parsed = json::sax_parse(text.data(), text.data() + text.size(), &handler);
    if (parsed && handler.complete()) return true;
    if (why) *why = handler.error.empty() ? "The file is not an object" : handler.error;
    return false;
}

}  // namespace Game

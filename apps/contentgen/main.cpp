// contentgen: writes the game's built-in song content (packs, songs with charts, audio, covers)
// and the UI's pictures under a content root. Everything is synthesised from fixed plans, so a run
// is repeatable.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Chart.h"
#include "OggWriter.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "Sfx.h"
#include "SkinIcons.h"
#include "Synth.h"

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

// Used both to render the songs and the lobby music and to label their files; if the two differed,
// pitch and tempo would shift on playback.
constexpr int kSampleRate = 22050;

// The rows in main fill this by position, so the field order here and there must change together.
struct PackPlan {
    std::string id;
    std::string name;  // short name used in song ids
    float baseBpm;
    int rootNote;
    int style;
    int unlockMethod;
    std::vector<std::string> unlockSongIds;
    int unlockPrice;
    int longBars;  // bars after the intro of the group's long song (a multiple of 4)
};

// `rate` must be the one the samples were rendered at. Reports its own failure, so callers only
// need to stop.
bool WriteAudio(const fs::path& root, const std::string& relative,
                const std::vector<float>& samples, int rate, float quality, int serial) {
    fs::create_directories((root / relative).parent_path());
    if (WriteOggVorbis((root / relative).string(), samples, 1, rate, quality, serial,
                       "rider contentgen"))
        return true;
    std::fprintf(stderr, "contentgen: cannot write %s\n", relative.c_str());
    return false;
}

// The game's own sounds: the sound effects and the lobby music.
bool WriteGameSounds(const fs::path& root) {
    // Songs use their seeds, 1 to 18, as stream serials, so starting at 1000 keeps these apart
    // from them.
    int serial = 1000;
    for (const SoundPlan& sound : GameSounds()) {
        if (!WriteAudio(root, sound.file, sound.render(sound.sampleRate), sound.sampleRate, 0.3f,
                        serial++)) {
            return false;
        }
    }
    // The lobby music: a calm 16-bar loop (no intro, no outro, so it loops on the bar).
    SongPlan lobby;
    // At 100 bpm a beat lasts 0.6 s, so the 16 bars make a loop of 38.4 s. Without an intro, bar 0
    // already has the full drums and bass.
    lobby.bpm = 100;
    lobby.introBars = 0;
    lobby.bars = 16;
    lobby.outroBars = 0;
    lobby.rootNote = 43;
    lobby.style = 1;
    lobby.seed = 99;
    if (!WriteAudio(root, "Audio/Lobby.ogg", Render(lobby, kSampleRate), kSampleRate, 0.0f,
                    serial++))
        return false;
    std::printf("game sounds: %zu effects and the lobby music (%.1f s)\n", GameSounds().size(),
                lobby.Seconds());
    return true;
}

// Prints four decimals and trims them: 1.5000 becomes 1.5 and 120.0000 becomes 120. The decimal
// point stops the trimming, so zeros of the whole part survive.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Adds no escapes, so the text must not contain quotes, backslashes or control characters.
std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Binary mode keeps line ends as "\n" on each platform, so the output bytes match. If the file
// cannot be opened the stream stays failed and the result is false.
bool WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A diagonal gradient whose three channels follow one sine a third of a turn apart. The wave is
// scaled to 40 to 240, which fits a byte. `hue` counts turns, so whole-number steps give the same
// picture.
bool WriteCover(const fs::path& p, float hue) {
    const int size = 32;
    std::vector<unsigned char> pixels(size * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float t = static_cast<float>(x + y) / (2 * size);
            for (int c = 0; c < 3; ++c) {
                float v = 0.5f + 0.5f * std::sin(6.2832f * (hue + t * 0.3f + c / 3.0f));
                pixels[(y * size + x) * 3 + c] = static_cast<unsigned char>(40 + 200 * v);
            }
        }
    }
    return WritePng(p, size, size, 3, pixels);
}

// Builds the JSON by hand, with the key spellings being part of the written format. Each list puts
// the comma before an element unless it is the first, so an empty list still closes as a valid
// array.
std::string SongJson(const std::string& id, const std::string& title, const std::string& author,
                     const std::string& songPath, const std::string& coverPath,
                     const SongPlan& plan, const Chart& chart, const std::string& previous,
                     const std::string& next, int env, float showTime, bool unlockByDefault,
                     bool licenceValid) {
    std::ostringstream o;
    o << "{\n";
    o << "  \"id\": " << Quote(id) << ",\n";
    o << "  \"coverPath\": " << Quote(coverPath) << ",\n";
    o << "  \"isCustomSong\": false,\n";
    o << "  \"isUnlockByDefault\": " << (unlockByDefault ? "true" : "false") << ",\n";
    o << "  \"songPath\": " << Quote(songPath) << ",\n";
    o << "  \"author\": " << Quote(author) << ",\n";
    o << "  \"title\": " << Quote(title) << ",\n";
    // The preview starts at the fifth bar after the intro, where the first chorus begins: with 2
    // intro bars at 124 bpm that is 6 bars, or 11.6129 s.
    o << "  \"previewTime\": " << Num((plan.introBars + 4) * plan.BarSeconds()) << ",\n";
    o << "  \"bpm\": " << Num(plan.bpm) << ",\n";
    o << "  \"previourSongId\": " << Quote(previous) << ",\n";
    o << "  \"nextSongId\": " << Quote(next) << ",\n";
    o << "  \"envSetType\": " << env << ",\n";
    o << "  \"noteMinShowTime\": " << Num(showTime) << ",\n";
    o << "  \"isLicenseValid\": " << (licenceValid ? "true" : "false") << ",\n";
    o << "  \"normalNoteDatas\": [";
    for (size_t i = 0; i < chart.normal.size(); ++i) {
        const auto& n = chart.normal[i];
        // Maps tracks 0 to 8 row by row onto a 3 x 3 grid centred on zero: track 0 is (-1, 1), top
        // left, and track 5 is (1, 0).
        float x = static_cast<float>(n.track % 3 - 1), y = static_cast<float>(1 - n.track / 3);
        o << (i ? "," : "") << "\n    {\"beatTime\": " << Num(n.beatTime)
          << ", \"destinationPos\": {\"x\": " << Num(x) << ", \"y\": " << Num(y) << ", \"z\": 0}}";
    }
    o << "\n  ],\n  \"tapNoteDatas\": [";
    for (size_t i = 0; i < chart.taps.size(); ++i) {
        o << (i ? "," : "") << "\n    {\"beatTime\": " << Num(chart.taps[i].beatTime) << "}";
    }
    o << "\n  ],\n  \"pathNoteDatas\": [";
    for (size_t i = 0; i < chart.path.size(); ++i) {
        const auto& p = chart.path[i];
        o << (i ? "," : "") << "\n    {\"beatTime\": " << Num(p.beatTime)
          << ", \"path_angle\": " << Num(p.angle) << ", \"notePathStat\": " << p.stat << "}";
    }
    o << "\n  ],\n  \"enviromentChangeSet\": [";
    for (size_t i = 0; i < chart.env.size(); ++i) {
        o << (i ? "," : "") << "\n    {\"time\": " << Num(chart.env[i].time)
          << ", \"state\": " << chart.env[i].state << "}";
    }
    o << "\n  ]\n}\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists. Asking for help exits
    // with 0, a wrong argument count with 2.
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: contentgen CONTENT_ROOT\n");
        return argc == 2 ? 0 : 2;
    }
    fs::path root = argv[1];
    // The song id in the second row is one that the loop below builds from pack name, group letter
    // and number, so renaming any of these means changing it here too.
    const std::vector<PackPlan> packs = {
        {"Pack_01_EDM", "EDM", 124, 45, 0, 2, {}, 0, 72},
        {"Pack_02_Chill", "Chill", 96, 48, 1, 0, {"EDM_A_02"}, 0, 56},
        {"Pack_03_Rock", "Rock", 140, 40, 2, 1, {}, 300, 80},
    };
    // Any failed step ends the run with 1; files written before it remain.
    if (!WriteUiPictures(root)) return 1;
    if (!WriteSkinIcons(root)) return 1;
    if (!WriteGameSounds(root)) return 1;
    const char* kTypes = "ABC";
    // Indexed by group like the letters above, so notes of groups B and C get a shorter minimum
    // show time than those of A.
    const float kShow[3] = {1.6f, 1.3f, 1.1f};
    const int kSongsPerGroup = 2;
    // Counts through all packs, so the last song gets 18. It drives the song's noise, cover hue
    // and stream serial; inserting a song shifts these for the ones after it.
    uint32_t seed = 1;
    for (size_t p = 0; p < packs.size(); ++p) {
        const PackPlan& pack = packs[p];
        std::string coverPath = "Covers/" + pack.id + ".png";
        if (!WriteCover(root / coverPath, static_cast<float>(p) / 3)) return 1;
        std::ostringstream pj;
        // The pack's JSON grows in this stream as its groups finish and is saved once they are all
        // done.
        pj << "{\n  \"id\": " << Quote(pack.id) << ",\n  \"coverPath\": " << Quote(coverPath)
           << ",\n  \"unlockMethod\": " << pack.unlockMethod << ",\n  \"unlockSongIds\": [";
        for (size_t i = 0; i < pack.unlockSongIds.size(); ++i)
            pj << (i ? ", " : "") << Quote(pack.unlockSongIds[i]);
        pj << "],\n  \"unlockPrice\": " << pack.unlockPrice
           << ",\n  \"isLicenseValid\": true,\n  \"songDatas\": [";
        for (int type = 0; type < 3; ++type) {
            std::vector<std::string> ids, paths;
            for (int k = 0; k < kSongsPerGroup; ++k) {
                // The ids of the group are made before any song, because a song also names the one
                // after it. The first is EDM_A_01.
                ids.push_back(pack.name + "_" + kTypes[type] + "_0" + std::to_string(k + 1));
            }
            for (int k = 0; k < kSongsPerGroup; ++k) {
                SongPlan plan;
                // Tempo rises by 4 for the second song and by 2 per group, so the last Rock song
                // runs at 140 + 4 + 4 = 148 bpm.
                plan.bpm = pack.baseBpm + 4.0f * k + 2.0f * type;
                // With the default intro and outro the short song has 2 + 12 + 3 = 17 bars, about
                // 33 s at 124 bpm.
                plan.bars = 12;
                if (k == 1) {
                    // The second song of every group is a full-length one (2 to 3 minutes): the
                    // same sections, with breakdowns and a lift for its last 16 bars.
                    plan.bars = pack.longBars;
                    plan.breakdowns = true;
                    // For 72 bars the lift starts at bar 2 + 72 - 16 = 58. It has no end, so the
                    // outro stays in the raised key.
                    plan.liftFromBar = plan.introBars + plan.bars - 16;
                }
                plan.rootNote = pack.rootNote + 2 * k;
                plan.style = pack.style;
                plan.seed = seed++;
                const std::string& id = ids[static_cast<size_t>(k)];
                std::string songFile = "Songs/" + pack.id + "/" + id + ".json";
                std::string audio = "Audio/" + pack.id + "/" + id + ".ogg";
                std::string cover = "Covers/" + pack.id + "/" + id + ".png";
                // Long songs at the encoder's lowest quality keep their files small.
                const float quality = k == 1 ? -0.1f : 0.0f;
                if (!WriteAudio(root, audio, Render(plan, kSampleRate), kSampleRate, quality,
                                static_cast<int>(plan.seed))) {
                    return 1;
                }
                if (!WriteCover(root / cover, static_cast<float>(plan.seed) / 7)) return 1;
                // The chart is made from the same plan as the audio, so changes to the plan belong
                // before both calls; otherwise notes and beats part ways.
                Chart chart = MakeChart(plan, type);
                // The first pack is free; in the others the second song of each group is
                // locked until bought, unlocked by an ad or passed in battle.
                const bool licenceValid = p == 0 || k == 0;
                std::string title = pack.name + " " + kTypes[type] + std::to_string(k + 1);
                // Links stay within the group: the first song has no previous one and the last no
                // next.
                std::string prev = k > 0 ? ids[static_cast<size_t>(k - 1)] : "";
                std::string next = k + 1 < kSongsPerGroup ? ids[static_cast<size_t>(k + 1)] : "";
                // The two flags are separate: a second song in the first pack has a valid licence
                // but is not unlocked by default, since that depends on k alone.
                if (!WriteText(
                        root / songFile,
                        SongJson(id, title, "Rider Studio", audio, cover, plan, chart, prev, next,
                                 static_cast<int>(p), kShow[type], k == 0, licenceValid))) {
                    return 1;
                }
                // Added only after the song's files are written, in playing order and relative to
                // the content root.
                paths.push_back(songFile);
                std::printf("%s: %.1f s, %zu normal, %zu tap, %zu path notes\n", id.c_str(),
                            plan.Seconds(), chart.normal.size(), chart.taps.size(),
                            chart.path.size());
            }
            pj << (type ? "," : "") << "\n    {\"type\": " << type
               << ", \"leaderboardID_iOS\": \"\", "
               << "\"leaderboardID_Android\": " << Quote("lb_" + pack.id + "_" + kTypes[type])
               << ", \"songs\": [";
            for (size_t i = 0; i < paths.size(); ++i) pj << (i ? ", " : "") << Quote(paths[i]);
            pj << "]}";
        }
        pj << "\n  ]\n}\n";
        // Saved after its songs, so a run that fails midway writes no pack file for the pack it
        // was working on.
        if (!WriteText(root / "PackData" / (pack.id + ".json"), pj.str())) return 1;
    }
    return 0;
}

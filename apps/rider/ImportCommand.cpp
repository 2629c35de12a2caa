/*
 * Imports a music file and has a chart generated for it, either to print it or to play it. Parse
 * fills the play options; then PrintChart drives the library's routines by hand without an engine,
 * while Play steps a running engine until the library's own import routine is done. Both collect
 * log messages in a temporary sink, because the import reports its failures there and not through
 * a return value. Both hand the song over through the static customSongData, and both treat a song
 * without normal notes as a failure.
 */
#include "ImportCommand.h"

#include <getopt.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "DifficultyLetter.h"
#include "engine/ApplicationPaths.h"
#include "engine/Engine.h"
#include "engine/FilePicker.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/CustomSongSettingFile.h"
#include "game/songs/EngineMusicAnalyzer.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"

namespace rider {

namespace {

using Game::RuntimeSongData;
using Game::SongSaveDataManager;

// Indexed by the song's envSetType. CountsLine checks the index against 5, so the two must change
// together.
constexpr const char* kEnvNames[] = {"Purple", "BlueGreen", "Orange", "RedBlack", "OldGray"};

// The shortest text that reads back as the same float.
std::string Number(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The unsigned type matters: as a signed char, a UTF-8 byte of 0x80 or more would be negative
    // and fall into the control character branch.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The reason the import gave in the log: its own messages about the file, else the last error.
std::string ImportFailure(const engine::MemoryLogSink& sink) {
    // The first message with one of the two known prefixes wins at once. Otherwise the latest
    // entry of Warning level or above is used, and a fixed text when there is none, so the result
    // is not empty when such an entry exists without text.
    std::string last;
    for (const auto& entry : sink.Entries()) {
        if (entry.level < engine::LogLevel::Warning) continue;
        if (entry.message.rfind("Unable to locate", 0) == 0 ||
            entry.message.rfind("Load Custom Song Faild", 0) == 0)
            return entry.message;
        last = entry.message;
    }
    return last.empty() ? "the import stopped" : last;
}

// Runs a block to its end by hand, nested blocks included; the analysis works on its own
// thread meanwhile, so each wait gives it a moment.
void RunToEnd(engine::Block block) {
    // A yielded block is run to its end before its parent moves on, which gives nested routines
    // the order they would have under a scheduler.
    while (block.MoveNext()) {
        if (block.Current().IsBlock())
            RunToEnd(block.Current().AsBlock());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Sums up the generated chart for Play's last message. A stage number outside the name table
// prints as "?" and does not index past its end.
std::string CountsLine(const RuntimeSongData& song) {
    const int env = static_cast<int>(song.envSetType);
    return "rider: import chart: " + Number(song.bpm) + " BPM, stage " +
           (env >= 0 && env < 5 ? kEnvNames[env] : "?") + ", " +
           std::to_string(song.normalNoteDatas.size()) + " normal, " +
           std::to_string(song.tapNoteDatas.size()) + " tap, " +
           std::to_string(song.pathNoteDatas.size()) + " path notes";
}

}  // namespace

// Options are written into `play` as they are met, so after a false return it may be partly filled
// and only exitCode counts. Help ends with kOk on stdout; errors end with kUsage on stderr.
bool ImportCommand::Parse(std::vector<char*> args, CommandLine::Play& play, int& exitCode) {
    // The values start at 300 to stay clear of the characters getopt_long itself returns, such as
    // 'h', ':' and '?'.
    enum : int { kDifficulty = 300, kInput, kData, kSettings, kChartOnly, kSkipTutorial, kQuiet };
    static const option kOptions[] = {
        {"difficulty", required_argument, nullptr, kDifficulty},
        {"input", required_argument, nullptr, kInput},
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"chart-only", no_argument, nullptr, kChartOnly},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"quiet", no_argument, nullptr, kQuiet},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    auto error = [&](const std::string& message) {
        std::fprintf(stderr, "rider import: %s\n\n%s", message.c_str(), kUsage);
        exitCode = CommandLine::kUsage;
        return false;
    };
    // getopt expects argv to end with a null pointer. It is added here and left out of argc.
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    // Silences getopt's own messages, since error() prints them in this command's form together
    // with the usage.
    opterr = 0;
    // With glibc, 0 makes getopt start afresh even if the process has parsed options before.
    // Scanning then begins at element 1; element 0 counts as the command's name.
    optind = 0;
    for (;;) {
        // The leading ':' in the option string makes a missing value come back as ':' and not as
        // '?', so the two mistakes get different messages.
        const int c = getopt_long(argc, argv, ":h", kOptions, nullptr);
        if (c == -1) break;
        // optarg is null for options without a value, and a std::string cannot be built from null.
        const std::string value = optarg ? optarg : "";
        switch (c) {
            case 'h':
                std::fputs(kUsage, stdout);
                exitCode = CommandLine::kOk;
                return false;
            case kDifficulty:
                play.options.difficulty = ParseDifficultyLetter(value);
                if (!play.options.difficulty)
                    return error("--difficulty takes A, B or C, got '" + value + "'");
                break;
            case kInput:
                if (value.empty()) return error("--input needs a touch script file");
                play.options.inputPath = value;
                break;
            case kData:
                if (value.empty()) return error("--data needs a folder");
                play.dataFolder = value;
                break;
            case kSettings:
                if (value.empty()) return error("--settings needs a file");
                play.settingsFile = value;
                break;
            case kChartOnly:
                play.chartOnly = true;
                break;
            case kSkipTutorial:
                play.options.skipTutorial = true;
                break;
            case kQuiet:
                play.options.quiet = true;
                break;
            case ':':
                return error(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                return error(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    // getopt_long has stopped at the first word that is not an option. Exactly one such word, the
    // FILE, must be left.
    if (optind >= argc) return error("no FILE given");
    if (optind + 1 < argc)
        return error(std::string("unexpected argument '") + argv[optind + 1] + "'");
    play.options.importFile = argv[optind];
    if (play.options.importFile.empty()) return error("the FILE's name is empty");
    exitCode = CommandLine::kOk;
    return true;
}

std::string ImportCommand::ProgressText(float progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(progress) * 100.0);
    return text;
}

// Writes the JSON by hand in a fixed field order, with Number giving the shortest exact form of
// each float. The title serves as id, title and songPath, so the song's own id, which PrintChart
// sets to the file path, does not show up in the output.
std::string ImportCommand::ChartText(const RuntimeSongData& song) {
    std::string t = "{\n";
    // Appends one line of the top-level object. `last` leaves out the comma, which JSON does not
    // allow after the final field.
    auto field = [&](const char* key, const std::string& value, bool last = false) {
        t += std::string(" \"") + key + "\": " + value + (last ? "\n" : ",\n");
    };
    field("id", Quoted(song.title));
    field("coverPath", Quoted(""));
    field("isCustomSong", "true");
    field("isUnlockByDefault", "true");
    field("songPath", Quoted(song.title));
    field("author", Quoted(song.author));
    field("title", Quoted(song.title));
    field("previewTime", "0");
    field("bpm", Number(song.bpm));
    field("previourSongId", Quoted(""));
    field("nextSongId", Quoted(""));
    field("envSetType", std::to_string(static_cast<int>(song.envSetType)));
    field("noteMinShowTime", Number(song.noteMinShowTime));
    // One buffer serves the four arrays in turn and is cleared between them. Its being empty tells
    // that the next element is the first and needs no comma before it.
    std::string list;
    for (const auto& n : song.normalNoteDatas)
        list += std::string(list.empty() ? "" : ",") + "\n  {\"beatTime\": " + Number(n.beatTime) +
                ", \"destinationPos\": {\"x\": " + Number(n.destinationPos.x) +
                ", \"y\": " + Number(n.destinationPos.y) +
                ", \"z\": " + Number(n.destinationPos.z) + "}}";
    // An array without elements is written as [] on the key's line; otherwise the closing bracket
    // gets a line of its own.
    field("normalNoteDatas", "[" + list + (list.empty() ? "]" : "\n ]"));
    list.clear();
    for (const auto& n : song.tapNoteDatas)
        list +=
            std::string(list.empty() ? "" : ",") + "\n  {\"beatTime\": " + Number(n.beatTime) + "}";
    field("tapNoteDatas", "[" + list + (list.empty() ? "]" : "\n ]"));
    list.clear();
    for (const auto& n : song.pathNoteDatas)
        list += std::string(list.empty() ? "" : ",") + "\n  {\"beatTime\": " + Number(n.beatTime) +
                ", \"path_angle\": " + Number(n.path_angle) +
                ", \"notePathStat\": " + std::to_string(static_cast<int>(n.notePathStat)) + "}";
    field("pathNoteDatas", "[" + list + (list.empty() ? "]" : "\n ]"));
    list.clear();
    for (const auto& c : song.enviromentChangeSet)
        list += std::string(list.empty() ? "" : ",") + "\n  {\"time\": " + Number(c.time) +
                ", \"state\": " + std::to_string(c.state) + "}";
    field("enviromentChangeSet", "[" + list + (list.empty() ? "]" : "\n ]"));
    field("isLicenseValid", "true", true);
    return t + "}\n";
}

// Does by hand what the game does across frames: loads the settings, loads the clip, then prepares
// the chart. Only the chart goes to stdout and messages go to stderr, so the output can be
// redirected into a file.
int ImportCommand::PrintChart(const std::string& file, Game::SongPackType difficulty) {
    // The sink must be in place before the import starts, or ImportFailure would have nothing to
    // read. The guard object takes it out again on each of the returns below.
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::AddSink(sink);
    struct SinkEnd {
        std::shared_ptr<engine::MemoryLogSink> sink;
        ~SinkEnd() { engine::Log::RemoveSink(sink); }
    } sinkEnd{sink};

    SongSaveDataManager library;
    if (!Game::CustomSongSettingFile::Load(library)) {
        std::fprintf(stderr, "rider import: the own-music settings %s cannot be read\n",
                     Game::CustomSongSettingFile::kDefaultFile);
        return 1;
    }
    // The library is given the address of this local, so it must stay alive while the two routines
    // below run.
    Game::EngineMusicAnalyzer analyzer;
    library.musicAnalyzer = &analyzer;
    // The loader hands its clip to the callback. If it is still null after the routine has ended,
    // the load failed and the log holds the reason.
    std::shared_ptr<engine::AudioClip> clip;
    RunToEnd(SongSaveDataManager::LoadCustomMusicRunner(
        &library, file, [&clip](std::shared_ptr<engine::AudioClip> c) { clip = std::move(c); }));
    if (!clip) {
        std::fprintf(stderr, "rider import: %s: %s\n", file.c_str(), ImportFailure(*sink).c_str());
        return 1;
    }
    auto song = std::make_shared<RuntimeSongData>();
    song->id = file;
    song->title = SongSaveDataManager::CustomSongTitle(file);
    song->isCustomSong = true;
    song->_song = clip;
    // The song is the library's current custom song only while its chart is being prepared. The
    // static is cleared afterwards, and the local shared pointer keeps the song alive for
    // printing.
    SongSaveDataManager::customSongData = song;
    RunToEnd(SongSaveDataManager::PrepareCustomSong(&library, song, nullptr, difficulty));
    SongSaveDataManager::customSongData = nullptr;
    // The normal notes decide: a song that has none is refused even if tap or path notes are
    // present.
    if (song->normalNoteDatas.empty()) {
        std::fprintf(stderr, "rider import: %s: the music analysis found no onset: no chart\n",
                     file.c_str());
        return 1;
    }
    std::fputs(ChartText(*song).c_str(), stdout);
    return 0;
}

// Starts the library's import routine and steps the engine until it is done, then judges the
// outcome from the library's state. Null is returned with the reason in `why` if the routine does
// not start, does not end in time or leaves no usable chart.
Game::RuntimeSongData* ImportCommand::Play(engine::Engine& engine, Game::MainGamePlayData& run,
                                           const std::string& file, Game::SongPackType difficulty,
                                           std::string& why,
                                           const std::function<void(const std::string&)>& say) {
    auto* library = run.songsaveDataManager;
    if (!library) {
        why = "the game has no song library";
        return nullptr;
    }
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::AddSink(sink);
    struct SinkEnd {
        std::shared_ptr<engine::MemoryLogSink> sink;
        ~SinkEnd() { engine::Log::RemoveSink(sink); }
    } sinkEnd{sink};
    // A start hook is supplied only if the library has neither a run nor a hook already. It
    // captures `run` by reference and stays in the library after this call, so the run must
    // outlive its use.
    if (!library->mainGamePlayData && !library->startBattle)
        library->startBattle = [&run](RuntimeSongData* song, bool battle) {
            run.StartBattle(song, battle);
        };
    // The player's pick, answered when the import opens the picker.
    engine::FilePicker::Answer(file);
    std::string shown;
    // Starting at -1 lets progress 0 be reported. After that a line is said only when a new tenth
    // is reached: 0.57 following 0.5 stays silent.
    int tenth = -1;
    float last = 0.0f;
    auto routine = library->TryLoadAudioClipAndStartSong(
        Game::MusicSource::FileBrowser,
        [&](float progress) {
            last = progress;
            // The small addend makes up for float values just short of a tenth: 0.299995 gives
            // 2.99995, which becomes 3.00005 and counts as 3.
            const int now = static_cast<int>(progress * 10.0f + 1e-4f);
            if (now > tenth) {
                tenth = now;
                say("rider: import " + ProgressText(progress));
            }
        },
        difficulty,
        [&](const std::string& title) { say("rider: import title \"" + title + "\""); });
    if (!routine) {
        why = "the import could not start";
        return nullptr;
    }
    // Frames run faster than the clock here, while the analysis works at the clock's pace on
    // its threads: during the analysis each frame gives it a millisecond. At most ten minutes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!routine->IsDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.0f / 60.0f);
        if (last >= 0.5f && last < 0.8f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read only after the loop, because the import sets the static while the frames run.
    auto song = SongSaveDataManager::customSongData;
    if (!routine->IsDone()) {
        why = "the import did not end within ten minutes";
        return nullptr;
    }
    // A prepare routine that is still set after the import has ended counts as a failure, even if
    // a song exists.
    if (library->prepareCustomSongRoutine || !song || song->normalNoteDatas.empty()) {
        // With a clip loaded but no notes, the analysis is to blame and the message says so. In
        // the other cases the reason is taken from the log.
        why = song && song->_song && song->normalNoteDatas.empty()
                  ? "the music analysis found no onset in " + file + ": no chart"
                  : file + ": " + ImportFailure(*sink);
        return nullptr;
    }
    say("rider: import " + ProgressText(last));
    say(CountsLine(*song));
    // The caller gets a plain pointer. The song stays alive through the shared customSongData, so
    // the pointer is good only until that is replaced or cleared.
    return song.get();
}

}  // namespace rider

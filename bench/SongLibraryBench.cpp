// Loading a generated library of 10 packs × 24 songs (three groups of 8) × 500 notes each, the
// way the game loads its built-in content: every pack file and song file read, parsed, its
// stored members applied from the (in-memory SQLite) preference store. The routine is run to
// its end without frames in between, so the figure is the work, not the frame waits. The second
// benchmark reads the same pack and song texts from memory into records (JSON reading only: no
// files, no preference store), which is the reader's share of the first; the third only parses
// them (simdjson's share: every value scanned and checked, no records filled).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"
#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongFileReader.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"

namespace {

// Together with the three groups in MakeLibrary this makes 10 × 3 × 8 = 240 songs and 120,000
// notes.
constexpr int kPacks = 10;
constexpr int kSongsPerGroup = 8;
constexpr int kNotes = 500;

// Writes the library to disk and returns its root, which the caller must remove. Each song gets
// its own file, and each pack file names its songs by their path below the root.
std::filesystem::path MakeLibrary() {
    auto root =
        std::filesystem::temp_directory_path() / ("rider_song_bench_" + std::to_string(::getpid()));
    // Files left in the folder would otherwise be picked up by Texts, which reads everything it
    // finds there.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "PackData");
    std::filesystem::create_directories(root / "Songs");
    for (int p = 0; p < kPacks; ++p) {
        const std::string pack = "Pack_" + std::to_string(p);
        std::string groups;
        for (int g = 0; g < 3; ++g) {
            std::string songs;
            for (int s = 0; s < kSongsPerGroup; ++s) {
                // The same id, such as Pack_0_1_7, goes into the song's file name, its record and
                // the pack's song list, so the three must stay in step.
                const std::string id = pack + "_" + std::to_string(g) + "_" + std::to_string(s);
                std::ofstream song(root / "Songs" / (id + ".json"));
                song
                    << R"({"id": ")" << id << R"(", "coverPath": "Covers/)" << id
                    << R"(.png", "isCustomSong": false,)"
                    << R"( "isUnlockByDefault": true, "songPath": "Audio/)" << id
                    << R"(.ogg", "author": "A", "title": "T",)"
                    << R"( "previewTime": 10.5, "bpm": 124, "previourSongId": "", "nextSongId": "", "envSetType": 1,)"
                    << R"( "noteMinShowTime": 1.6, "isLicenseValid": true, "normalNoteDatas": [)";
                // Notes are about one beat apart at the file's 124 bpm (60 / 124 = 0.4839 s). The
                // position walks a 3 × 3 grid, with x from -1 to 1 and y from 1 down to -1: note 5
                // gets x = 5 % 3 - 1 = 1 and y = 1 - 5 / 3 = 0 in whole numbers. The first time is
                // printed as plain 1, without a decimal point, so the reader also meets a whole
                // number there.
                for (int n = 0; n < kNotes; ++n) {
                    song << (n ? "," : "") << R"({"beatTime": )" << 1.0 + n * 0.4839
                         << R"(, "destinationPos": {"x": )" << (n % 3) - 1 << R"(, "y": )"
                         << 1 - (n % 9) / 3 << R"(, "z": 0}})";
                }
                song
                    << R"(], "tapNoteDatas": [], "pathNoteDatas": [], "enviromentChangeSet": [{"time": 30, "state": 1}]})";
                // The comma goes before every entry but the first, as JSON allows none after the
                // last.
                songs += std::string(s ? "," : "") + "\"Songs/" + id + ".json\"";
            }
            groups += std::string(g ? "," : "") + R"({"type": )" + std::to_string(g) +
                      R"(, "leaderboardID_iOS": "", "leaderboardID_Android": "lb", "songs": [)" +
                      songs + "]}";
        }
        std::ofstream(root / "PackData" / (pack + ".json"))
            << R"({"id": ")" << pack
            << R"(", "coverPath": "c.png", "unlockMethod": 2, "unlockSongIds": [],)"
            << R"( "unlockPrice": 0, "isLicenseValid": true, "songDatas": [)" << groups << "]}";
    }
    return root;
}

// Runs a routine to its end at once and returns the number of steps. A yielded block is drained
// before the outer routine resumes, so the outer one finds the inner work done; other yielded
// values are passed over without waiting. An outer routine that yields a block of two steps and
// then a plain value counts 1 + 2 + 1 = 4. A routine that never ends would hang here.
int Drain(engine::Block block) {
    int steps = 0;
    while (block.MoveNext()) {
        ++steps;
        if (block.Current().IsBlock()) steps += Drain(block.Current().AsBlock());
    }
    return steps;
}

void BM_LoadGeneratedLibrary(benchmark::State& state) {
    auto& registry = engine::TypeRegistry::Global();
    // The registry is emptied before the types are registered again, so the setup does not build
    // on what an earlier benchmark in this process registered.
    registry.Reset();
    Game::GameStatics::Reset();
    engine::RegisterEngineTypes(registry);
    EntityToPrefs::RegisterEntityToPrefsTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    Game::RegisterGameTypes(registry);
    EntityToPrefs::PrefsProvider::SetProvider(std::make_shared<EntityToPrefs::PrefsStoreProvider>(
        std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory())));
    const auto root = MakeLibrary();
    Game::SongContent::SetBuiltInRoot(root);
    std::vector<std::string> packs;
    for (int p = 0; p < kPacks; ++p) packs.push_back("Pack_" + std::to_string(p));
    size_t songs = 0;
    for (auto _ : state) {
        // A new manager for each iteration makes every load start from an empty library; creating
        // and destroying it is part of the figure.
        Game::SongSaveDataManager library;
        library.packs = packs;
        Drain(Game::SongSaveDataManager::PrepareBuiltInPacks(&library));
        songs = library.songDatas.size();
        benchmark::DoNotOptimize(library.IsInit);
    }
    state.counters["songs"] = static_cast<double>(songs);
    std::filesystem::remove_all(root);
    Game::GameStatics::Reset();
}
BENCHMARK(BM_LoadGeneratedLibrary)->Unit(benchmark::kMillisecond);

// The pack and song texts of a generated library, in memory.
struct LibraryTexts {
    std::vector<std::string> packs, songs;
    size_t bytes = 0;
};

// The texts are built on the first call and kept until the process ends, so both benchmarks below
// read the same bytes and the files are written only once for them. Both call this before their
// timed loop, which keeps the file work out of the figures.
const LibraryTexts& Texts() {
    static const LibraryTexts texts = [] {
        LibraryTexts t;
        const auto root = MakeLibrary();
        // Binary mode and stream buffer iterators keep every byte, white space included. A file
        // that cannot be opened gives an empty string.
        auto slurp = [](const std::filesystem::path& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        };
        // Directory order is unspecified, which does no harm: each text is read on its own and the
        // sizes are only summed.
        for (const auto& entry : std::filesystem::directory_iterator(root / "PackData"))
            t.packs.push_back(slurp(entry.path()));
        for (const auto& entry : std::filesystem::directory_iterator(root / "Songs"))
            t.songs.push_back(slurp(entry.path()));
        std::filesystem::remove_all(root);
        for (const auto& text : t.packs) t.bytes += text.size();
        for (const auto& text : t.songs) t.bytes += text.size();
        return t;
    }();
    return texts;
}

void BM_ReadGeneratedLibraryTexts(benchmark::State& state) {
    const auto& texts = Texts();
    std::string why;
    for (auto _ : state) {
        for (const auto& text : texts.packs) {
            // A new record for each text keeps notes from adding up and makes each read pay for
            // its own allocations, as well as for freeing them.
            Game::RuntimePackData pack;
            if (!Game::SongFileReader::ReadPack(text, pack, &why)) state.SkipWithError(why.c_str());
            benchmark::DoNotOptimize(pack.songDatas.data());
        }
        for (const auto& text : texts.songs) {
            Game::RuntimeSongData song;
            if (!Game::SongFileReader::ReadSong(text, song, &why)) state.SkipWithError(why.c_str());
            benchmark::DoNotOptimize(song.normalNoteDatas.data());
        }
    }
    // One iteration reads every text once, so iterations times the summed sizes gives the bytes
    // for the throughput figure. The parse benchmark counts the same way, so the two rates can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texts.bytes));
    state.counters["files"] = static_cast<double>(texts.packs.size() + texts.songs.size());
}
BENCHMARK(BM_ReadGeneratedLibraryTexts)->Unit(benchmark::kMillisecond);

// Only the JSON parse of the same texts: every value scanned and checked, nothing stored.
void BM_ParseGeneratedLibraryTexts(benchmark::State& state) {
    const auto& texts = Texts();
    std::string why;
    for (auto _ : state) {
        // The list holds pointers, so both vectors go through one loop without being copied.
        for (const auto* list : {&texts.packs, &texts.songs}) {
            for (const auto& text : *list) {
                if (!engine::JsonReader::Check(text, &why)) state.SkipWithError(why.c_str());
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texts.bytes));
}
BENCHMARK(BM_ParseGeneratedLibraryTexts)->Unit(benchmark::kMillisecond);

}  // namespace

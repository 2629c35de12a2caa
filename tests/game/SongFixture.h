#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "GameFixture.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/SongTerms.h"
#include "utility/UtilityTypes.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"

namespace game_test {

// The game fixture with a content folder of the test's own.
class SongTest : public GameTest {
  protected:
    SongTest() {
        QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
        Game::SongContent::SetBuiltInRoot(content.path);
    }
    // The engine goes before the statics are reset (by the game fixture).
    ~SongTest() override { eng.reset(); }

    void Write(const std::string& relative, const std::string& text) {
        auto path = content.path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A pack file listing the given song files in group A (and optional extra groups JSON).
    static std::string PackJson(const std::string& id, const std::string& groups) {
        return R"({"id": ")" + id + R"(", "coverPath": "Covers/)" + id +
               R"(.png", "unlockMethod": 2, "unlockSongIds": [], "unlockPrice": 0, "isLicenseValid": true, "songDatas": [)" +
               groups + "]}";
    }
    static std::string Group(int type, const std::string& songsJson) {
        return R"({"type": )" + std::to_string(type) +
               R"(, "leaderboardID_iOS": "", "leaderboardID_Android": "lb", "songs": [)" +
               songsJson + "]}";
    }
    static std::string SongJson(const std::string& id, const std::string& previous = "") {
        return R"({"id": ")" + id + R"(", "coverPath": "c.png", "songPath": "Audio/)" + id +
               R"(.ogg", "title": "T", "bpm": 120, "previourSongId": ")" + previous +
               R"(", "isLicenseValid": true, "normalNoteDatas": [{"beatTime": 1.5, "destinationPos": {"x": -1, "y": 1, "z": 0}}],)"
               R"( "pathNoteDatas": [{"beatTime": 2, "path_angle": 0.5, "notePathStat": 1}], "tapNoteDatas": [{"beatTime": 3}],)"
               R"( "enviromentChangeSet": [{"time": 4, "state": 2}]})";
    }

    // Runs a loading routine to its end by hand, nested blocks included (waits on objects are
    // passed over); returns the steps it took.
    static int RunToEnd(engine::Block block) {
        int steps = 0;
        while (block.MoveNext()) {
            ++steps;
            if (block.Current().IsBlock()) steps += RunToEnd(block.Current().AsBlock());
        }
        return steps;
    }

    std::shared_ptr<Game::SongSaveDataManager> Library(std::vector<std::string> packs) {
        auto library = std::make_shared<Game::SongSaveDataManager>();
        library->packs = std::move(packs);
        return library;
    }

    testing_support::TempFolder content;
};

}  // namespace game_test

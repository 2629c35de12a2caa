#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/songs/SongPackType.h"

namespace engine {
class Engine;
}

namespace Game {
class RuntimePackData;
class RuntimeSongData;
}  // namespace Game

namespace rider {

// `rider songs`: what the song lists of the lobby hold, read from the lists themselves once the
// game has settled there. The home list is printed for one tab (chosen by a tap on the tab, as a
// player would), or the pack song list of one pack and difficulty (opened as its panel's info
// button does), or the pack list with each pack's score and battle progress. Main thread.
class SongsReport {
  public:
    struct Request {
        int tab = 0;                                   // the home list's tab, 0 to 5
        std::string pack;                              // not empty: that pack's song list instead
        std::optional<Game::SongPackType> difficulty;  // of the pack song list (default A)
        bool packs = false;                            // the pack list instead
    };

    SongsReport(engine::Engine& engine, Request request);
    // Prints the list; returns the exit code (a pack, tab or difficulty the game does not have
    // is a usage error, said on stderr).
    int Run();

    // One entry as printed: "  3  EDM_B_01 \"Title\"  Pack_01_EDM  B  available  best 99000
    // full-combo full-score new" (marks only when set); without a song the cell's kind.
    static std::string EntryLine(int position, Game::RuntimeSongData* song);
    // One pack of the pack list as printed: "  0  Pack_01_EDM  score 100000  A 1/2  B 0/2"
    // (one "X passed/songs" per difficulty the pack has, in the order A, B, C).
    static std::string PackLine(int position, const Game::RuntimePackData& pack);

  private:
    int HomeList();
    int PackList();
    int Packs();
    void StepFrames(int frames);

    engine::Engine& m_engine;
    Request m_request;
};

}  // namespace rider

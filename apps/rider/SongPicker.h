#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace Game {
class RuntimeSongData;
}

namespace rider {

// Starts a song as a player does, from the lobby: the song's row in the home list (scrolled to
// it), or, for a song the home list leaves out, in its pack's song list; a locked song through
// the row's unlock button (coins or an ad) when asked to, else refused with its price and the
// balance. Main thread.
class SongPicker {
  public:
    enum class Unlock { None, Coins, Ad };

    SongPicker(engine::Engine& engine, Unlock unlock) : m_engine(engine), m_unlock(unlock) {}
    // Presses the row's button and steps frames until the run has started (at most 5 s). False
    // with the reason in `why`; `usage` tells a refusal of what was asked (a locked song, short
    // coins, a declined ad) from a failure of the game.
    bool Play(Game::RuntimeSongData& song, std::string& why, bool& usage);
    // What was pressed, for the player's log ("the home list's row 4").
    const std::string& where() const { return m_where; }

  private:
    engine::Engine& m_engine;
    Unlock m_unlock;
    std::string m_where;
};

}  // namespace rider

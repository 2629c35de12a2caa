#pragma once
#include <string>

namespace Game {
class MainGamePlayData;
}

namespace rider {

// Where the lobby landed, as the player sees it: the full page, the navigation bar's captions
// with the selected one in brackets, and the coin balance. Main thread.
class LobbyReport {
  public:
    // "rider: lobby SongList_Full: Store | Skin | [Home] | Battle | Workshop, coins 54", without
    // a line break; without the bar only the page and the coins are named.
    static std::string Line(const Game::MainGamePlayData& run);
};

}  // namespace rider

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/songs/SongPackType.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Game {
class RuntimePackData;
class RuntimeSongData;
class SongSaveDataManager;
}  // namespace Game

namespace rider {

// Starts the next battle stage as a player does, from the lobby: the navigation bar's button
// opens the page "Battle"; the pack panel's pack-list button and the pack list's entry choose the
// pack, the panel's difficulty tab the difficulty (each only when it is not selected already);
// then the battle bar's start button starts the run. Every press is a tap at the centre of the
// button's drawn rectangle (viewsystem/UIPlayerInput), with the autoplay player's finger lifted
// for it. Main thread.
class BattlePicker {
  public:
    // What `rider play --battle` asked for; empty or none: the selection as it is.
    struct Request {
        std::string pack;
        std::optional<Game::SongPackType> difficulty;
    };
    // The stage a battle run plays.
    struct Stage {
        Game::RuntimePackData* pack = nullptr;
        Game::SongPackType type = Game::SongPackType::A;
        int index = 0;  // 0-based: stages passed before the run
        int count = 0;  // songs of the group
        Game::RuntimeSongData* song = nullptr;
    };

    // `say` prints one progress line ("rider: pressed ..."); `sayPages` the page changes so far.
    // A press's line comes before the lines of the pages it opens.
    BattlePicker(engine::Engine& engine, Request request,
                 std::function<void(const std::string&)> say, std::function<void()> sayPages);

    // The stage the request names in the library, before anything is pressed; none with the
    // reason in `why` when the pack or difficulty is unknown (the choices named), the pack is not
    // in the pack list (locked, or of an invalid licence), or every stage of the group is passed.
    static std::optional<Stage> Check(const Request& request,
                                      const Game::SongSaveDataManager& library, std::string& why);

    // Presses through to the start button and steps frames until the run has started (at most
    // 5 s). False with the reason in `why`; `usage` tells a refusal of what was asked from a
    // failure of the game.
    bool Play(std::string& why, bool& usage);
    // The stage started (valid once Play succeeded).
    const Stage& stage() const { return m_stage; }

  private:
    // Taps the object as a player does (PlayerTap) and says "rider: pressed <what><detail>";
    // false with `why` when a player could not press it.
    bool Press(engine::GameObject* object, const std::string& what, std::string& why,
               const std::string& detail = "");
    void Steps(int frames);
    bool OpenBattlePage(std::string& why);
    bool ChoosePack(std::string& why);
    bool ChooseDifficulty(std::string& why);

    engine::Engine& m_engine;
    Request m_request;
    std::function<void(const std::string&)> m_say;
    std::function<void()> m_sayPages;
    Stage m_stage;
};

}  // namespace rider

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "BattlePicker.h"

namespace engine {
class Engine;
}

namespace rider {

// After a battle run: when the run passed its stage, the battle bar shows the passed song in the
// reward overlay, and after the group's last stage the pack-complete
// prize follows. Each is tapped through at the overlay's exit area once it waits for a tap, as a
// player does, and said ("rider: battle stage 1 of 2 passed: TITLE", "rider: pack complete:
// PACK B"). A run that did not pass says so and waits for nothing. Main thread.
class BattleRewards {
  public:
    // Frames an overlay that is due may take to wait for its tap (10 s: the bar's stage
    // animation comes first).
    static constexpr int kPatienceFrames = 600;

    BattleRewards(engine::Engine& engine, BattlePicker::Stage stage,
                  std::function<void(const std::string&)> say);
    ~BattleRewards();
    BattleRewards(const BattleRewards&) = delete;
    BattleRewards& operator=(const BattleRewards&) = delete;

    // Steps frames until the run's rewards are tapped through (the bar shows them over the
    // result page, where it also stands after a battle run). Once only: later calls do nothing.
    // False with the reason in `why` when a prize that is due does not come or its exit area
    // cannot be pressed.
    bool Collect(std::string& why);

  private:
    // Steps frames until the overlay waits for a tap on a prize of `kind` not seen before (by
    // `seen`), then taps it; false with `why` otherwise.
    bool TapThrough(int kind, const std::string& what, std::string& why);

    engine::Engine& m_engine;
    BattlePicker::Stage m_stage;
    std::function<void(const std::string&)> m_say;
    uint64_t m_listener = 0;
    int m_seenSongs = 0, m_seenPacks = 0;
    int m_tappedSongs = 0, m_tappedPacks = 0;
    bool m_collected = false;
};

}  // namespace rider

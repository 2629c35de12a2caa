#pragma once

namespace Game {

// Every static of the game and of the layers under it that outlives one game scene: what tests
// and benchmarks put back between sessions, in one place. A new static with state joins here.
class GameStatics {
  public:
    GameStatics() = delete;

    // Puts all of it back to its start-up value: the run's statics, the note lists, the rider's,
    // audio's and BPM statics, the render switches and cached shader ids, the song library's
    // statics, content and terms, settings and analytics, the pools, timer, routine host and
    // cached waits, the one-shot players, input, screen, platform, the render pipeline's asset,
    // the localisation's language, tables and listeners, the application controller's instance
    // and the preference layer. The type registry is not touched: whoever registers types
    // resets it.
    static void Reset();
};

}  // namespace Game

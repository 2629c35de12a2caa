#pragma once
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "game/songs/PathNoteData.h"

namespace QuillbeamGames::GameSystem {
class GamePlayController;
}

namespace Game {

class MainGamePlayData;
class NoteAgent;
class RuntimeSongData;

// Turns a song's chart into the run's note agents and spawns their note objects in time order.
class NoteGenerator {
  public:
    NoteGenerator() = delete;

    // Builds the run's agents (normal notes latest first, then tap notes, then the notes of every
    // path road, then the twelve sodas), sets the time range, score_Full, fullComboCount and the
    // end time, and adds the spawn task to the run controller's gameplay executor.
    // A chart without notes gets the time range (0, 0): its ring and end follow from 0.
    static void Generate(MainGamePlayData& run, RuntimeSongData& song);

    // The spawn task: each step, every agent whose beat lies within the show time of the clock
    // spawns, in beat order; ends when all have spawned.
    static engine::Block SpawnTask(MainGamePlayData* run);

    // The path records grouped into roads: a start record begins a new group, an end record
    // closes a road of the whole pending group (which is not cleared), in beat order.
    static std::vector<std::vector<PathNoteData>> GroupPathRecords(
        const std::vector<PathNoteData>& records);

    // The combo-weighted sum of a flawless run over the agents (ordered by beat, stable): the
    // counted agent d of c adds MainGamePlayData::ComboRatio(d, c) * noteScore.
    static float ScoreFull(const std::vector<std::shared_ptr<NoteAgent>>& agents);
};

}  // namespace Game

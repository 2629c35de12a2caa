#pragma once
#include "game/currency/CurrencySystem.h"
#include "game/run/RunTally.h"
#include "game/songs/NormalNoteData.h"

namespace Game {

class RuntimeSongData;

// The last run's result, written by the run data and read by the result page and the end events.
struct GameResultInfo {
    float hitRate = 0.0f;
    NormalNoteData killNote;  // nothing fills it
    float playTimeCompleteProgress = 0.0f;
    CurrencySystem::CurrencyUsageData currency;
    RuntimeSongData* songData = nullptr;
    bool isFullCombo = false;
    int32_t score = 0;
    // The run's judgements, hearts lost and continue answers up to the snapshot.
    RunTally tally;

    GameResultInfo() = default;
    GameResultInfo(RuntimeSongData* songData_, bool isFullCombo_, float hitRate_,
                   float playTimeCompleteProgress_, int32_t score_, NormalNoteData killNote_,
                   CurrencySystem::CurrencyUsageData currency_)
        : hitRate(hitRate_),
          killNote(killNote_),
          playTimeCompleteProgress(playTimeCompleteProgress_),
          currency(currency_),
          songData(songData_),
          isFullCombo(isFullCombo_),
          score(score_) {}
};

}  // namespace Game

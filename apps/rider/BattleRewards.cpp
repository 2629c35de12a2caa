/*
 * Counts the prizes the reward overlay announces and steps the engine until each one that is due
 * can be tapped away. The listener raises the "seen" counts, TapThrough raises the "tapped" ones,
 * and a prize is open while seen is above tapped. The object has to exist before the prizes are
 * announced, since earlier ones are not counted.
 */
#include "BattleRewards.h"

#include "DifficultyLetter.h"
#include "PlayerTap.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/PageNames.h"
#include "game/screens/UI_GetReward.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "viewsystem/ViewController.h"

namespace rider {

using Game::UI_GetReward;

namespace {
constexpr int kSong = 0, kPack = 1;
}

BattleRewards::BattleRewards(engine::Engine& engine, BattlePicker::Stage stage,
                             std::function<void(const std::string&)> say)
    : m_engine(engine), m_stage(stage), m_say(std::move(say)) {
    // The listener holds `this`, so the object must stay at its address and the destructor has to
    // remove it.
    m_listener = UI_GetReward::OnPrizeShow().Add([this](const UI_GetReward::PrizeData& prize) {
        if (prize.rewardType == UI_GetReward::RewardType::Song) ++m_seenSongs;
        if (prize.rewardType == UI_GetReward::RewardType::Pack) ++m_seenPacks;
    });
}

BattleRewards::~BattleRewards() {
    UI_GetReward::OnPrizeShow().Remove(m_listener);
}

bool BattleRewards::TapThrough(int kind, const std::string& what, std::string& why) {
    int& seen = kind == kSong ? m_seenSongs : m_seenPacks;
    int& tapped = kind == kSong ? m_tappedSongs : m_tappedPacks;
    for (int frame = 0; frame < kPatienceFrames; ++frame) {
        engine::GameObject* exit = UI_GetReward::WaitingTapTarget();
        // Both conditions are needed: the overlay may still be waiting with a prize of the other
        // kind. After the song's tap the pack counts are both 0, so the loop steps on until the
        // pack prize is announced.
        if (exit && seen > tapped) {
            if (!PlayerTap(m_engine, exit, "the reward overlay's exit area", why)) return false;
            ++tapped;
            return true;
        }
        m_engine.Step(1.0f / 60.0f);
    }
    why = "the battle bar showed no " + what + " to tap through within " +
          std::to_string(kPatienceFrames / 60) + " s";
    return false;
}

bool BattleRewards::Collect(std::string& why) {
    if (m_collected || !m_stage.pack || !m_stage.song) return true;
    m_collected = true;
    const std::string stage = "rider: battle stage " + std::to_string(m_stage.index + 1) + " of " +
                              std::to_string(m_stage.count);
    const auto [progress, count] = m_stage.pack->GetBattleProgress(m_stage.type);
    // `index` is the number of stages passed before the run. With index 2, a progress of 2 means
    // not passed and 3 means passed; in a group of 3 that also brings the pack prize.
    if (progress <= m_stage.index) {
        m_say(stage + " not passed: " + m_stage.song->title);
        return true;
    }
    if (!TapThrough(kSong, "reward of the passed song", why)) return false;
    m_say(stage + " passed: " + m_stage.song->title);
    if (progress >= count) {
        if (!TapThrough(kPack, "pack-complete prize", why)) return false;
        m_say("rider: pack complete: " + m_stage.pack->id + " " + DifficultyLetter(m_stage.type));
    }
    // The overlay leaves after the last tap; at most 2 s.
    auto* c = ViewSystem::ViewController::Instance.Get();
    for (int frame = 0; frame < 120 && c && c->IsOverPageLive(Game::PageNames::kGetReward, true);
         ++frame)
        m_engine.Step(1.0f / 60.0f);
    return true;
}

}  // namespace rider

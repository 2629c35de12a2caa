/*
 * Manages a pack's difficulty groups: finding them by type, loading them, summing their scores and
 * reaching their leaderboards. Songs must be added to the groups before LoadPackComplete runs,
 * because it copies each group's song list into the map by type. Score sums and battle progress
 * read the groups themselves, not that map.
 */
#include "game/songs/RuntimePackData.h"

#include <cmath>
#include <exception>

#include "engine/EnumTable.h"
#include "engine/GameService.h"
#include "engine/Log.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/SongTerms.h"
#include "game/systems/SimpleLeaderBoard.h"

namespace Game {

engine::Event<> RuntimePackData::OnPackUnlock;

// The first match wins. The pointer stays owned by `songDatas`, so it must not outlive the group.
RuntimeSongDataTypeDetail* RuntimePackData::GetGroup(SongPackType type) const {
    for (const auto& group : songDatas) {
        if (group && group->type == type) return group.get();
    }
    return nullptr;
}

void RuntimePackData::AddSongToGroup(SongPackType type, RuntimeSongData* song) {
    if (auto* group = GetGroup(type)) group->songDatas.push_back(song);
}

void RuntimePackData::LoadPackComplete() {
    for (auto& group : songDatas) {
        // The id is set before Load so that it is in place when the group loads its progress.
        group->id = id + "_" + engine::EnumName(group->type);
        group->Load();
    }
    // emplace keeps an entry that already exists, so without the clear a second call would leave
    // the old song lists in the map.
    runtimeSongDatas.clear();
    for (auto& group : songDatas) runtimeSongDatas.emplace(group->type, group->songDatas);
    // The game-service leaderboard object is made by the unlocking and progress rules.
}

namespace {

int32_t CeilSum(double sum) {
    return static_cast<int32_t>(std::ceil(sum));
}

double SumScores(const RuntimeSongDataTypeDetail& group) {
    double sum = 0.0;
    for (auto* song : group.songDatas) sum += song->Score();
    return sum;
}

}  // namespace

int32_t RuntimePackData::GetScore(SongPackType type) const {
    auto* group = GetGroup(type);
    return group ? CeilSum(SumScores(*group)) : 0;
}

// Rounding happens once, after all groups are summed. Groups of 1.2 and 1.3 give 2.5 and so 3,
// while GetScore gives 2 for each; the total can therefore be less than the sum of the group
// scores.
int32_t RuntimePackData::GetTotalScore() const {
    double sum = 0.0;
    for (const auto& group : songDatas) sum += SumScores(*group);
    return CeilSum(sum);
}

std::pair<int32_t, int32_t> RuntimePackData::GetBattleProgress(SongPackType type) const {
    auto* group = GetGroup(type);
    if (!group) return {0, 0};
    return {group->progress, static_cast<int32_t>(group->songDatas.size())};
}

void RuntimePackData::UploadScore(SongPackType type) const {
    try {
        if (auto* group = GetGroup(type))
            SimpleLeaderBoard::SubmitScore(GetScore(type), group->leaderboardID_Android);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

void RuntimePackData::ShowLeaderBoard(SongPackType type) const {
    try {
        if (auto* group = GetGroup(type))
            SimpleLeaderBoard::ShowLeaderBoard(group->leaderboardID_Android);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// Counts the matches instead of using GetGroup, which would hand back the first of two groups of
// the same type.
std::string RuntimePackData::GetLeaderBoardId(SongPackType type) const {
    const RuntimeSongDataTypeDetail* found = nullptr;
    int count = 0;
    for (const auto& group : songDatas) {
        if (group && group->type == type) {
            found = group.get();
            ++count;
        }
    }
    return count == 1 ? found->leaderboardID_Android : std::string();
}

// Does nothing while the user is signed out, so `leaderboard` can still be null afterwards and the
// next LoadLeaderboard tries again.
void RuntimePackData::InitLeaderboardInstance() {
    if (engine::GameService::Current().IsSignedIn() && !leaderboard)
        leaderboard = engine::GameService::CreateLeaderboard("");
}

void RuntimePackData::LoadLeaderboard(LeaderboardLoaded OnComplete) {
    if (!leaderboard) {
        InitLeaderboardInstance();
        return;
    }
    // The callback holds the board weakly, so a pending load does not keep it alive. If the board
    // is gone when the answer comes, lock gives null and the caller hears false.
    std::weak_ptr<engine::Leaderboard> weak = leaderboard;
    leaderboard->LoadScores([weak, OnComplete = std::move(OnComplete)](bool success) {
        if (!OnComplete) return;
        auto board = weak.lock();
        if (success && board && board->localUserScore().rank > 0) {
            OnComplete(true, board->localUserScore());
        } else {
            OnComplete(false, std::nullopt);
        }
    });
}

// Without a library a pack is not highlighted.
bool RuntimePackData::IsHighlight() const {
    return songSaveDataManager && songSaveDataManager->IsPackHighlight(*this);
}

std::string RuntimePackData::NameTerm(const std::string& packId) {
    return "SongPack/" + packId;
}

std::string RuntimePackData::KeyWardTerm(const std::string& packId) {
    return "SongPack/" + packId + "_KW";
}

std::string RuntimePackData::GetLocalizedName() const {
    const std::string term = NameTerm(id);
    return SongTerms::Get(term, term);
}

std::string RuntimePackData::GetLocalizedKeyWard() const {
    const std::string term = KeyWardTerm(id);
    return SongTerms::Get(term, term);
}

}  // namespace Game

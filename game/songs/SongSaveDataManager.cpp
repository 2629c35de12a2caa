/*
 * Loads the built-in packs and their songs in nested coroutines, answers lookups over them, and
 * caches textures and audio clips fetched on request. Init starts PrepareBuiltInPacks, which waits
 * for LoadPack on each pack file, which in turn waits for LoadSong on each song path; a missing or
 * malformed file is logged and left out while the rest goes on. The library owns the records
 * through shared pointers and hands out raw ones, so these are valid only while the library keeps
 * the record. Progress counters and overlay hooks are static and shared by all instances.
 */
#include "game/songs/SongSaveDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ColorUtility.h"
#include "engine/Engine.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameTerms.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongDisplayTables.h"
#include "game/songs/SongFileReader.h"
#include "game/songs/SongTerms.h"
#include "game/splash/LoadingManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/RandomUtility.h"

namespace Game {

int32_t SongSaveDataManager::loadedSongCount = 0;
int32_t SongSaveDataManager::allSongCount = 0;
std::function<engine::Block(const std::string&)> SongSaveDataManager::ShowOverlayPage;
std::function<void(const std::string&)> SongSaveDataManager::LeaveOverlayPage;
std::function<void()> SongSaveDataManager::OnLoadingEnding;

namespace {

using QuillbeamGames::RoutineManager;
using QuillbeamGames::Yielders;

// Without a host this logs and returns null, so callers of LoadImage and LoadAudio have to check
// the routine before they wait on it.
std::shared_ptr<engine::Routine> StartOnHost(engine::Block block) {
    auto* host = RoutineManager::Instance();
    if (!host) {
        engine::Log::Error("The song library has no routine host to run on");
        return nullptr;
    }
    return host->StartCoroutine(std::move(block));
}

// Seconds since the engine started, or 0 without an engine.
float Now() {
    return engine::Engine::TryCurrent() ? engine::Time::time() : 0.0f;
}

// Leaves the loading overlay when the audio routine ends, is stopped or fails, so the overlay
// can never stay up.
struct OverlayLeave {
    bool shown = false;
    ~OverlayLeave() {
        // `shown` keeps a run that never opened the overlay from closing one that somebody else
        // opened.
        if (!shown || !SongSaveDataManager::LeaveOverlayPage) return;
        // An exception that left this destructor would end the program, so it is logged here
        // instead.
        try {
            SongSaveDataManager::LeaveOverlayPage(SongSaveDataManager::kLoadingOverlay);
        } catch (...) {
            engine::Log::Error("Leaving the loading overlay failed: " +
                               engine::DescribeException(std::current_exception()));
        }
    }
};

}  // namespace

// Clears what outlives a library instance, including the hooks and whatever they captured. Call it
// only when no load is running, since LoadSong goes on adding to the same counter.
void SongSaveDataManager::ResetStatics() {
    loadedSongCount = 0;
    allSongCount = 0;
    ShowOverlayPage = nullptr;
    LeaveOverlayPage = nullptr;
    OnLoadingEnding = nullptr;
    RuntimePackData::ResetStatics();
}

// The application's injection goes first, and the library then fills only a pointer that is still
// null. Records therefore get their library even without an ApplicationController, and one already
// injected is not overwritten.
void SongSaveDataManager::Inject(engine::Object& record) {
    if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
        app->ResolveInjection(&record);
    if (auto* base = dynamic_cast<DataBase*>(&record); base && !base->songSaveDataManager)
        base->songSaveDataManager = this;
    if (auto* status = dynamic_cast<SongListStatus*>(&record);
        status && !status->songSaveDataManager)
        status->songSaveDataManager = this;
}

void SongSaveDataManager::Init() {
    // An empty file name skips the load and leaves the tables as they are.
    if (!displayTablesFile.empty()) SongDisplayTables::Load(*this, displayTablesFile);
    StartOnHost(PrepareBuiltInPacks(this));
    songListStatus = EntityToPrefs::PrefsMapper::Load<SongListStatus>();
    // Needed before the status is used: without its library pointer PackHasType is false for every
    // pack, and each choice would fall back to A.
    Inject(*songListStatus);
}

// The total is an estimate and left-out songs are not counted, so the value need not end at
// exactly 1: 30 songs loaded against an estimate of 40 stay at 0.75, and more songs than estimated
// give a value above 1. Before loading, or with no packs, the guard avoids a division by zero.
float SongSaveDataManager::LoadingProccess() {
    if (allSongCount == 0) return 0.0f;
    return static_cast<float>(loadedSongCount) / static_cast<float>(allSongCount);
}

// `self` is a raw pointer used after every suspension, so the library has to outlive the routine.
// The same holds for the other coroutines here.
engine::Block SongSaveDataManager::PrepareBuiltInPacks(SongSaveDataManager* self) {
    loadedSongCount = 0;
    // The real number of songs is known only once the pack files have been read, hence a fixed
    // guess for each pack.
    allSongCount = static_cast<int32_t>(self->packs.size()) * kSongsPerPackEstimate;
    // A copy, because the loop suspends in its body and a change to `packs` in the meantime would
    // invalidate the iteration.
    const auto names = self->packs;
    for (const auto& name : names) {
        co_yield LoadPack(self, std::string(SongContent::kPackFolder) + "/" + name + ".json", true);
        co_yield nullptr;
    }
    // Set before the notifications, so that a listener that asks already finds the library ready.
    // It is set even when some or all packs were left out.
    self->IsInit = true;
    if (auto* splash = LoadingManager::Instance.Get()) splash->LoadingEnding();
    if (OnLoadingEnding) OnLoadingEnding();
    ReadBadges(self);
}

namespace {

// Carries the reason out of the element callback to ReadBadges, which catches it.
struct UnfitBadges : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The badges of a list read from the store. The text is checked whole first; a list entry that
// is not an object is passed over, a member of the wrong type spoils the whole list.
void ParseBadges(engine::JsonValue& list, std::vector<SongBadge>& out) {
    using engine::JsonValue;
    const bool isArray = list.ForEachElement([&](JsonValue& entry) {
        if (entry.type() != JsonValue::Type::Object) return;
        SongBadge badge;
        // The pointers refer to the badge of this one call, so the table has to be built anew for
        // each entry.
        const std::pair<const char*, std::string*> members[] = {
            {"songId", &badge.songId}, {"colorHex", &badge.colorHex}, {"i2Key", &badge.i2Key}};
        for (const auto& [name, member] : members) {
            auto value = entry.Find(name);
            // A member that is absent is skipped and keeps the badge's default; only one that is
            // present with another type throws.
            if (value && value->Read(*member) != JsonValue::Fit::Ok)
                throw UnfitBadges(std::string("\"") + name + "\" is not a string");
        }
        out.push_back(std::move(badge));
    });
    if (!isArray) throw UnfitBadges("not an array");
}

}  // namespace

// All or nothing: if the third badge has a number as its "songId", the two already added are
// removed again. With nothing stored, the default text "[]" reads as an empty list without an
// error.
void SongSaveDataManager::ReadBadges(SongSaveDataManager* self) {
    const std::string text = EntityToPrefs::PrefsProvider::GetString(kBadgeKey, "[]");
    self->songBadge.clear();
    std::string why;
    bool read = false;
    try {
        read = engine::JsonReader::ReadChecked(
            text, [&](engine::JsonValue& list) { ParseBadges(list, self->songBadge); }, &why);
    } catch (const UnfitBadges& error) {
        why = error.what();
    }
    if (!read) {
        engine::Log::Error(std::string("Song badges under ") + kBadgeKey +
                           " cannot be read: " + why);
        // ParseBadges appends straight to the member, so a failure midway leaves entries that have
        // to be dropped.
        self->songBadge.clear();
    }
}

// The file name is taken by value because the coroutine still needs it after suspending, when the
// caller's string may be gone. The pack is published only at the very end, so GetPackData never
// returns one that is still loading.
engine::Block SongSaveDataManager::LoadPack(SongSaveDataManager* self, std::string packFile,
                                            bool isBuiltIn) {
    auto text = SongContent::FetchText(packFile, isBuiltIn);
    co_yield nullptr;
    if (!text) {
        engine::Log::Error("Pack file " + packFile + " is missing; the pack is left out");
        co_return;
    }
    auto pack = std::make_shared<RuntimePackData>();
    std::string why;
    if (!SongFileReader::ReadPack(*text, *pack, &why)) {
        engine::Log::Error("Pack file " + packFile + " is malformed (" + why +
                           "); the pack is left out");
        co_return;
    }
    // Sees only finished packs. This is enough while packs load one after another, and the first
    // file with an id wins; two packs loading at once could both pass.
    if (self->GetPackData(pack->id)) {
        engine::Log::Error("Pack file " + packFile + " repeats the pack id " + pack->id +
                           "; the pack is left out");
        co_return;
    }
    self->Inject(*pack);
    // Comes after the file has been read, so that stored values land on top of the file's values
    // and not the other way round.
    EntityToPrefs::PrefsMapper::Load(*pack);
    pack->SetIsBuiltIn(isBuiltIn);
    // The copied pointers keep the groups and the iteration valid while the loop is suspended and
    // songs are being added to the pack.
    const auto groups = pack->songDatas;
    for (const auto& group : groups) {
        for (const auto& path : group->songs)
            co_yield LoadSong(self, pack.get(), path, isBuiltIn, group->type);
    }
    // Runs once every song has been tried, whether it loaded or not, and before the pack can be
    // found by id.
    pack->LoadPackComplete();
    self->packDatas.push_back(pack);
}

// `pack` is not yet in packDatas; it stays alive because the waiting LoadPack holds the shared
// pointer. A song that fails returns early, leaving the pack and the counter untouched.
engine::Block SongSaveDataManager::LoadSong(SongSaveDataManager* self, RuntimePackData* pack,
                                            std::string songFile, bool isBuiltIn,
                                            SongPackType type) {
    auto text = SongContent::FetchText(songFile, isBuiltIn);
    co_yield nullptr;
    if (!text) {
        engine::Log::Error("Song file " + songFile + " is missing; the song is left out");
        co_return;
    }
    auto song = std::make_shared<RuntimeSongData>();
    std::string why;
    if (!SongFileReader::ReadSong(*text, *song, &why)) {
        engine::Log::Error("Song file " + songFile + " is malformed (" + why +
                           "); the song is left out");
        co_return;
    }
    self->Inject(*song);
    EntityToPrefs::PrefsMapper::Load(*song);
    song->SetIsBuiltIn(isBuiltIn);
    song->SetParentPack(pack, type);
    // The group is given a raw pointer while songDatas holds the owning one, so a song must not be
    // removed from songDatas while its pack is in use.
    pack->AddSongToGroup(type, song.get());
    // From here GetSongData finds the song, although GetPackData does not find its pack until the
    // remaining songs are done.
    self->songDatas.push_back(song);
    ++loadedSongCount;
}

// Returns null for an unknown id and also for a pack whose loading has not finished.
RuntimePackData* SongSaveDataManager::GetPackData(const std::string& id) const {
    for (const auto& pack : packDatas) {
        if (pack->id == id) return pack.get();
    }
    return nullptr;
}

bool SongSaveDataManager::IsPackHighlight(const RuntimePackData& pack) const {
    for (const auto& id : highlightPacks) {
        if (id == pack.id) return true;
    }
    return false;
}

// Song ids are not checked for repeats on loading, so when two songs share one, the song loaded
// first is returned.
RuntimeSongData* SongSaveDataManager::GetSongData(const std::string& id) const {
    for (const auto& song : songDatas) {
        if (song->id == id) return song.get();
    }
    return nullptr;
}

// The licence is part of the match, so an unlicensed song does not end the search and a later one
// with the same id can still be found.
RuntimeSongData* SongSaveDataManager::GetLuckyDrawSongData(const std::string& id) const {
    for (const auto& song : songDatas) {
        if (song->id == id && song->isLicenseValid) return song.get();
    }
    return nullptr;
}

// Draws a random licensed song of the type that is not yet available to the player, or null when
// there is none.
RuntimeSongData* SongSaveDataManager::GetOnNotOwnedSongData(SongPackType type) const {
    std::vector<RuntimeSongData*> matching;
    for (const auto& song : songDatas) {
        if (song->songPackType != type || song->IsSongAvailableOnList() || !song->isLicenseValid)
            continue;
        // Compared as a number because the enumeration has no member for 2, a pack without an
        // unlock step of its own. Songs without a parent pack stay in the draw.
        if (song->runtimeParantPack &&
            static_cast<int32_t>(song->runtimeParantPack->unlockMethod) == 2)
            continue;
        matching.push_back(song.get());
    }
    if (matching.empty()) return nullptr;
    // Shuffled first, so that the entry the draw cannot reach is not tied to loading order. With
    // three songs the index is 0 or 1, and with two it is 0, so there the shuffle alone decides.
    QuillbeamGames::RandomUtility::Shuffle(matching);
    // The draw never reaches the last entry; with one song it is 0.
    const int upper = std::max(1, static_cast<int>(matching.size()) - 1);
    return matching[static_cast<size_t>(engine::Random::Range(0, upper))];
}

bool SongSaveDataManager::IsAnySongNew() const {
    for (const auto& song : songDatas) {
        if (song->IsNew()) return true;
    }
    return false;
}

bool SongSaveDataManager::IsAnySongNew_ButCurrentPack() const {
    const std::string current = songListStatus ? songListStatus->currentPackId : std::string();
    for (const auto& song : songDatas) {
        // Only songs of the current pack are passed over; a song without a parent pack still
        // counts.
        if (song->runtimeParantPack && song->runtimeParantPack->id == current) continue;
        if (song->IsNew()) return true;
    }
    return false;
}

// Gives null when there is no status, when the current pack is not loaded or lacks the group, and
// when the progress has run through the group.
RuntimeSongData* SongSaveDataManager::GetBattleSong() const {
    if (!songListStatus) return nullptr;
    auto* pack = GetPackData(songListStatus->currentPackId);
    if (!pack) return nullptr;
    auto* group = pack->GetGroup(songListStatus->currentSongPackType);
    if (!group) return nullptr;
    const auto [progress, count] = pack->GetBattleProgress(group->type);
    // Progress serves as an index, so it has to be below the count: with 5 songs, 4 is the last
    // one to play and 5 means that none is left. The access below relies on the count not
    // exceeding the group's list.
    if (progress < 0 || progress >= count) return nullptr;
    return group->songDatas[static_cast<size_t>(progress)];
}

const char* SongSaveDataManager::GetSongTypeTerm(SongPackType type) {
    switch (type) {
        case SongPackType::B:
            return GameTerms::kNormal;
        case SongPackType::C:
            return GameTerms::kHard;
        // Covers A and also Last, so a song made from the player's own music is shown as easy.
        default:
            return GameTerms::kEasy;
    }
}

std::string SongSaveDataManager::GetSongTypeDisplayName(SongPackType type) {
    const char* term = GetSongTypeTerm(type);
    return SongTerms::Get(term, term);
}

namespace {

// The table's entry for a difficulty, or `fallback` when the table has none.
template <class T>
const T& Entry(const std::vector<T>& table, SongPackType type, const T& fallback) {
    // A negative value turns into a huge index, so this one comparison covers both ends. With
    // three entries, Last (3) gets the fallback. The result is a reference, so the fallback has to
    // outlive the call.
    const auto index = static_cast<size_t>(type);
    return index < table.size() ? table[index] : fallback;
}

// These live for the whole program because the sprite getters return references to the fallback.
const std::string kNoSprite;
const QuillbeamGames::Gradient::ColorPair kWhitePair{engine::Color::White(),
                                                     engine::Color::White()};

}  // namespace

// The reference points into the table, so a caller that keeps the id past a reload of the tables
// should copy it.
const std::string& SongSaveDataManager::GetPackTapeCoverBySongPackType(SongPackType type) const {
    return Entry(tapeColorView, type, kNoSprite);
}

const std::string& SongSaveDataManager::GetPackTypeRollSprite(SongPackType type) const {
    return Entry(tapeRollColorView, type, kNoSprite);
}

const std::string& SongSaveDataManager::GetPackTypeBGSprite(SongPackType type) const {
    return Entry(hardTypeBGSprite, type, kNoSprite);
}

QuillbeamGames::Gradient::ColorPair SongSaveDataManager::GetPackTypeColorPair(
    SongPackType type) const {
    return Entry(hardTypeGradientColor, type, kWhitePair);
}

QuillbeamGames::Gradient::ColorPair SongSaveDataManager::GetSongListPackTypeGradientColor(
    SongPackType type) const {
    return Entry(songListPackTypeGradientColor, type, kWhitePair);
}

QuillbeamGames::Gradient::ColorPair SongSaveDataManager::GetPreviewSongListPackTypeGradientColor(
    SongPackType type) const {
    return Entry(songListPackTypeGradientColorPreviewSong, type, kWhitePair);
}

engine::Color SongSaveDataManager::GetPackTypeTextColor(SongPackType type) const {
    const auto index = static_cast<size_t>(type);
    return index < hardTypeTextColor.size() ? hardTypeTextColor[index] : engine::Color::White();
}

// Built on GetPackTypeTextColor, so a type without an entry gives the hex text of white.
std::string SongSaveDataManager::GetPackTypeTextColorHex(SongPackType type) const {
    return engine::ColorUtility::ToHex6(GetPackTypeTextColor(type));
}

// The pointer leads into songBadge and dangles once ReadBadges refills the list, so it should not
// be kept.
const SongBadge* SongSaveDataManager::GetSongBadge(const std::string& id) const {
    for (const auto& badge : songBadge) {
        if (badge.songId == id) return &badge;
    }
    return nullptr;
}

// Looks only in the cache and starts no load; null means that LoadImage has not stored this path.
// The shared pointer keeps the texture alive even if a later load replaces the entry.
std::shared_ptr<engine::EngineObject> SongSaveDataManager::GetTexture2D(
    const std::string& relativePath) const {
    auto it = cachedTexture.find(relativePath);
    return it == cachedTexture.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AudioClip> SongSaveDataManager::GetAudioClip(
    const std::string& relativePath) const {
    auto it = cachedAudioClip.find(relativePath);
    return it == cachedAudioClip.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Routine> SongSaveDataManager::LoadImage(const std::string& relativePath,
                                                                bool isBuiltIn, float loadingTime,
                                                                bool overrideIfExsit,
                                                                std::function<void()> OnComplete) {
    return StartOnHost(LoadImageRunner(this, relativePath, isBuiltIn, loadingTime, overrideIfExsit,
                                       std::move(OnComplete)));
}

std::shared_ptr<engine::Routine> SongSaveDataManager::LoadAudio(const std::string& relativePath,
                                                                bool isBuiltIn, float loadingTime,
                                                                bool overrideIfExsit,
                                                                std::function<void()> OnComplete) {
    return StartOnHost(LoadAudioRunner(this, relativePath, isBuiltIn, loadingTime, overrideIfExsit,
                                       std::move(OnComplete)));
}

// Fetches even when the path is already cached; `overrideIfExsit` decides only whether the new
// texture replaces the old one. `loadingTime` keeps a quick load from finishing at once.
engine::Block SongSaveDataManager::LoadImageRunner(SongSaveDataManager* self,
                                                   std::string relativePath, bool isBuiltIn,
                                                   float loadingTime, bool overrideIfExsit,
                                                   std::function<void()> OnComplete) {
    const float start = Now();
    auto texture = SongContent::FetchTexture(relativePath, isBuiltIn);
    co_yield nullptr;
    // A failed download leaves the cache as it was, so a later request tries again.
    if (texture) {
        auto it = self->cachedTexture.find(relativePath);
        if (it == self->cachedTexture.end())
            self->cachedTexture.emplace(relativePath, texture);
        else if (overrideIfExsit)
            it->second = texture;
    }
    // The wait is the full `loadingTime`, not the remainder: with 1 second asked for and 0.2 spent
    // fetching, completion comes after about 1.2 seconds.
    if (Now() - start < loadingTime) co_yield Yielders::GetSecondsWait(loadingTime);
    // Called after a failed fetch as well, so the callback has to look in the cache to learn
    // whether there is a texture.
    if (OnComplete) OnComplete();
}

// Works like LoadImageRunner but under the loading overlay, and it stores the clip only after the
// wait, so GetAudioClip does not see a new clip earlier.
engine::Block SongSaveDataManager::LoadAudioRunner(SongSaveDataManager* self,
                                                   std::string relativePath, bool isBuiltIn,
                                                   float loadingTime, bool overrideIfExsit,
                                                   std::function<void()> OnComplete) {
    OverlayLeave leave;
    if (ShowOverlayPage) {
        // Set before the suspension, so that a routine stopped while the overlay is still opening
        // leaves it all the same.
        leave.shown = true;
        co_yield ShowOverlayPage(kLoadingOverlay);
    }
    // Taken after the overlay has opened, so the opening does not count towards `loadingTime`.
    const float start = Now();
    auto clip = SongContent::FetchAudio(relativePath, isBuiltIn);
    co_yield nullptr;
    if (Now() - start < loadingTime) co_yield Yielders::GetSecondsWait(loadingTime);
    if (clip) {
        auto it = self->cachedAudioClip.find(relativePath);
        if (it == self->cachedAudioClip.end())
            self->cachedAudioClip.emplace(relativePath, clip);
        else if (overrideIfExsit)
            it->second = clip;
    }
    // Runs while the overlay is still up, since `leave` is destroyed only when the coroutine ends.
    if (OnComplete) OnComplete();
}

}  // namespace Game

/*
 * Fills the recycling list with the library's songs in an order chosen by the selected tab.
 * ShowTab starts from one mixed order of all songs, filters and sorts a copy, wraps it into items
 * and passes them to DoUpdateData, which weaves in special cells before the base list receives
 * them. The mixed order is built once, after the library is initialised, and then kept, so each
 * tab works from the same starting order. Tab changes arrive through a listener that lives from
 * Awake to OnDestroy.
 */
#include "game/screens/UI_SongListFull.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

namespace {

// Packs that pack files mark with unlock method 2 (no unlock step of their own).
bool IsMethodTwo(const RuntimePackData* pack) {
    // A null pack counts as not method two, so songs without a pack fall in with the other packs.
    return pack && static_cast<int32_t>(pack->unlockMethod) == 2;
}

int Difficulty(const RuntimeSongData* song) {
    return static_cast<int>(song->songPackType);
}

// Returns a reference, so a song without a pack needs a static empty string that outlives the
// call.
const std::string& PackId(const RuntimeSongData* song) {
    static const std::string none;
    return song->runtimeParantPack ? song->runtimeParantPack->id : none;
}

// One rotation over sorted pack ids: each id once, then all again.
class PackRotation {
  public:
    // Sorting makes the rotation independent of the order in which the library lists its packs.
    explicit PackRotation(std::vector<std::string> ids) : m_ids(std::move(ids)) {
        std::sort(m_ids.begin(), m_ids.end());
    }
    // The next id; the empty text when the rotation has no ids.
    std::string Next() {
        if (m_ids.empty()) return {};
        // The pool is refilled once it has run out: the ids "b" and "a" come out as a, b, a, b.
        if (m_pool.empty()) m_pool.assign(m_ids.begin(), m_ids.end());
        std::string id = m_pool.front();
        m_pool.pop_front();
        return id;
    }

  private:
    std::vector<std::string> m_ids;
    std::deque<std::string> m_pool;
};

// Keeps the songs' relative order, which the stable sorts in ShowTab then use for ties.
template <class Keep>
std::vector<RuntimeSongData*> Filtered(const std::vector<RuntimeSongData*>& songs, Keep keep) {
    std::vector<RuntimeSongData*> kept;
    std::copy_if(songs.begin(), songs.end(), std::back_inserter(kept), keep);
    return kept;
}

}  // namespace

void UI_SongListFull::Awake() {
    RecyclingScrollView::Awake();
    // View data names the cell template by its place: the child "Cell".
    if (!cellTemplate()) SetCellTemplate(gameObject()->Find(kCellTemplateName));
    // The page's element calls the hooks of its own object's components; the list sits below.
    auto* element = GetComponentInParent<ViewSystem::ViewElement>();
    // An element on this same object already calls these hooks, so registering there too would run
    // them twice.
    if (element && element->gameObject() != gameObject()) element->RegisterLifeCycleObject(this);
    if (!tabControl.Get()) {
        // The tab bar sits elsewhere on the list's page.
        auto* root = element ? element->gameObject() : gameObject();
        tabControl.Reset(root->GetComponentInChildren<UI_TabControl>(true));
    }
    if (auto* tabs = tabControl.Get()) {
        engine::Handle<UI_SongListFull> self(this);
        // The listener reads the selected index from the bar when the event fires, and the handle
        // makes it do nothing after the list has gone.
        m_tabListener = tabs->OnTabChange.AddListener([self] {
            auto* me = self.Get();
            auto* bar = me ? me->tabControl.Get() : nullptr;
            if (bar) me->ShowTab(bar->currentSelectedToggleIndex);
        });
    }
}

void UI_SongListFull::OnDestroy() {
    if (auto* tabs = tabControl.Get(); tabs && m_tabListener)
        tabs->OnTabChange.RemoveListener(m_tabListener);
    // Zero stands for no listener, which the check above uses to skip the removal.
    m_tabListener = 0;
    RecyclingScrollView::OnDestroy();
}

SongSaveDataManager* UI_SongListFull::Library() {
    if (!songDataManager) {
        auto* app = ApplicationController::Instance;
        songDataManager = app ? app->GetAssetLifeCycle<SongSaveDataManager>() : nullptr;
    }
    return songDataManager;
}

AudioController* UI_SongListFull::Audio() {
    if (!audioController) {
        auto* app = ApplicationController::Instance;
        audioController = app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
    }
    return audioController;
}

void UI_SongListFull::OnStartShow() {
    Relayout();
    // Despite its name, the flag is false until the first show and true from then on, so the
    // first-time setup runs once while Relayout runs on each show.
    if (!isFirstTime) {
        isFirstTime = true;
        InitializeFirstTime();
    }
}

void UI_SongListFull::OnBeforeLeave() {
    if (auto* audio = Audio()) audio->StopMusic();
}

// Passes the items on as they are; special cells are added only by DoUpdateData.
void UI_SongListFull::UpdateData(std::vector<SongItemFullItem> items) {
    UpdateContents(std::move(items));
}

const std::vector<SongItemType>& UI_SongListFull::SongItemTypeSetting() const {
    // The preference is read on each call, so a change takes effect at the next DoUpdateData.
    // Without a store or a stored value, the TV-first order applies.
    auto store = engine::PreferenceStore::Default();
    const bool adFirst = store && store->GetInt(kNativeAdOrTVPackKey, 0) != 0;
    return adFirst ? SongItemTypeSettingAdFirst : SongItemTypeSettingTVFirst;
}

void UI_SongListFull::DoUpdateData(std::vector<SongItemFullItem> items) {
    // An empty result still shows one cell, the feedback look.
    if (items.empty()) items.push_back({SongItemType::Feedback, nullptr});
    const auto& kinds = SongItemTypeSetting();
    if (items.size() > kMostWithoutSpecialCells && !kinds.empty()) {
        // The list grows as cells go in, so the walk reaches past the songs' own length.
        for (size_t i = 0; i < items.size(); ++i) {
            // Each multiple of the interval receives a special cell, and the item there moves one
            // place down. With an interval of 4, ten songs get cells at 0, 4, 8 and 12, for
            // fourteen items in all. The interval must be at least 2: zero cannot divide, and with
            // 1 the list would grow as fast as the walk.
            if (i % sp_item_interval != 0) continue;
            // The kinds are used in turn and start over when they run out: with three kinds, the
            // fourth special cell has the first kind again.
            const auto kind = kinds[(i / sp_item_interval) % kinds.size()];
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), {kind, nullptr});
        }
    }
    UpdateContents(std::move(items));
}

void UI_SongListFull::UpdateSelection(int index) {
    // Choosing the index that is already selected skips the redraw.
    if (index == context().SelectedIndex) return;
    context().SelectedIndex = index;
    Refresh();
}

float UI_SongListFull::GetAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Upper:
            return 0.0f;
        case Alignment::Lower:
            return 1.0f;
        default:
            return 0.5f;
    }
}

void UI_SongListFull::ScrollTo(int index, float duration, engine::EaseFunction easing,
                               Alignment alignment) {
    UpdateSelection(index);
    RecyclingListView::ScrollTo(index, duration, std::move(easing), GetAlignment(alignment));
}

void UI_SongListFull::JumpTo(int index, Alignment alignment) {
    UpdateSelection(index);
    RecyclingListView::JumpTo(index, GetAlignment(alignment));
}

void UI_SongListFull::OnCellClicked(std::function<void(int)> callback) {
    // Replaces the callback set before; there is one at a time.
    context().OnCellClicked = std::move(callback);
}

const std::vector<RuntimeSongData*>& UI_SongListFull::GetMixedDefaultList() {
    static const std::vector<RuntimeSongData*> notReady;
    if (m_mixedBuilt) return _mixedDefaultList;
    auto* library = Library();
    // Before the library is initialised an empty list is returned and nothing is cached, so a
    // later call can still build the real one.
    if (!library || !library->IsInit) return notReady;

    std::vector<RuntimeSongData*> remaining;
    for (const auto& song : library->songDatas)
        if (song) remaining.push_back(song.get());
    std::vector<std::string> methodTwoIds, otherIds;
    for (const auto& pack : library->packDatas) {
        if (pack) (IsMethodTwo(pack.get()) ? methodTwoIds : otherIds).push_back(pack->id);
    }
    PackRotation methodTwo(std::move(methodTwoIds)), other(std::move(otherIds));
    std::set<std::string> pickedTitles;

    _mixedDefaultList.clear();
    // Each pass moves exactly one song from remaining to the result, so the loop ends with every
    // song placed once.
    for (int slot = 0; !remaining.empty(); ++slot) {
        const int difficulty = slot % 3;
        // Slots 4, 9, 14 and so on prefer method-two packs, while difficulty cycles through 0, 1,
        // 2. Slot 4 therefore looks for difficulty 1 in a method-two pack.
        const bool methodTwoSlot = slot % 5 == 4;
        // Only the rotation that is asked moves on, so the other one keeps its place for its next
        // slot.
        const std::string target = methodTwoSlot ? methodTwo.Next() : other.Next();
        size_t best = 0;
        // Starting below zero lets even a song that scores 0 be picked, so best is a real choice
        // in each pass.
        int bestScore = -1;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const RuntimeSongData* song = remaining[i];
            // The weights 8, 4, 2 and 1 make a strict ranking: unused title, difficulty, pack
            // method, then target pack. Each weight exceeds the sum of those below it, so a song
            // with a new title and nothing else scores 8 and beats a repeated title that matches
            // everything else with 7.
            int score = pickedTitles.count(song->title) ? 0 : 8;
            if (Difficulty(song) == difficulty) score += 4;
            if (IsMethodTwo(song->runtimeParantPack) == methodTwoSlot) score += 2;
            // An empty target gives no point; without this check, songs that have no pack would
            // match it.
            if (!target.empty() && PackId(song) == target) score += 1;
            if (score > bestScore) {  // equal scores keep the earlier song
                bestScore = score;
                best = i;
            }
        }
        RuntimeSongData* picked = remaining[best];
        pickedTitles.insert(picked->title);
        // Erasing in place keeps the remaining songs in library order, which the rule for equal
        // scores depends on.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
        _mixedDefaultList.push_back(picked);
    }
    // A separate flag, rather than a test for an empty list, lets an empty library count as built
    // too.
    m_mixedBuilt = true;
    return _mixedDefaultList;
}

std::vector<SongItemFullItem> UI_SongListFull::Entries(const std::vector<RuntimeSongData*>& songs) {
    std::vector<SongItemFullItem> items;
    items.reserve(songs.size());
    for (auto* song : songs) items.push_back({SongItemType::Song, song});
    return items;
}

void UI_SongListFull::GenerateDefaultItems() {
    ShowTab(0);
}

void UI_SongListFull::ShowTab(int tab) {
    // An index outside 0 to 5 leaves the current content untouched.
    if (tab < 0 || tab > 5) return;
    const auto& mixed = GetMixedDefaultList();
    auto available = [](const RuntimeSongData* s) { return s->IsSongAvailableOnList(); };
    auto licensed = [](const RuntimeSongData* s) { return s->isLicenseValid; };
    std::vector<RuntimeSongData*> songs;
    // Every order below is a stable sort by its keys in turn: later keys only break ties.
    switch (tab) {
        case 0:
            songs = Filtered(mixed, licensed);
            // Available songs come first, and both groups keep their mixed order.
            std::stable_sort(songs.begin(), songs.end(),
                             [&](auto* a, auto* b) { return available(a) && !available(b); });
            break;
        case 1:
            songs = Filtered(mixed, available);
            // New songs go behind the others here.
            std::stable_sort(songs.begin(), songs.end(),
                             [](auto* a, auto* b) { return !a->IsNew() && b->IsNew(); });
            break;
        case 2:
            // Songs that are licensed but not yet available, left in mixed order.
            songs = Filtered(mixed, [&](auto* s) { return licensed(s) && !available(s); });
            break;
        case 3:
            songs = Filtered(
                mixed, [&](auto* s) { return licensed(s) && IsMethodTwo(s->runtimeParantPack); });
            // Available songs lead; within each group the higher difficulty comes first, then the
            // greater pack id.
            std::stable_sort(songs.begin(), songs.end(), [&](auto* a, auto* b) {
                if (available(a) != available(b)) return available(a);
                if (Difficulty(a) != Difficulty(b)) return Difficulty(a) > Difficulty(b);
                return PackId(a) > PackId(b);
            });
            break;
        case 4:
            songs = Filtered(mixed, available);
            // The hardest songs come first, and among equals the faster bpm.
            std::stable_sort(songs.begin(), songs.end(), [](auto* a, auto* b) {
                if (Difficulty(a) != Difficulty(b)) return Difficulty(a) > Difficulty(b);
                return a->bpm > b->bpm;
            });
            break;
        case 5:
            songs = Filtered(mixed, available);
            // Packs run from the greatest id down, but inside a pack the index and then the
            // difficulty run upwards, so versions at the same index sit together from low to high.
            std::stable_sort(songs.begin(), songs.end(), [](auto* a, auto* b) {
                if (PackId(a) != PackId(b)) return PackId(a) > PackId(b);
                if (a->indexInPack() != b->indexInPack())
                    return a->indexInPack() < b->indexInPack();
                return Difficulty(a) < Difficulty(b);
            });
            break;
    }
    // When no song passes the filter, or the library is not ready, the list passed on is empty and
    // DoUpdateData turns it into the feedback cell.
    DoUpdateData(Entries(songs));
}

}  // namespace Game

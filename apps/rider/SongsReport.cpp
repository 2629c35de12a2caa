/*
 * Drives the lobby to the wanted list by showing a page or tapping a tab, steps frames so that the
 * list can fill, then prints what its live rows or items hold. Run picks one of three printers,
 * and these share the line builders EntryLine and PackLine. Lists go to stdout and complaints to
 * stderr. The exit code is 0 for a printed list, 1 when a list or tab cannot be reached on the
 * screen, and 2 when the library has no such pack or difficulty.
 */
#include "SongsReport.h"

#include <cmath>
#include <cstdio>

#include "DifficultyLetter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/PageNames.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongList.h"
#include "game/screens/UI_SongListFull.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"

namespace rider {

using Game::SongItemType;
using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::UIPlayerInput;

namespace {

// Labels for home list entries that are not songs; a kind without a case of its own falls back to
// "(song)".
const char* KindName(SongItemType kind) {
    switch (kind) {
        case SongItemType::Feedback:
            return "(feedback)";
        case SongItemType::TVMan:
            return "(tv)";
        case SongItemType::VIP:
            return "(vip)";
        default:
            return "(song)";
    }
}

// Null until the application controller exists, which PackList treats like an unknown pack.
Game::SongSaveDataManager* Library() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<Game::SongSaveDataManager>() : nullptr;
}

}  // namespace

SongsReport::SongsReport(engine::Engine& engine, Request request)
    : m_engine(engine), m_request(std::move(request)) {}

// Game time moves only through these steps: 30 frames are half a second.
void SongsReport::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.Step(1.0f / 60.0f);
}

std::string SongsReport::EntryLine(int position, Game::RuntimeSongData* song) {
    char head[16];
    // The widest int takes 11 characters, so with two spaces and the terminator 14 of the 16 bytes
    // are used.
    std::snprintf(head, sizeof head, "%3d  ", position);
    std::string line = head;
    // A row without a song still gets its numbered line: position 3 prints "  3  ?".
    if (!song) return line + "?";
    auto& s = *song;
    line += s.id + " \"" + s.title + "\"  " +
            (s.runtimeParantPack ? s.runtimeParantPack->id : std::string("-")) + "  " +
            DifficultyLetter(s.songPackType) + "  ";
    line += s.IsSongAvailableOnList()
                ? std::string("available")
                : "locked (" + std::to_string(s.UnlockRequireCoin()) + " coins)";
    // The score is rounded up before it is printed: 98999.2 shows as 99000.
    line += "  best " + std::to_string(static_cast<int>(std::ceil(s.Score())));
    if (s.isFullCombo) line += " full-combo";
    // The mark uses the same rounding as the printed figure, so the two agree: 99999.5 prints as
    // 100000 and is full, exactly 99999 is not.
    if (std::ceil(s.Score()) > 99999.0f) line += " full-score";
    if (s.IsNew()) line += " new";
    return line;
}

// The pack list wins over a named pack, and a named pack over the home list's tab.
int SongsReport::Run() {
    if (m_request.packs) return Packs();
    return m_request.pack.empty() ? HomeList() : PackList();
}

std::string SongsReport::PackLine(int position, const Game::RuntimePackData& pack) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d  ", position);
    std::string line = head + pack.id + "  score " + std::to_string(pack.GetTotalScore());
    for (auto type : {Game::SongPackType::A, Game::SongPackType::B, Game::SongPackType::C}) {
        // A difficulty the pack lacks is left out of the line instead of being shown as 0/0.
        if (!pack.GetGroup(type)) continue;
        const auto [passed, songs] = pack.GetBattleProgress(type);
        line += std::string("  ") + DifficultyLetter(type) + " " + std::to_string(passed) + "/" +
                std::to_string(songs);
    }
    return line;
}

int SongsReport::Packs() {
    auto* controller = ViewSystem::ViewController::Instance.Get();
    if (controller) controller->ShowOverlayViewPage(Game::PageNames::kPackList);
    StepFrames(30);
    auto* list = Game::UI_PackSelectList::Instance();
    auto* root = list ? list->root.Get() : nullptr;
    // The list object can exist while its page is hidden, so being active in the hierarchy is
    // checked as well.
    if (!root || !root->gameObject()->activeInHierarchy()) {
        std::fprintf(stderr, "rider songs: the pack list is not shown\n");
        return 1;
    }
    // The entries in the order the list shows them: its live rows under the content.
    std::vector<Game::RuntimePackData*> packs;
    // Inactive children and those without pack data are skipped, and the printed positions count
    // only the kept rows: with the second of three children inactive, the third is printed as 1.
    for (int i = 0; i < root->childCount(); ++i) {
        auto* object = root->GetChild(i)->gameObject();
        auto* item = object->activeSelf() ? object->GetComponent<Game::UI_PackItem>() : nullptr;
        if (item && item->data) packs.push_back(item->data);
    }
    std::printf("rider: pack list: %zu packs\n", packs.size());
    for (size_t i = 0; i < packs.size(); ++i)
        std::printf("%s\n", PackLine(static_cast<int>(i), *packs[i]).c_str());
    return 0;
}

int SongsReport::HomeList() {
    auto* listObject =
        UIPlayerInput::Find(Game::PageNames::kSongListFull, Game::PageNames::kSongListFull, "List");
    auto* list = listObject ? listObject->GetComponent<Game::UI_SongListFull>() : nullptr;
    if (!list) {
        std::fprintf(stderr, "rider songs: the home page's list is not shown\n");
        return 1;
    }
    // No tap is made when the wanted tab is already selected.
    if (auto* tabs = list->tabControl.Get();
        tabs && m_request.tab != tabs->currentSelectedToggleIndex) {
        // The tab is chosen as a player would: a tap on it.
        auto* tab = m_request.tab < static_cast<int>(tabs->toggles.size())
                        ? tabs->toggles[static_cast<size_t>(m_request.tab)].Get()
                        : nullptr;
        // Covers both refusals with one text: a tab number past the end of the bar, and a tab that
        // exists but cannot be pressed now. Empty means go on.
        const std::string why = tab ? UIPlayerInput::WhyNotPressable(*tab->gameObject())
                                    : std::string("the tab bar has no such tab");
        if (!why.empty()) {
            std::fprintf(stderr, "rider songs: tab %d cannot be pressed: %s\n", m_request.tab,
                         why.c_str());
            return 1;
        }
        UIPlayerInput hands(m_engine);
        hands.TapAt(*tab->gameObject());
        while (hands.Busy()) StepFrames(1);
        // Two more frames pass after the finger has finished, before the items are read for the
        // new tab.
        StepFrames(2);
    }
    const auto& items = list->items();
    std::printf("rider: home list, tab %d: %zu entries\n", m_request.tab, items.size());
    // Entries that are not songs take a position too, so the number is the index in the list's
    // items, the same index SongPicker reports for a home row.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.songItemType == SongItemType::Song) {
            std::printf("%s\n", EntryLine(static_cast<int>(i), item.songData).c_str());
        } else {
            std::printf("%3zu  %s\n", i, KindName(item.songItemType));
        }
    }
    return 0;
}

// The pack and its difficulty are checked in the library before anything is selected or opened, so
// a refused request leaves the lobby's selection unchanged.
int SongsReport::PackList() {
    auto* library = Library();
    auto* pack = library ? library->GetPackData(m_request.pack) : nullptr;
    if (!pack) {
        std::fprintf(stderr, "rider songs: no pack has the id '%s'\n", m_request.pack.c_str());
        return 2;
    }
    const auto type = m_request.difficulty.value_or(Game::SongPackType::A);
    if (!pack->GetGroup(type)) {
        std::fprintf(stderr, "rider songs: the pack '%s' has no songs of difficulty %s\n",
                     m_request.pack.c_str(), DifficultyLetter(type));
        return 2;
    }
    // The selection must be in place before the page opens, since the page is given no pack or
    // difficulty of its own. `library` cannot be null here: a pack was found through it.
    library->songListStatus->SetCurrentcurrentPackId(m_request.pack);
    library->songListStatus->SetCurrentSongPackType(type);
    auto* controller = ViewSystem::ViewController::Instance.Get();
    if (controller) controller->ShowOverlayViewPage(Game::PageNames::kSongListOverlay);
    StepFrames(30);
    auto* overlay =
        UIPlayerInput::Find(Game::PageNames::kSongListOverlay, Game::PageNames::kSongListOverlay);
    auto* songList = overlay ? overlay->GetComponent<Game::UI_SongList>() : nullptr;
    if (!songList) {
        std::fprintf(stderr, "rider songs: the pack song list is not shown\n");
        return 1;
    }
    std::printf("rider: pack %s, difficulty %s: %zu songs\n", m_request.pack.c_str(),
                DifficultyLetter(type), songList->currentItems.size());
    int position = 0;
    for (const auto& row : songList->currentItems) {
        // A row whose object is gone passes null on, so it prints as "?" and the later positions
        // do not shift.
        auto* item = row.Get();
        std::printf("%s\n", EntryLine(position++, item ? item->songData : nullptr).c_str());
    }
    return 0;
}

}  // namespace rider

/*
 * Drives the lobby by taps from the current page to a running battle stage. Play has Check work
 * out which stage the request names, keeps it in m_stage, and then opens the page, chooses the
 * pack and chooses the difficulty. That order matters, since the pack panel belongs to the battle
 * page and picking a pack may change the selected difficulty. Each of the three skips its tap when
 * the game already stands where it should; otherwise it taps, steps frames and reads the game's
 * state back, so a tap without effect ends as a failure with its reason in `why`.
 */
#include "BattlePicker.h"

#include "DifficultyLetter.h"
#include "PlayerTap.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/PageNames.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/RuntimeSongDataTypeDetail.h"
#include "game/songs/SongListStatus.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"

namespace rider {

using Game::PageNames;
using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::UIPlayerInput;

namespace {

// Steps advances the engine by this fixed time, so the frame limits below count game time, however
// long a frame takes to compute: 120 frames are 2 s and 300 are 5 s.
constexpr float kFrame = 1.0f / 60.0f;
// The start button's object below the battle page's bar item.
constexpr const char* kStartButton = "StartBattleBtn";
constexpr const char* kBarItem = "ProgressBar";
constexpr const char* kPanelItem = "PackInfo";

// Null while there is no application controller; Play reports that as a game that did not start.
Game::SongSaveDataManager* Library() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<Game::SongSaveDataManager>() : nullptr;
}

// Empty when there is no controller or no current page, so callers can compare the name without a
// null test.
std::string CurrentPage() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->currentViewPage ? c->currentViewPage->name : std::string();
}

// "A, B and C" from the words.
std::string Choices(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        // With three words, i = 1 adds ", " and i = 2 adds " and ", because 2 + 1 is the size. Two
        // words give "A and B", and a single word gets no separator.
        if (i) out += i + 1 == words.size() ? " and " : ", ";
        out += words[i];
    }
    return out.empty() ? std::string("none") : out;
}

// Depth first, the parent before its children: the starting object itself may match, and of two
// objects with the same name the first in child order is returned. A null start gives null, so a
// failed lookup can be passed straight in.
engine::GameObject* FindNamed(engine::Transform* under, const std::string& name) {
    if (!under) return nullptr;
    if (under->gameObject()->GetName() == name) return under->gameObject();
    for (int i = 0; i < under->childCount(); ++i)
        if (auto* found = FindNamed(under->GetChild(i), name)) return found;
    return nullptr;
}

// Looked up at each call, so no pointer to the panel is kept across frames in which the page may
// change.
Game::UI_PackInfo* BattlePanel() {
    auto* o = UIPlayerInput::Find(PageNames::kBattle, kPanelItem);
    return o ? o->GetComponent<Game::UI_PackInfo>() : nullptr;
}

}  // namespace

BattlePicker::BattlePicker(engine::Engine& engine, Request request,
                           std::function<void(const std::string&)> say,
                           std::function<void()> sayPages)
    : m_engine(engine),
      m_request(std::move(request)),
      m_say(std::move(say)),
      m_sayPages(std::move(sayPages)) {}

// Tests in a fixed order: unknown pack, locked pack, no songs of the difficulty, all stages
// passed. The first that applies fills `why`. The returned stage holds plain pointers obtained
// from the library and owns nothing.
std::optional<BattlePicker::Stage> BattlePicker::Check(const Request& request,
                                                       const Game::SongSaveDataManager& library,
                                                       std::string& why) {
    const auto* status = library.songListStatus.get();
    // A requested pack wins over the selected one. With neither, the id stays empty and goes
    // through the same lookup.
    const std::string id = !request.pack.empty() ? request.pack
                           : status              ? status->currentPackId
                                                 : std::string();
    // Only for the wording of a refusal: the packs that pass the same two tests as the wanted pack
    // must pass below.
    std::vector<std::string> listed;
    for (const auto& p : library.GetPackDatas())
        if (p && p->IsUnlock() && p->isLicenseValid) listed.push_back(p->id);
    Game::RuntimePackData* pack = library.GetPackData(id);
    if (!pack) {
        why = "no pack has the id '" + id + "'; the pack list holds " + Choices(listed);
        return std::nullopt;
    }
    if (!pack->IsUnlock() || !pack->isLicenseValid) {
        why = "the pack '" + id +
              "' is locked: its licence is not valid, so the pack list does not show it; the "
              "pack list holds " +
              Choices(listed);
        return std::nullopt;
    }
    // Also only for a refusal's text: the letters of the groups this pack has.
    std::vector<std::string> types;
    for (auto t : {Game::SongPackType::A, Game::SongPackType::B, Game::SongPackType::C})
        if (pack->GetGroup(t)) types.push_back(DifficultyLetter(t));
    // Without --difficulty: the selected one, which the pack list's entry keeps (A when the
    // pack lacks it).
    Game::SongPackType type =
        request.difficulty.value_or(status ? status->currentSongPackType : Game::SongPackType::A);
    // Only a selection taken over from the game falls back to A. A difficulty that was asked for
    // stays as it is, so a pack without it is refused below instead of another group being played.
    if (!request.difficulty && !pack->GetGroup(type)) type = Game::SongPackType::A;
    Game::RuntimeSongDataTypeDetail* group = pack->GetGroup(type);
    if (!group || group->songDatas.empty()) {
        why = "the pack '" + id + "' has no songs of difficulty " + DifficultyLetter(type) +
              "; it has " + Choices(types);
        return std::nullopt;
    }
    // `progress` counts the passed stages, which makes it the 0-based index of the next one: with
    // 3 of 5 passed the index is 3, shown to the user as stage 4. With 5 of 5 nothing is left to
    // start.
    const auto [progress, count] = pack->GetBattleProgress(type);
    if (progress >= count) {
        why = "every stage of " + id + " " + DifficultyLetter(type) + " is passed";
        return std::nullopt;
    }
    Stage stage;
    stage.pack = pack;
    stage.type = type;
    // A negative progress means the first stage here; used as it is, the cast below would turn it
    // into a huge index.
    stage.index = progress < 0 ? 0 : progress;
    stage.count = count;
    stage.song = group->songDatas[static_cast<size_t>(stage.index)];
    return stage;
}

void BattlePicker::Steps(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.Step(kFrame);
}

bool BattlePicker::Press(engine::GameObject* object, const std::string& what, std::string& why,
                         const std::string& detail) {
    // Page changes that happened before this press are printed first, which keeps the output in
    // the order of events.
    m_sayPages();
    // `object` may be null, as callers pass the result of their lookups on without a test. The
    // "pressed" line is said only after the tap succeeded.
    if (!PlayerTap(m_engine, object, what, why)) return false;
    m_say("rider: pressed " + what + detail);
    return true;
}

bool BattlePicker::OpenBattlePage(std::string& why) {
    auto* controller = ViewSystem::ViewController::Instance.Get();
    if (!controller) {
        why = "the game has no pages";
        return false;
    }
    if (CurrentPage() != PageNames::kBattle) {
        auto* bar = controller->GetInjectionInstance<Game::UI_NavigationBar>();
        auto* button = bar ? bar->GetItemTransformByIndex(
                                 Game::UI_NavigationBar::GetIndexWithPageName(PageNames::kBattle))
                           : nullptr;
        if (!Press(button ? button->gameObject() : nullptr, "the navigation bar's Battle button",
                   why))
            return false;
    }
    // The page change takes the navigation bar's move; at most 3 s.
    for (int frame = 0; frame < 180; ++frame) {
        // Tested before each step, so a page that is already open and at rest costs no frame. The
        // name alone is not enough: while the transition still runs, the next press would meet a
        // moving page.
        if (CurrentPage() == PageNames::kBattle && !controller->IsPageTransition()) return true;
        Steps(1);
    }
    why = "the navigation bar's Battle button did not open the page \"Battle\" (the page is \"" +
          CurrentPage() + "\")";
    return false;
}

bool BattlePicker::ChoosePack(std::string& why) {
    auto* library = Library();
    auto* status = library ? library->songListStatus.get() : nullptr;
    // Ids are compared here, since the selection is kept as an id; the list's entries below are
    // matched by their pack pointer.
    if (!status || status->currentPackId == m_stage.pack->id) return true;
    auto* panel = BattlePanel();
    if (!panel) {
        why = "the page \"Battle\" shows no pack panel (\"PackInfo\")";
        return false;
    }
    auto* open = panel->packSelectButton.Get();
    if (!Press(open ? open->gameObject() : nullptr, "the pack panel's pack-list button", why))
        return false;
    auto* controller = ViewSystem::ViewController::Instance.Get();
    // The list comes in with its entries; at most 2 s.
    Game::UI_PackItem* entry = nullptr;
    for (int frame = 0; frame < 120 && !entry; ++frame) {
        Steps(1);
        auto* list = Game::UI_PackSelectList::Instance();
        auto* root = list ? list->root.Get() : nullptr;
        // The list's object or its root may not exist in the first frames after the press. Such a
        // frame is passed over and still counts towards the limit.
        if (!root || controller->IsPageTransition()) continue;
        for (int i = 0; i < root->childCount() && !entry; ++i) {
            auto* object = root->GetChild(i)->gameObject();
            auto* item =
                object->activeInHierarchy() ? object->GetComponent<Game::UI_PackItem>() : nullptr;
            // An entry is taken only when it shows the wanted pack and nothing stands in the way
            // of pressing it; an empty string from WhyNotPressable means no obstacle. Otherwise
            // the search goes on in the next frame.
            if (item && item->data == m_stage.pack && item->button.Get() &&
                UIPlayerInput::WhyNotPressable(*item->button->gameObject()).empty())
                entry = item;
        }
    }
    const std::string what = "the pack list's entry " + m_stage.pack->id;
    if (!entry) {
        why = what + " was not shown to press";
        return false;
    }
    if (!Press(entry->button->gameObject(), what, why)) return false;
    for (int frame = 0; frame < 120 && controller->IsOverPageLive(PageNames::kPackList, true);
         ++frame)
        Steps(1);
    // The wait above also ends when its 120 frames run out, so the selection itself decides
    // whether the press worked.
    if (status->currentPackId != m_stage.pack->id) {
        why = what + " did not select the pack (the selection is " + status->currentPackId + ")";
        return false;
    }
    return true;
}

bool BattlePicker::ChooseDifficulty(std::string& why) {
    auto* library = Library();
    auto* status = library ? library->songListStatus.get() : nullptr;
    // Read after ChoosePack has run, so a difficulty changed by the pack's entry is noticed and
    // set right here.
    if (!status || status->currentSongPackType == m_stage.type) return true;
    auto* panel = BattlePanel();
    auto* tabs = panel ? panel->typeTab.Get() : nullptr;
    // The enum's value serves as the position in the tab row, so the toggles must stand in the
    // order of SongPackType. A value past the end gives a null tab.
    const auto index = static_cast<size_t>(m_stage.type);
    auto* tab = tabs && index < tabs->toggles.size() ? tabs->toggles[index].Get() : nullptr;
    const std::string what =
        std::string("the pack panel's difficulty tab ") + DifficultyLetter(m_stage.type);
    if (!Press(tab ? tab->gameObject() : nullptr, what, why)) return false;
    // The selection is read back only after the tap has had two frames to take effect.
    Steps(2);
    if (status->currentSongPackType != m_stage.type) {
        why = what + " did not select the difficulty (the selection is " +
              DifficultyLetter(status->currentSongPackType) + ")";
        return false;
    }
    return true;
}

bool BattlePicker::Play(std::string& why, bool& usage) {
    usage = false;
    auto* app = ApplicationController::Instance;
    auto* library = Library();
    if (!app || !library) {
        why = "the game did not start";
        return false;
    }
    auto stage = Check(m_request, *library, why);
    if (!stage) {
        // Only a refusal by Check counts as the request's fault. The later failures leave `usage`
        // false, because the request was found playable by then.
        usage = true;
        return false;
    }
    // Set before the three steps below, which read their target from m_stage.
    m_stage = *stage;
    if (!OpenBattlePage(why) || !ChoosePack(why) || !ChooseDifficulty(why)) return false;
    // The bar redraws for the selection; its button starts the group's next stage.
    Steps(2);
    // Asks which song the start button would begin and compares it with the planned one before
    // pressing, so a bar that stands at another stage ends in a message and not in the wrong run.
    if (Game::UI_ProgressBar::StartableSong(*library) != m_stage.song) {
        why = "the battle bar's start button would not start stage " +
              std::to_string(m_stage.index + 1) + " of " + m_stage.pack->id + " " +
              DifficultyLetter(m_stage.type);
        return false;
    }
    auto* bar = UIPlayerInput::Find(PageNames::kBattle, kBarItem);
    // The button is searched for below the bar's item, so an object of the same name elsewhere on
    // the page cannot be taken for it. A missing bar and a missing button give the same message.
    auto* start = FindNamed(bar ? bar->transform() : nullptr, kStartButton);
    if (!start) {
        why = std::string("the page \"Battle\" has no start button (\"") + kBarItem +
              "\" holding \"" + kStartButton + "\")";
        return false;
    }
    if (!Press(start, "the battle bar's start button", why,
               ": stage " + std::to_string(m_stage.index + 1) + " of " +
                   std::to_string(m_stage.count) + " of " + m_stage.pack->id + " " +
                   DifficultyLetter(m_stage.type)))
        return false;
    // Stops at the first frame in which the run is on, so no further frames of the run pass here.
    for (int frame = 0; frame < 300 && !app->IsInGame(); ++frame) Steps(1);
    if (!app->IsInGame()) {
        why = "the battle bar's start button started no run";
        return false;
    }
    return true;
}

}  // namespace rider

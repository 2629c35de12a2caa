/*
 * Finds the on-screen row of a song, picks the one button on it that fits the song's lock state,
 * and taps it with a simulated finger while stepping the engine. An available song is looked up in
 * the home list first and in its pack's list second; a locked one goes straight to the pack's
 * list. Rows are matched by the address of the song object, so the caller must pass the library's
 * own instance, not a copy. Fingers already on the screen are lifted before the tap and put back
 * on the paths that follow.
 */
#include "SongPicker.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/GameScene.h"
#include "game/PageNames.h"
#include "game/currency/Currency.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongItem_Full.h"
#include "game/screens/UI_SongList.h"
#include "game/screens/UI_SongListFull.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"

namespace rider {

using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::UIPlayerInput;

namespace {

// The waits below are counted in these frames: 40 of them are two thirds of a second, 300 are 5 s
// of game time.
constexpr float kFrame = 1.0f / 60.0f;

// Reads as 0 when the run data, the currency system or the coin currency is absent, so a message
// can always print a number.
int Balance() {
    auto* run = Game::GameScene::RunData();
    auto* coins = run && run->currencySystem
                      ? run->currencySystem->GetCurrency(Game::Currency::Type::Coin)
                      : nullptr;
    return coins ? coins->amount : 0;
}

// The row showing `song` in the home list, scrolled into the middle of the view.
Game::UI_SongItem* HomeRow(engine::Engine& engine, Game::RuntimeSongData& song, int& index) {
    // On success `index` is the song's place among all items of the list, entries without a song
    // included. Null tells the caller to try the pack's list.
    auto* o =
        UIPlayerInput::Find(Game::PageNames::kSongListFull, Game::PageNames::kSongListFull, "List");
    auto* list = o ? o->GetComponent<Game::UI_SongListFull>() : nullptr;
    if (!list) return nullptr;
    const auto& items = list->items();
    for (index = 0; index < static_cast<int>(items.size()); ++index)
        if (items[static_cast<size_t>(index)].songData == &song) break;
    // The loop leaves `index` at the item count when nothing matched; that must not reach JumpTo.
    if (index == static_cast<int>(items.size())) return nullptr;
    list->JumpTo(index, Game::UI_SongListFull::Alignment::Middle);
    // The cell is asked for only after two frames have passed since the jump; a cell that is still
    // missing or of another type gives null.
    for (int i = 0; i < 2; ++i) engine.Step(kFrame);
    auto* cell = dynamic_cast<Game::UI_SongItem_Full*>(list->CellForIndex(index));
    return cell ? cell->songItem.Get() : nullptr;
}

// The row showing `song` in its pack's song list, opened for the song's pack and difficulty.
Game::UI_SongItem* PackRow(engine::Engine& engine, Game::RuntimeSongData& song) {
    auto* controller = ViewSystem::ViewController::Instance.Get();
    auto* run = Game::GameScene::RunData();
    auto* library = run ? run->songsaveDataManager : nullptr;
    if (!controller || !library || !library->songListStatus || !song.runtimeParantPack)
        return nullptr;
    // Pack and difficulty are selected before the page is shown, and the rows are read only after
    // the frames below.
    library->songListStatus->SetCurrentcurrentPackId(song.runtimeParantPack->id);
    library->songListStatus->SetCurrentSongPackType(song.songPackType);
    controller->ShowOverlayViewPage(Game::PageNames::kSongListOverlay);
    for (int i = 0; i < 40; ++i) engine.Step(kFrame);
    auto* page =
        UIPlayerInput::Find(Game::PageNames::kSongListOverlay, Game::PageNames::kSongListOverlay);
    auto* list = page ? page->GetComponent<Game::UI_SongList>() : nullptr;
    if (!list) return nullptr;
    // A row whose object is gone, or that shows another song, is passed over.
    for (auto& row : list->currentItems)
        if (auto* r = row.Get(); r && r->songData == &song) return r;
    return nullptr;
}

}  // namespace

bool SongPicker::Play(Game::RuntimeSongData& song, std::string& why, bool& usage) {
    usage = false;
    auto* app = ApplicationController::Instance;
    if (!app) {
        why = "the game did not start";
        return false;
    }
    // Taken once, before any tap: a successful unlock may change the song's state, while the
    // button choice and the final message need the state at the start.
    const bool locked = !song.IsSongAvailableOnList();
    const std::string price = std::to_string(song.UnlockRequireCoin());
    // Refused before a page is opened or a finger moved, so the lobby stays as it was.
    if (locked && m_unlock == Unlock::None) {
        usage = true;
        why = "the song '" + song.id + "' is locked: it unlocks for " + price + " coins (balance " +
              std::to_string(Balance()) +
              "), by an ad or in battle; --unlock coins|ad presses its unlock button";
        return false;
    }
    int index = -1;
    Game::UI_SongItem* row = locked ? nullptr : HomeRow(m_engine, song, index);
    // Cleared when the home list has no row, so no text from an earlier call remains.
    m_where = row ? "the home list's row " + std::to_string(index) : "";
    if (!row) {
        row = PackRow(m_engine, song);
        m_where = "the song list of " +
                  (song.runtimeParantPack ? song.runtimeParantPack->id : std::string("?"));
    }
    if (!row) {
        why = "no song list shows '" + song.id + "'";
        return false;
    }
    // The same three cases choose the button here and its name below; both must be changed
    // together.
    engine::Button* button = !locked                     ? row->playBtn.Get()
                             : m_unlock == Unlock::Coins ? row->unlockCoinBtn.Get()
                                                         : row->unlockBtn.Get();
    const char* name = !locked                     ? "play"
                       : m_unlock == Unlock::Coins ? "unlock by coins"
                                                   : "unlock by an ad";
    if (!button) {
        why = std::string("the row of '") + song.id + "' has no " + name + " button";
        return false;
    }
    // A finger held on the screen (the autoplay player's) leaves it for the tap and comes back.
    UIPlayerInput hands(m_engine);
    // From here on each return has to put the lifted fingers back.
    hands.LiftOtherFingers();
    while (hands.Busy()) m_engine.Step(kFrame);
    // An empty text means the button can be pressed; otherwise it holds the reason, which is
    // passed on in `why`.
    const std::string blocked = UIPlayerInput::WhyNotPressable(*button->gameObject());
    if (!blocked.empty()) {
        hands.PutBackLiftedFingers();
        why = std::string("the ") + name + " button of '" + song.id +
              "' cannot be pressed: " + blocked;
        return false;
    }
    // Read before the tap, so the message for a failed coin unlock shows what the player had when
    // pressing.
    const int before = Balance();
    hands.TapAt(*button->gameObject());
    m_where = std::string(name) + " in " + m_where;
    // An ad takes a second and more; the run starts once the unlock is through.
    for (int frame = 0; frame < 300 && !app->IsInGame(); ++frame) m_engine.Step(kFrame);
    // The held fingers come back once the run is there: their touch is the run's first.
    hands.PutBackLiftedFingers();
    while (hands.Busy()) m_engine.Step(kFrame);
    if (app->IsInGame()) return true;
    // A locked song that starts no run counts as a refusal; for an available one `usage` stays
    // false, which marks a failure of the game.
    usage = locked;
    if (locked && m_unlock == Unlock::Coins) {
        why = "the song '" + song.id + "' unlocks for " + price + " coins: the balance is " +
              std::to_string(before) + ", nothing was charged";
    } else if (locked) {
        why = "the ad for '" + song.id + "' gave no reward: the song stays locked";
    } else {
        why = "the play button of '" + song.id + "' started no run";
    }
    return false;
}

}  // namespace rider

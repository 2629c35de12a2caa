/*
 * Gives one recycled list cell the look that its current item asks for. UpdateContent stores the
 * item, then RefreshView reads the stored copy and switches the cell's child objects on or off by
 * item type. A coin change runs the same RefreshView, so it redraws from the item stored last. For
 * a song, the data is handed on to the nested row, which draws itself.
 */
#include "game/screens/UI_SongItem_Full.h"

#include "engine/GameObject.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_SongItem.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

void UI_SongItem_Full::Awake() {
    ScrollRectCell::Awake();
    auto* root = gameObject();
    FindPart(root, "SongItem", songItem);
    FindPart(root, "Feedback", feedbackItem);
    FindPart(root, "TV", tvItem);
    FindPart(root, "VIP", vipItem);
    FindPart(root, "VIP/Purchased", vipItem_Purchased);
    FindPart(root, "VIP/Promote", vipItem_Promote);
    // A coin system set before the cell wakes is kept; otherwise the application controller
    // supplies it, and with neither the cell works without redrawing on coin changes.
    if (!currencySystem) {
        auto* app = ApplicationController::Instance;
        currencySystem = app ? app->GetAssetLifeCycle<CurrencySystem>() : nullptr;
    }
    // The coin system outlives the pages; the handle makes a change after this cell has gone
    // do nothing.
    if (currencySystem) {
        engine::Handle<UI_SongItem_Full> self(this);
        currencySystem->OnCurrencyChange.Add([self] {
            if (auto* me = self.Get()) me->RefreshView();
        });
    }
}

void UI_SongItem_Full::UpdateContent(const SongItemFullItem& item) {
    // The item must be stored first, because RefreshView takes no argument and reads itemData.
    itemData = item;
    RefreshView();
}

void UI_SongItem_Full::Show(engine::GameObject* part, bool shown) {
    // Comparing with activeSelf first means that redrawing a cell already in the right look causes
    // no SetActive calls.
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void UI_SongItem_Full::ShowRow(bool shown) {
    if (auto* row = songItem.Get()) Show(row->gameObject(), shown);
}

void UI_SongItem_Full::ShowFeedback() {
    ShowRow(false);
    Show(vipItem.Get(), false);
    Show(tvItem.Get(), false);
    Show(feedbackItem.Get(), true);
}

void UI_SongItem_Full::RefreshView() {
    switch (itemData.songItemType) {
        case SongItemType::Song:
            Show(feedbackItem.Get(), false);
            Show(vipItem.Get(), false);
            Show(tvItem.Get(), false);
            ShowRow(true);
            if (auto* row = songItem.Get()) {
                // The row draws from its own songData, so the song has to be set before its
                // RefreshView; a reused cell would otherwise redraw the previous song.
                row->songData = itemData.songData;
                row->RefreshView();
            }
            break;
        case SongItemType::Feedback:
        case SongItemType::TVMan:
            ShowFeedback();
            break;
        case SongItemType::VIP:
            ShowRow(false);
            Show(tvItem.Get(), false);
            Show(feedbackItem.Get(), false);
            Show(vipItem.Get(), true);
            Show(vipItem_Purchased.Get(), true);
            Show(vipItem_Promote.Get(), false);
            break;
    }
}

}  // namespace Game

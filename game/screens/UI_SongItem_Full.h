#pragma once
#include "engine/Handle.h"
#include "engine/ui/ScrollRectCell.h"
#include "game/screens/SongItemFullItem.h"

namespace engine {
class GameObject;
}

namespace Game {

class CurrencySystem;
class UI_SongItem;

// A cell of the home list: a song row, or one of the special looks (the feedback cell, which
// also stands for the TV cell, and the VIP cell in its owned look). Its parts are found by name
// when it wakes ("SongItem" with the row, "Feedback", "TV", "VIP" with "Purchased" and
// "Promote"). Main thread only.
class UI_SongItem_Full : public engine::ScrollRectCell<SongItemFullItem, SongScrollContext> {
  public:
    engine::Handle<UI_SongItem> songItem;
    engine::Handle<engine::GameObject> feedbackItem, tvItem, vipItem, vipItem_Purchased,
        vipItem_Promote;
    // The coin system (the application controller's when not set): a Song cell redraws its
    // price whenever coins change.
    CurrencySystem* currencySystem = nullptr;
    SongItemFullItem itemData;

    void Awake() override;
    void UpdateContent(const SongItemFullItem& item) override;
    void RefreshView();
    void ShowFeedback();

  private:
    static void Show(engine::GameObject* part, bool shown);
    void ShowRow(bool shown);
};

}  // namespace Game

/*
 * Builds the text for the store's free daily gifts by asking the store singleton for its list and
 * each gift for its state. The list is read only after the notify check has run, because that call
 * makes the store look for its gifts.
 */
#include "GiftsReport.h"

#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"

namespace rider {

std::vector<std::string> GiftsReport::Lines() {
    auto* store = Game::UI_StoreScrollView::Instance();
    if (!store) return {"no store"};
    // The store's gifts are found when it wakes, or at the first question before that.
    (void)store->GetIsNeedNotify();
    std::vector<std::string> lines;
    for (auto& handle : store->freeDaily) {
        auto* gift = handle.Get();
        // A handle whose gift is gone is skipped, so there can be fewer lines than handles.
        if (!gift) continue;
        std::string line =
            "gift " + gift->id + ": " + std::to_string(gift->rewardAmount) + " coins, ";
        if (gift->CheckIsAvailable()) {
            line += "claimable";
        } else {
            // Only the first ten characters, the date part, are kept.
            line += "claimed " + gift->LastClaimLocalDate().ToString().substr(0, 10) + " (local)";
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty()) lines.push_back("no daily gifts");
    return lines;
}

}  // namespace rider

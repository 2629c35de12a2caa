/*
 * Puts the current page, the navigation captions and the coin balance into one line, read from the
 * live view controller and the run's currency system. Parts that cannot be read are marked, as
 * "(no page)" or "?", and do not stop the line from being built.
 */
#include "LobbyReport.h"

#include "engine/ui/Graphic.h"
#include "game/currency/Currency.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_NavBtn.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewController.h"

namespace rider {

std::string LobbyReport::Line(const Game::MainGamePlayData& run) {
    auto* controller = ViewSystem::ViewController::Instance.Get();
    std::string line = "rider: lobby ";
    line += controller && controller->currentViewPage ? controller->currentViewPage->name
                                                      : std::string("(no page)");
    // A bar that exists but is hidden is left out, since the player cannot see it.
    auto* bar = controller ? controller->GetInjectionInstance<Game::UI_NavigationBar>() : nullptr;
    if (bar && bar->gameObject()->activeInHierarchy()) {
        line += ":";
        for (size_t i = 0; i < bar->NavBtns.size(); ++i) {
            auto* button = bar->NavBtns[i].Get();
            auto* caption = button ? button->Text.Get() : nullptr;
            const std::string text = caption ? caption->text() : std::string("?");
            line += i == 0 ? " " : " | ";
            // currentIndex refers to positions in NavBtns, so a button without a caption still
            // takes up its place: with index 1 and a missing caption the entry reads "[?]".
            line += static_cast<int>(i) == bar->currentIndex ? "[" + text + "]" : text;
        }
    }
    const Game::Currency* coins =
        run.currencySystem ? run.currencySystem->GetCurrency(Game::Currency::Type::Coin) : nullptr;
    line += ", coins " + (coins ? std::to_string(coins->amount) : std::string("?"));
    return line;
}

}  // namespace rider

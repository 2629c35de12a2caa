/*
 * Formats one progress line for a run in play. Each shown value starts as the run's own number and
 * is replaced by what the matching widget on the "Play" page displays, so a missing widget costs
 * only its own value. Time and combo come straight from the run.
 */
#include "HudReport.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_Heart.h"
#include "viewsystem/UIPlayerInput.h"

namespace rider {

std::string HudReport::ProgressLine(const Game::MainGamePlayData& run) {
    std::string score = std::to_string(run.GetScore());
    float progress = run.GetLevelNoteProgress();
    int hearts = run.heartCount;
    if (auto* page = ViewSystem::UIPlayerInput::Find("Play", "Play")) {
        auto* label = page->Find("Score");
        if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
            score = text->text();
        auto* bar = page->Find("Timeline");
        if (auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr)
            progress = slider->value();
        auto* row = page->Find("Hearts");
        if (auto* shown = row ? row->GetComponent<Game::UI_Heart>() : nullptr)
            hearts = shown->ShownHearts();
    }
    char line[160];
    std::snprintf(line, sizeof line, "[%6.1f s] score %6s  combo %4d  progress %3d%%  hearts %d",
                  static_cast<double>(run.gameTimeCounter), score.c_str(), run.comboCount,
                  static_cast<int>(std::floor(progress * 100.0f)), hearts);
    return line;
}

}  // namespace rider

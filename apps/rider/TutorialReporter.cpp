#include "TutorialReporter.h"

#include "game/tutorial/TutorialManager.h"

namespace rider {

using Game::TutorialManager;

std::optional<std::string> TutorialReporter::Next(const TutorialManager* tutorial) {
    if (!tutorial) return std::nullopt;
    const std::string& description = tutorial->descriptionText();
    const std::string& mission = tutorial->missionText();
    if (description == m_description && mission == m_mission) return std::nullopt;
    m_description = description;
    m_mission = mission;
    if (description.empty() && mission.empty()) return std::nullopt;
    std::string line = "rider: tutorial: " + description;
    if (!mission.empty()) line += (description.empty() ? "" : " ") + mission;
    return line;
}

void TutorialReporter::MarkAllDone() {
    for (auto type : {TutorialManager::TutorialType::Normal, TutorialManager::TutorialType::Tap,
                      TutorialManager::TutorialType::Path}) {
        TutorialManager::MarkTutorialShowed(type);
    }
}

}  // namespace rider

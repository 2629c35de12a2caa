#include "TutorialReporter.h"

#include <cstdio>

#include "game/tutorial/TutorialManager.h"

namespace rider {

using Game::TutorialManager;

namespace {

// A long goal (the path lesson's 64 hits) is reported in eighths, not hit by hit: a counter
// change alone gives a line at its start, at its goal and at each eighth of the way.
bool WorthALine(const std::string& mission) {
    int count = 0, goal = 0;
    if (std::sscanf(mission.c_str(), "%d / %d", &count, &goal) != 2) return true;
    if (goal <= 10 || count <= 0 || count >= goal) return true;
    return count % (goal / 8) == 0;
}

}  // namespace

std::optional<std::string> TutorialReporter::Next(const TutorialManager* tutorial) {
    if (!tutorial) return std::nullopt;
    const std::string& description = tutorial->descriptionText();
    const std::string& mission = tutorial->missionText();
    if (description == m_description && mission == m_mission) return std::nullopt;
    const bool onlyTheCount = description == m_description;
    m_description = description;
    m_mission = mission;
    if (description.empty() && mission.empty()) return std::nullopt;
    if (onlyTheCount && !WorthALine(mission)) return std::nullopt;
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

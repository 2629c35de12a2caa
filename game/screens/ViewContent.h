#pragma once
#include <memory>
#include <string>

namespace engine {
class TypeRegistry;
}
namespace ViewSystem {
struct ViewSystemSaveData;
}

namespace Game {

// The game's pages as data, read from the content root: the element templates
// (Views/ElementTemplates.json, registered in the resources table under their ids) and the view
// data asset (Views/ViewData.json) whose pages name them. Either file missing, not JSON, or
// naming a component type the registry does not have, is logged with the page framework's
// prefix and gives no pages at all: the game then runs without screens. Main thread only.
class ViewContent {
  public:
    static constexpr const char* kTemplatesFile = "Views/ElementTemplates.json";
    static constexpr const char* kViewDataFile = "Views/ViewData.json";

    // The shipped pages, or nullptr (logged) when they cannot be used.
    static std::shared_ptr<ViewSystem::ViewSystemSaveData> Load(engine::TypeRegistry& registry);
    // The same from the two texts (the log lines name the shipped files).
    static std::shared_ptr<ViewSystem::ViewSystemSaveData> LoadTexts(
        const std::string& templatesText, const std::string& viewDataText,
        engine::TypeRegistry& registry);
};

}  // namespace Game

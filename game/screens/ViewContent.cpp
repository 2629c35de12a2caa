/*
 * Turns the two content texts into the view data the pages run on, stopping with a log line and
 * nullptr at the first step that fails. Load fetches the texts and passes them to LoadTexts, which
 * checks the component types of all templates, builds the templates and only then reads the view
 * data that refers to them. The type check changes nothing, so a set refused there leaves no
 * template built.
 */
#include "game/screens/ViewContent.h"

#include <nlohmann/json.hpp>

#include "engine/TypeRegistry.h"
#include "game/songs/SongContent.h"
#include "viewsystem/ElementTemplateReader.h"
#include "viewsystem/ViewSystemDataReader.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace Game {

using ViewSystem::ViewSystemLog;

namespace {

// The first component type of a template tree that the registry does not have, or "".
std::string UnknownType(const nlohmann::json& node, const engine::TypeRegistry& registry,
                        int depth) {
    // The root is searched at depth 1 and nodes below kMaxDepth are not searched; the limit also
    // bounds the recursion. An empty result means that no unknown type was found, not that the
    // node is well formed.
    if (!node.is_object() || depth > ViewSystem::ElementTemplateReader::kMaxDepth) return "";
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& c : *it) {
            // Entries without a string "type" are passed over, as this search reports only names
            // it can look up.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const auto name = c["type"].get<std::string>();
            if (!registry.FindByName(name)) return name;
        }
    }
    // A node's own components come before its children, depth first, and the first unknown name
    // ends the whole search.
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            auto name = UnknownType(child, registry, depth + 1);
            if (!name.empty()) return name;
        }
    }
    return "";
}

// Checks every template of the document before anything is built, so that a set naming code
// this build lacks is refused whole instead of giving pages with missing parts.
bool TemplatesUsable(const std::string& text, const engine::TypeRegistry& registry) {
    // With exceptions turned off, bad JSON gives a discarded value, which the next test turns into
    // a log line instead of a throw.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("templates") ||
        !document["templates"].is_array()) {
        ViewSystemLog::LogError(std::string("The element templates ") +
                                ViewContent::kTemplatesFile +
                                " are not a JSON object with a \"templates\" list; the game runs "
                                "without its pages.");
        return false;
    }
    for (const auto& entry : document["templates"]) {
        // An entry without a "template" counts as having no unknown type, so it does not refuse
        // the set here.
        const auto unknown = entry.is_object() && entry.contains("template")
                                 ? UnknownType(entry["template"], registry, 1)
                                 : std::string();
        if (!unknown.empty()) {
            ViewSystemLog::LogError(std::string("The element templates ") +
                                    ViewContent::kTemplatesFile + " name the type \"" + unknown +
                                    "\", which is not registered; the game runs without its "
                                    "pages.");
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<ViewSystem::ViewSystemSaveData> ViewContent::LoadTexts(
    const std::string& templatesText, const std::string& viewDataText,
    engine::TypeRegistry& registry) {
    // This must stay ahead of the build, which registers templates as it goes.
    if (!TemplatesUsable(templatesText, registry)) return nullptr;
    ViewSystem::ElementTemplateReader::RegisterViewSystemConverters();
    if (ViewSystem::ElementTemplateReader::BuildAllText(templatesText, registry) == 0) {
        ViewSystemLog::LogError(std::string("The element templates ") + kTemplatesFile +
                                " build no template; the game runs without its pages.");
        return nullptr;
    }
    auto data = ViewSystem::ViewSystemDataReader::ReadText(viewDataText);
    // Each link is tested before the next is followed; view data that parsed but has no live UI
    // root is refused too.
    if (!data || !data->globalSetting || !data->globalSetting->UIRoot.Get()) {
        ViewSystemLog::LogError(std::string("The view data ") + kViewDataFile +
                                " is not usable (not JSON, or without its UI root); the game "
                                "runs without its pages.");
        return nullptr;
    }
    return data;
}

std::shared_ptr<ViewSystem::ViewSystemSaveData> ViewContent::Load(engine::TypeRegistry& registry) {
    auto templates = SongContent::FetchText(kTemplatesFile, true);
    auto viewData = SongContent::FetchText(kViewDataFile, true);
    // Both texts are fetched before the test, so one log line covers either or both being absent.
    if (!templates || !viewData) {
        ViewSystemLog::LogError(std::string("The view content (") + kTemplatesFile + ", " +
                                kViewDataFile + ") is missing; the game runs without its pages.");
        return nullptr;
    }
    return LoadTexts(*templates, *viewData, registry);
}

}  // namespace Game

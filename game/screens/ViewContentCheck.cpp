/*
 * Compares the view data with the code that names its pages, handlers and terms, collecting
 * readable lines instead of stopping at the first problem. The binding and term checks both walk
 * one flat list of the items of pages and view states. TermsOf gathers the terms that MissingTerms
 * then looks up in a language table, so the two are meant to be run in that order. Nothing here
 * changes the view data.
 */
#include "game/screens/ViewContentCheck.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/LanguageTable.h"
#include "engine/localization/Localize.h"
#include "viewsystem/ViewSystemEventAttribute.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace Game {

using ViewSystem::ViewPage;
using ViewSystem::ViewPageItem;

namespace {

// Every item of the pages and view states, with the name of the page or state holding it.
std::vector<std::pair<std::string, const ViewPageItem*>> AllItems(
    const ViewSystem::ViewSystemSaveData& data) {
    // The pointers are borrowed from the view data, so the list must not outlive it. Empty page,
    // state and item slots are skipped, which lets callers use each pointer untested.
    std::vector<std::pair<std::string, const ViewPageItem*>> items;
    for (const auto& p : data.GetViewPageSaveDatas()) {
        if (!p.viewPage) continue;
        for (const auto& item : p.viewPage->viewPageItems)
            if (item) items.emplace_back("page \"" + p.viewPage->name + "\"", item.get());
    }
    for (const auto& s : data.GetViewStateSaveDatas()) {
        if (!s.viewState) continue;
        for (const auto& item : s.viewState->viewPageItems)
            if (item) items.emplace_back("view state \"" + s.viewState->name + "\"", item.get());
    }
    return items;
}

// The linear search keeps the terms in the order first met, which a set would lose; empty terms
// are dropped.
void AddOnce(std::vector<std::string>& list, const std::string& term) {
    if (!term.empty() && std::find(list.begin(), list.end(), term) == list.end())
        list.push_back(term);
}

void AddLabelTerms(const engine::GameObject* root, std::vector<std::string>& terms) {
    if (!root) return;
    for (const auto* label : root->GetComponentsInChildren<engine::Localize>(true))
        AddOnce(terms, label->Term());
}

}  // namespace

std::vector<std::string> ViewContentCheck::MissingPages(const ViewSystem::ViewSystemSaveData& data,
                                                        std::span<const char* const> fullPages,
                                                        std::span<const char* const> overlays) {
    // emplace keeps the first entry, so when two pages share a name the kind of the first one
    // counts.
    std::map<std::string, ViewPage::ViewPageType> kinds;
    for (const auto& p : data.GetViewPageSaveDatas())
        if (p.viewPage) kinds.emplace(p.viewPage->name, p.viewPage->viewPageType);
    std::vector<std::string> missing;
    // A name can fail in two ways. If "A" is asked for as a full page, the result is "A" when no
    // page has that name, and "A (an overlay page, not a full page)" when it exists as an overlay.
    auto check = [&](std::span<const char* const> names, ViewPage::ViewPageType kind) {
        for (const char* name : names) {
            auto it = kinds.find(name);
            if (it == kinds.end()) {
                missing.push_back(name);
            } else if (it->second != kind) {
                missing.push_back(std::string(name) +
                                  (kind == ViewPage::ViewPageType::FullPage
                                       ? " (an overlay page, not a full page)"
                                       : " (a full page, not an overlay page)"));
            }
        }
    };
    check(fullPages, ViewPage::ViewPageType::FullPage);
    check(overlays, ViewPage::ViewPageType::Overlay);
    return missing;
}

std::vector<std::string> ViewContentCheck::BrokenBindings(
    const ViewSystem::ViewSystemSaveData& data) {
    std::vector<std::string> broken;
    for (const auto& [holder, item] : AllItems(data)) {
        for (const auto& e : item->eventDatas) {
            const std::string where = " bound on " + holder + ", item \"" + item->displayName() +
                                      "\", at \"" + e.targetTransformPath + "\"";
            const std::string handler = e.scriptName + "." + e.methodName;
            const auto* type = ViewSystem::ViewSystemUtilitys::FindType(e.scriptName);
            // The handler side gives at most one line, since each test needs the one before it to
            // pass. There is no continue afterwards: the target side is checked as well, so one
            // binding with an unregistered class and a missing object gives two lines.
            if (!type) {
                broken.push_back("handler " + handler + where + ": no class \"" + e.scriptName +
                                 "\" is registered");
            } else if (const auto* method =
                           ViewSystem::ViewSystemUtilitys::FindEventHandler(*type, e.methodName);
                       !method) {
                broken.push_back("handler " + handler + where + ": " + e.scriptName +
                                 " has no handler \"" + e.methodName +
                                 "\" taking the clicked component");
            } else if (!method->GetAttribute<ViewSystem::ViewSystemEventAttribute>()) {
                broken.push_back("handler " + handler + where +
                                 ": the method is not marked as a view-system event handler");
            }
            auto* root = item->viewElementObject.Get();
            // An empty path means the template's root object itself. An item without a template
            // leaves the target null as well, and is reported as having no object at the path.
            auto* target =
                root && !e.targetTransformPath.empty() ? root->Find(e.targetTransformPath) : root;
            if (!target) {
                broken.push_back("handler " + handler + where + ": the template has no object \"" +
                                 e.targetTransformPath + "\"");
                // Without a target there is nothing to search for a component, and a second line
                // would only repeat the same cause.
                continue;
            }
            engine::Component* component = nullptr;
            // A lookup that throws is counted as a missing component, so that one bad type name
            // does not end the check of the remaining bindings.
            try {
                component =
                    ViewSystem::ViewSystemUtilitys::GetComponent(target, e.targetComponentType);
            } catch (const std::exception&) {
                component = nullptr;
            }
            if (!component)
                broken.push_back("handler " + handler + where + ": the object has no \"" +
                                 e.targetComponentType + "\" to bind");
        }
    }
    return broken;
}

std::vector<std::string> ViewContentCheck::TermsOf(const ViewSystem::ViewSystemSaveData& data,
                                                   std::span<const char* const> templateIds) {
    std::vector<std::string> terms;
    const auto* localize = engine::TypeRegistry::Global().Find<engine::Localize>();
    for (const auto& [holder, item] : AllItems(data)) {
        AddLabelTerms(item->viewElementObject.Get(), terms);
        for (const auto& o : item->overrideDatas) {
            const auto* type = ViewSystem::ViewSystemUtilitys::FindType(o.targetComponentType);
            // An override counts only if it sets "mTerm" on the localised label type or a class
            // derived from it. If that type is not registered, no override adds a term, while the
            // labels in the templates still do.
            if (type && localize && (type == localize || type->IsSubclassOf(*localize)) &&
                o.targetPropertyName == "mTerm")
                AddOnce(terms, o.Value.StringValue);
        }
    }
    // These templates come from the resources table, so they must be registered before this runs;
    // an id that loads nothing adds no terms. The loaded pointer lives until the end of the
    // statement, long enough for the walk over its labels.
    for (const char* id : templateIds)
        AddLabelTerms(engine::Resources::Load<engine::GameObject>(id).get(), terms);
    return terms;
}

std::vector<std::string> ViewContentCheck::MissingTerms(std::span<const std::string> terms,
                                                        const engine::LanguageTable& table) {
    std::vector<std::string> missing;
    for (const auto& term : terms) {
        // An empty text counts as missing, since the label would show nothing. A term listed twice
        // in the input is reported twice; the list from TermsOf has no repeats.
        auto text = table.Find(term);
        if (!text || text->empty()) missing.push_back(term);
    }
    return missing;
}

}  // namespace Game

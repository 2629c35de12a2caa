#include "viewsystem/View.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

namespace {
// The component named by type on the object (a name that denotes the scene object itself
// addresses no component here, as a control must be a component).
engine::Component* FindComponentByTypeName(engine::GameObject* go, const std::string& typeName) {
    if (!go) return nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        const auto* type = c->GetType();
        if (!type) continue;
        if (type->FullName() == typeName || type->Name() == typeName) return c.get();
    }
    return nullptr;
}
}  // namespace

engine::Selectable* ViewPage::firstSelected() const {
    if (!_firstSelectSetting || _firstSelectSetting->viewPageItemId.empty()) {
        for (auto& item : viewPageItems) {
            auto* element = item ? item->runtimeViewElement.Get() : nullptr;
            if (!element) continue;
            auto controls = element->GetSelectables();
            if (!controls.empty()) return controls.front();
        }
        return nullptr;
    }
    for (auto& item : viewPageItems) {
        if (!item || item->Id != _firstSelectSetting->viewPageItemId) continue;
        auto* element = item->runtimeViewElement.Get();
        if (!element) return nullptr;
        auto* go = element->gameObject();
        if (!_firstSelectSetting->targetTransformPath.empty()) go = go->Find(_firstSelectSetting->targetTransformPath);
        return dynamic_cast<engine::Selectable*>(FindComponentByTypeName(go, _firstSelectSetting->targetComponentType));
    }
    return nullptr;
}

const std::map<std::string, std::vector<ViewElementNavigationData>>& ViewPage::stateNavDict() {
    if (!_navigationDatasForViewStateDict) {
        std::map<std::string, std::vector<ViewElementNavigationData>> dict;
        m_stateNavOrder.clear();
        for (auto& record : navigationDatasForViewState) {
            auto [it, isNew] = dict.try_emplace(record.viewPageItemId);
            if (isNew) m_stateNavOrder.push_back(record.viewPageItemId);
            it->second.insert(it->second.end(), record.navigationDatas.begin(), record.navigationDatas.end());
        }
        _navigationDatasForViewStateDict = std::move(dict);
    }
    return *_navigationDatasForViewStateDict;
}

const std::vector<std::string>& ViewPage::stateNavOrder() {
    stateNavDict();
    return m_stateNavOrder;
}

}  // namespace ViewSystem

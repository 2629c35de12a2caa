/*
 * Works out which control of a page takes the first focus and groups the page's navigation records
 * by item. The focus lookup reads the items' live elements, so it finds nothing until those have
 * been assigned. The grouping fills a map and an order list in one pass and then keeps both.
 */
#include "viewsystem/View.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewRuntimeOverride.h"

namespace ViewSystem {

engine::Selectable* ViewPage::firstSelected() const {
    // Without a chosen item, the first control of the first live element that has any is taken.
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
        // Once the chosen item is found, a failure gives nullptr and does not fall back to another
        // item.
        if (!element) return nullptr;
        auto* o = element->runtimeOverride();
        if (!o) return nullptr;
        const auto& path = _firstSelectSetting->targetTransformPath;
        auto [key, target] = o->GetCachedComponent(o->GetTransform(path), path,
                                                   _firstSelectSetting->targetComponentType);
        return dynamic_cast<engine::Selectable*>(target);
    }
    return nullptr;
}

const std::map<std::string, std::vector<ViewElementNavigationData>>& ViewPage::stateNavDict() {
    if (!_navigationDatasForViewStateDict) {
        std::map<std::string, std::vector<ViewElementNavigationData>> dict;
        m_stateNavOrder.clear();
        for (auto& record : navigationDatasForViewState) {
            // Records for items A, B, A give the order A, B, and A's list holds the data of the
            // first record followed by that of the third.
            auto [it, isNew] = dict.try_emplace(record.viewPageItemId);
            if (isNew) m_stateNavOrder.push_back(record.viewPageItemId);
            it->second.insert(it->second.end(), record.navigationDatas.begin(),
                              record.navigationDatas.end());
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

#include "viewsystem/ViewSystemDataReader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/DataAsset.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

using nlohmann::json;

namespace {

void Bad(const std::string& key, const char* expected) {
    ViewSystemLog::LogWarning("View data: \"" + key + "\" is not " + expected + "; the default is used.");
}

// Each Field leaves `out` unchanged when the key is absent or null, or (with a warning) when
// its value has the wrong kind.
void Field(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_boolean()) out = it->get<bool>(); else Bad(key, "a boolean");
}
void Field(const json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_number_integer()) out = it->get<int>(); else Bad(key, "an integer");
}
void Field(const json& o, const char* key, float& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_number()) out = it->get<float>(); else Bad(key, "a number");
}
void Field(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>(); else Bad(key, "a text");
}
template <class E>
    requires std::is_enum_v<E>
void Field(const json& o, const char* key, E& out) {
    int n = static_cast<int>(out);
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_number_integer()) return Bad(key, "an integer");
    n = it->get<int>();
    out = static_cast<E>(n);
}
void Field(const json& o, const char* key, engine::Vector2& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    } else {
        Bad(key, "a 2D vector [x, y]");
    }
}
void Field(const json& o, const char* key, engine::Vector3& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    } else {
        Bad(key, "a 3D vector [x, y, z]");
    }
}
void Field(const json& o, const char* key, std::vector<std::string>& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_array()) return Bad(key, "a list of texts");
    for (auto& v : *it) {
        if (v.is_string()) out.push_back(v.get<std::string>()); else Bad(key, "a list of texts");
    }
}
template <class T>
void ReadRef(const json& o, const char* key, engine::Handle<T>& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_string()) return Bad(key, "a resource id");
    const std::string id = it->get<std::string>();
    auto object = engine::Resources::Load(id);
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed) {
        ViewSystemLog::LogWarning("View data: \"" + std::string(key) + "\" names the resource \"" + id +
                                  "\", which is missing or of another kind; the reference stays empty.");
        return;
    }
    out.Reset(typed);
}
// Calls `each` for every object of a list.
template <class F>
void ForEach(const json& o, const char* key, F each) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_array()) return Bad(key, "a list");
    for (auto& v : *it) {
        if (v.is_object()) each(v); else Bad(key, "a list of records");
    }
}
const json* Object(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        Bad(key, "a record");
        return nullptr;
    }
    return &*it;
}

void ReadComponentData(const json& o, ViewSystemComponentData& d) {
    Field(o, "targetTransformPath", d.targetTransformPath);
    Field(o, "targetComponentType", d.targetComponentType);
    Field(o, "targetPropertyName", d.targetPropertyName);
}

ViewElementNavigationData ReadNavigation(const json& o) {
    ViewElementNavigationData d;
    ReadComponentData(o, d);
    Field(o, "mode", d.mode);
    return d;
}

ViewElementTransform ReadPlacement(const json& o) {
    ViewElementTransform t;
    ReadRef(o, "parent", t.parent);
    Field(o, "parentPath", t.parentPath);
    if (auto* r = Object(o, "uiRectData")) t.uiRectData = ViewSystemDataReader::ReadRectData(*r);
    Field(o, "uiRectFlag", t.uiRectFlag);
    return t;
}

void ReadView(const json& o, View& v) {
    Field(o, "name", v.name);
    ForEach(o, "viewPageItems", [&](const json& item) { v.viewPageItems.push_back(ViewSystemDataReader::ReadPageItem(item)); });
}

ViewStateSaveData ReadStateRecord(const json& o) {
    ViewStateSaveData d;
    Field(o, "nodePosition", d.nodePosition);
    const json* s = Object(o, "viewState");
    d.viewState = s ? ViewSystemDataReader::ReadState(*s) : std::make_shared<ViewState>();
    return d;
}

ViewPageSaveData ReadPageRecord(const json& o) {
    ViewPageSaveData d;
    Field(o, "nodePosition", d.nodePosition);
    const json* p = Object(o, "viewPage");
    d.viewPage = p ? ViewSystemDataReader::ReadPage(*p) : std::make_shared<ViewPage>();
    return d;
}

std::shared_ptr<ViewSystemSaveData::ViewSystemBaseSetting> ReadSetting(const json& o) {
    auto s = std::make_shared<ViewSystemSaveData::ViewSystemBaseSetting>();
    Field(o, "UseNavigationSetting", s->UseNavigationSetting);
    Field(o, "ViewControllerObjectPath", s->ViewControllerObjectPath);
    Field(o, "UIPageTransformLayerName", s->UIPageTransformLayerName);
    ReadRef(o, "UIRoot", s->UIRoot);
    ReadRef(o, "UIRootScene", s->UIRootScene);
    if (auto* e = Object(o, "edgeValues")) s->edgeValues = ViewSystemDataReader::ReadEdgeValues(*e);
    Field(o, "flipPadding", s->flipPadding);
    Field(o, "_maxWaitingTime", s->_maxWaitingTime);
    Field(o, "minimumTimeInterval", s->minimumTimeInterval);
    Field(o, "builtInClickProtection", s->builtInClickProtection);
    Field(o, "userBreakPoints", s->userBreakPoints);
    return s;
}

}  // namespace

SafePadding::PerEdgeValues ViewSystemDataReader::ReadEdgeValues(const json& o) {
    SafePadding::PerEdgeValues v;
    Field(o, "left", v.left);
    Field(o, "bottom", v.bottom);
    Field(o, "top", v.top);
    Field(o, "right", v.right);
    Field(o, "influence", v.influence);
    Field(o, "influenceLeft", v.influenceLeft);
    Field(o, "influenceBottom", v.influenceBottom);
    Field(o, "influenceTop", v.influenceTop);
    Field(o, "influenceRight", v.influenceRight);
    return v;
}

ViewSystemUIRectData ViewSystemDataReader::ReadRectData(const json& o) {
    ViewSystemUIRectData d;
    Field(o, "localScale", d.localScale);
    Field(o, "localEulerAngles", d.localEulerAngles);
    Field(o, "anchoredPosition", d.anchoredPosition);
    Field(o, "pivot", d.pivot);
    Field(o, "sizeDelta", d.sizeDelta);
    Field(o, "anchorMin", d.anchorMin);
    Field(o, "anchorMax", d.anchorMax);
    return d;
}

std::shared_ptr<ViewPageItem> ViewSystemDataReader::ReadPageItem(const json& o) {
    auto item = std::make_shared<ViewPageItem>();
    std::string id;
    Field(o, "Id", id);
    if (!id.empty()) item->Id = id;
    Field(o, "name", item->name);
    ReadRef(o, "viewElementObject", item->viewElementObject);
    ForEach(o, "overrideDatas", [&](const json& v) {
        ViewElementPropertyOverrideData d;
        ReadComponentData(v, d);
        if (auto* value = Object(v, "Value")) {
            Field(*value, "IsShowRawContent", d.Value.IsShowRawContent);
            Field(*value, "s_Type", d.Value.s_Type);
            ReadRef(*value, "ObjectReferenceValue", d.Value.ObjectReferenceValue);
            Field(*value, "StringValue", d.Value.StringValue);
            Field(*value, "ModelReflectValue", d.Value.ModelReflectValue);
        }
        item->overrideDatas.push_back(std::move(d));
    });
    ForEach(o, "eventDatas", [&](const json& v) {
        ViewElementEventData d;
        ReadComponentData(v, d);
        Field(v, "scriptName", d.scriptName);
        Field(v, "methodName", d.methodName);
        item->eventDatas.push_back(std::move(d));
    });
    ReadRef(o, "parent", item->parent);
    Field(o, "parentPath", item->parentPath);
    if (auto* r = Object(o, "transformData")) item->transformData = ReadRectData(*r);
    Field(o, "transformFlag", item->transformFlag);
    if (auto* t = Object(o, "defaultTransformDatas")) item->defaultTransformDatas = ReadPlacement(*t);
    ForEach(o, "breakPointViewElementTransforms", [&](const json& v) {
        BreakPointViewElementTransform b;
        Field(v, "breakPointName", b.breakPointName);
        if (auto* t = Object(v, "transformData")) b.transformData = ReadPlacement(*t);
        item->breakPointViewElementTransforms.push_back(std::move(b));
    });
    Field(o, "TweenTime", item->TweenTime);
    Field(o, "easeType", item->easeType);
    Field(o, "delayIn", item->delayIn);
    Field(o, "delayOut", item->delayOut);
    ForEach(o, "navigationDatas", [&](const json& v) { item->navigationDatas.push_back(ReadNavigation(v)); });
    Field(o, "excludePlatform", item->excludePlatform);
    Field(o, "sortingOrder", item->sortingOrder);
    return item;
}

std::shared_ptr<ViewState> ViewSystemDataReader::ReadState(const json& o) {
    auto s = std::make_shared<ViewState>();
    ReadView(o, *s);
    Field(o, "targetFrameRate", s->targetFrameRate);
    return s;
}

std::shared_ptr<ViewPage> ViewSystemDataReader::ReadPage(const json& o) {
    auto p = std::make_shared<ViewPage>();
    ReadView(o, *p);
    Field(o, "customPageTransitionWaitTime", p->customPageTransitionWaitTime);
    Field(o, "viewState", p->viewState);
    Field(o, "viewPageType", p->viewPageType);
    Field(o, "viewPageTransitionTimingType", p->viewPageTransitionTimingType);
    Field(o, "canvasSortOrder", p->canvasSortOrder);
    Field(o, "ignoreAutoSorting", p->ignoreAutoSorting);
    if (auto* e = Object(o, "edgeValues")) p->edgeValues = ReadEdgeValues(*e);
    Field(o, "flipPadding", p->flipPadding);
    Field(o, "useGlobalSafePadding", p->useGlobalSafePadding);
    Field(o, "IsNavigation", p->IsNavigation);
    if (auto* f = Object(o, "_firstSelectSetting")) {
        ViewElementNavigationTarget t;
        ReadComponentData(*f, t);
        Field(*f, "viewPageItemId", t.viewPageItemId);
        p->_firstSelectSetting = t;
    }
    ForEach(o, "navigationDatasForViewState", [&](const json& v) {
        ViewElementNavigationDataViewState d;
        Field(v, "viewPageItemId", d.viewPageItemId);
        ForEach(v, "navigationDatas", [&](const json& n) { d.navigationDatas.push_back(ReadNavigation(n)); });
        p->navigationDatasForViewState.push_back(std::move(d));
    });
    return p;
}

std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::Read(const json& doc) {
    if (!doc.is_object()) {
        ViewSystemLog::LogError("View data: the document is not a JSON object; nothing is loaded.");
        return nullptr;
    }
    auto data = std::make_shared<ViewSystemSaveData>();
    if (auto* s = Object(doc, "globalSetting")) data->globalSetting = ReadSetting(*s);
    ForEach(doc, "viewStates", [&](const json& v) { data->viewStates.push_back(ReadStateRecord(v)); });
    ForEach(doc, "viewPages", [&](const json& v) { data->viewPages.push_back(ReadPageRecord(v)); });
    ForEach(doc, "uniqueViewElementTable", [&](const json& v) {
        UniqueViewElementTableData d;
        ReadRef(v, "viewElementTemplate", d.viewElementTemplate);
        Field(v, "type", d.type);
        data->uniqueViewElementTable.push_back(std::move(d));
    });
    ForEach(doc, "viewStateNodeSaveDatas", [&](const json& v) {
        auto node = std::make_shared<ViewStateNodeSaveData>();
        if (auto* d = Object(v, "data")) node->data = ReadStateRecord(*d); else node->data.viewState = std::make_shared<ViewState>();
        data->viewStateNodeSaveDatas.push_back(std::move(node));
    });
    ForEach(doc, "viewPagesNodeSaveDatas", [&](const json& v) {
        auto node = std::make_shared<ViewPageNodeSaveData>();
        if (auto* d = Object(v, "data")) node->data = ReadPageRecord(*d); else node->data.viewPage = std::make_shared<ViewPage>();
        data->viewPagesNodeSaveDatas.push_back(std::move(node));
    });
    return data;
}

std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::ReadText(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        ViewSystemLog::LogError("View data: the document is not valid JSON; nothing is loaded.");
        return nullptr;
    }
    return Read(doc);
}

std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ViewSystemLog::LogError("View data: cannot open " + path + "; nothing is loaded.");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ReadText(buffer.str());
}

}  // namespace ViewSystem

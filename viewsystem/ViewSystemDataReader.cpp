/*
 * Turns a JSON view document into a tree of save-data records by building each record with its
 * defaults and then overwriting the members the document supplies. Control runs from ReadFile
 * through ReadText to Read, then down one reader per kind of record. At the bottom, Field handles
 * plain values, ReadRef resource ids, ForEach lists and Object nested records. These helpers deal
 * with absent or ill-typed content, so the record readers need no error paths of their own.
 * Nothing is remembered between calls, and references are resolved during reading, so the
 * resources must be loadable by then.
 */
#include "viewsystem/ViewSystemDataReader.h"

#include <fstream>
#include <sstream>

#include "engine/DataAsset.h"
#include "engine/JsonReader.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/detail/ViewDataFields.h"

namespace ViewSystem {

using engine::JsonValue;

namespace {

using F = detail::ViewDataFields;

// `out` must hold its default before the call, since that is what remains when the key gives no
// usable value.
template <class T>
void Field(JsonValue& o, const char* key, T& out) {
    F::Field(o, key, out);
}

// Resolves the id while reading and stores the object only if it really is a T. The early returns
// leave `out` as it was, so a bad reference costs one member and not the whole record.
template <class T>
void ReadRef(JsonValue& o, const char* key, engine::Handle<T>& out) {
    auto v = F::Present(o, key);
    if (!v) return;
    std::string id;
    if (v->Read(id) != JsonValue::Fit::Ok) return F::Bad(key, "a resource id");
    auto object = engine::Resources::Load(id);
    // The cast covers two cases at once: an id that loads nothing and an object of another class
    // both give a null pointer here.
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed) {
        ViewSystemLog::LogWarning(
            "View data: \"" + std::string(key) + "\" names the resource \"" + id +
            "\", which is missing or of another kind; the reference stays empty.");
        return;
    }
    out.Reset(typed);
}

// Calls `each` for every object of a list, in list order.
template <class Each>
void ForEach(JsonValue& o, const char* key, Each each) {
    auto v = F::Present(o, key);
    if (!v) return;
    // An element that is not an object is reported and dropped while the rest are still read. A
    // list of a record, the number 5 and another record therefore calls `each` twice, and the last
    // record moves up one place.
    const bool isList = v->ForEachElement([&](JsonValue& e) {
        if (e.type() == JsonValue::Type::Object)
            each(e);
        else
            F::Bad(key, "a list of records");
    });
    if (!isList) F::Bad(key, "a list");
}

// The record under `key`; nothing (with a warning when it is there) unless it is an object.
std::optional<JsonValue> Object(JsonValue& o, const char* key) {
    auto v = F::Present(o, key);
    if (!v) return std::nullopt;
    if (v->type() != JsonValue::Type::Object) {
        F::Bad(key, "a record");
        return std::nullopt;
    }
    return v;
}

// Takes the base part by reference, so override, event, navigation and first-selection records
// share it. A key that is absent leaves what a derived constructor has set, which ReadNavigation
// relies on.
void ReadComponentData(JsonValue& o, ViewSystemComponentData& d) {
    Field(o, "targetTransformPath", d.targetTransformPath);
    Field(o, "targetComponentType", d.targetComponentType);
    Field(o, "targetPropertyName", d.targetPropertyName);
}

// The constructor presets targetPropertyName to "m_Navigation". A record without that key keeps
// the preset, while one that has it replaces it; mode likewise stays None unless given.
ViewElementNavigationData ReadNavigation(JsonValue& o) {
    ViewElementNavigationData d;
    ReadComponentData(o, d);
    Field(o, "mode", d.mode);
    return d;
}

// Serves both an item's default placement and its breakpoint placements. uiRectData is assigned
// only when the key holds an object.
ViewElementTransform ReadPlacement(JsonValue& o) {
    ViewElementTransform t;
    ReadRef(o, "parent", t.parent);
    Field(o, "parentPath", t.parentPath);
    if (auto r = Object(o, "uiRectData")) t.uiRectData = ViewSystemDataReader::ReadRectData(*r);
    Field(o, "uiRectFlag", t.uiRectFlag);
    return t;
}

// Reads the part that states and pages have in common. Items are appended, so `v` must be newly
// made: reading twice into one view would double its items.
void ReadView(JsonValue& o, View& v) {
    Field(o, "name", v.name);
    ForEach(o, "viewPageItems", [&](JsonValue& item) {
        v.viewPageItems.push_back(ViewSystemDataReader::ReadPageItem(item));
    });
}

// The returned record has a non-null viewState: an empty state stands in when the key is absent or
// is not an object.
ViewStateSaveData ReadStateRecord(JsonValue& o) {
    ViewStateSaveData d;
    Field(o, "nodePosition", d.nodePosition);
    auto s = Object(o, "viewState");
    d.viewState = s ? ViewSystemDataReader::ReadState(*s) : std::make_shared<ViewState>();
    return d;
}

// Keeps the same rule for pages, so viewPage can be dereferenced even when the record held only a
// nodePosition.
ViewPageSaveData ReadPageRecord(JsonValue& o) {
    ViewPageSaveData d;
    Field(o, "nodePosition", d.nodePosition);
    auto p = Object(o, "viewPage");
    d.viewPage = p ? ViewSystemDataReader::ReadPage(*p) : std::make_shared<ViewPage>();
    return d;
}

std::shared_ptr<ViewSystemSaveData::ViewSystemBaseSetting> ReadSetting(JsonValue& o) {
    auto s = std::make_shared<ViewSystemSaveData::ViewSystemBaseSetting>();
    Field(o, "UseNavigationSetting", s->UseNavigationSetting);
    Field(o, "ViewControllerObjectPath", s->ViewControllerObjectPath);
    Field(o, "UIPageTransformLayerName", s->UIPageTransformLayerName);
    ReadRef(o, "UIRoot", s->UIRoot);
    ReadRef(o, "UIRootScene", s->UIRootScene);
    if (auto e = Object(o, "edgeValues")) s->edgeValues = ViewSystemDataReader::ReadEdgeValues(*e);
    Field(o, "flipPadding", s->flipPadding);
    Field(o, "_maxWaitingTime", s->_maxWaitingTime);
    Field(o, "minimumTimeInterval", s->minimumTimeInterval);
    Field(o, "builtInClickProtection", s->builtInClickProtection);
    Field(o, "userBreakPoints", s->userBreakPoints);
    return s;
}

}  // namespace

SafePadding::PerEdgeValues ViewSystemDataReader::ReadEdgeValues(JsonValue& o) {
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

// Used for an item's own transformData and, through ReadPlacement, for nested rects. A record that
// gives only sizeDelta changes that member and leaves the others at their defaults.
ViewSystemUIRectData ViewSystemDataReader::ReadRectData(JsonValue& o) {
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

std::shared_ptr<ViewPageItem> ViewSystemDataReader::ReadPageItem(JsonValue& o) {
    auto item = std::make_shared<ViewPageItem>();
    std::string id;
    Field(o, "Id", id);
    // The id goes through a local so that an absent or empty one leaves the new item's own Id in
    // place instead of blanking it.
    if (!id.empty()) item->Id = id;
    Field(o, "name", item->name);
    ReadRef(o, "viewElementObject", item->viewElementObject);
    ForEach(o, "overrideDatas", [&](JsonValue& v) {
        ViewElementPropertyOverrideData d;
        ReadComponentData(v, d);
        if (auto value = Object(v, "Value")) {
            Field(*value, "IsShowRawContent", d.Value.IsShowRawContent);
            // The kind is stored as a number: 3 selects _color, while 10 names no member and
            // leaves the default _string.
            Field(*value, "s_Type", d.Value.s_Type);
            ReadRef(*value, "ObjectReferenceValue", d.Value.ObjectReferenceValue);
            Field(*value, "StringValue", d.Value.StringValue);
            Field(*value, "ModelReflectValue", d.Value.ModelReflectValue);
        }
        item->overrideDatas.push_back(std::move(d));
    });
    ForEach(o, "eventDatas", [&](JsonValue& v) {
        ViewElementEventData d;
        ReadComponentData(v, d);
        Field(v, "scriptName", d.scriptName);
        Field(v, "methodName", d.methodName);
        item->eventDatas.push_back(std::move(d));
    });
    ReadRef(o, "parent", item->parent);
    Field(o, "parentPath", item->parentPath);
    // Here transformData holds the rect values directly. The same key inside a breakpoint entry
    // below holds a whole placement, with the rect nested under uiRectData.
    if (auto r = Object(o, "transformData")) item->transformData = ReadRectData(*r);
    Field(o, "transformFlag", item->transformFlag);
    if (auto t = Object(o, "defaultTransformDatas"))
        item->defaultTransformDatas = ReadPlacement(*t);
    // An entry is appended even without a placement, and entries that repeat a breakPointName are
    // all kept in document order.
    ForEach(o, "breakPointViewElementTransforms", [&](JsonValue& v) {
        BreakPointViewElementTransform b;
        Field(v, "breakPointName", b.breakPointName);
        if (auto t = Object(v, "transformData")) b.transformData = ReadPlacement(*t);
        item->breakPointViewElementTransforms.push_back(std::move(b));
    });
    Field(o, "TweenTime", item->TweenTime);
    Field(o, "easeType", item->easeType);
    Field(o, "delayIn", item->delayIn);
    Field(o, "delayOut", item->delayOut);
    ForEach(o, "navigationDatas",
            [&](JsonValue& v) { item->navigationDatas.push_back(ReadNavigation(v)); });
    Field(o, "excludePlatform", item->excludePlatform);
    Field(o, "sortingOrder", item->sortingOrder);
    return item;
}

std::shared_ptr<ViewState> ViewSystemDataReader::ReadState(JsonValue& o) {
    auto s = std::make_shared<ViewState>();
    ReadView(o, *s);
    Field(o, "targetFrameRate", s->targetFrameRate);
    return s;
}

std::shared_ptr<ViewPage> ViewSystemDataReader::ReadPage(JsonValue& o) {
    auto p = std::make_shared<ViewPage>();
    ReadView(o, *p);
    Field(o, "customPageTransitionWaitTime", p->customPageTransitionWaitTime);
    Field(o, "viewState", p->viewState);
    Field(o, "viewPageType", p->viewPageType);
    Field(o, "viewPageTransitionTimingType", p->viewPageTransitionTimingType);
    Field(o, "canvasSortOrder", p->canvasSortOrder);
    Field(o, "ignoreAutoSorting", p->ignoreAutoSorting);
    if (auto e = Object(o, "edgeValues")) p->edgeValues = ReadEdgeValues(*e);
    Field(o, "flipPadding", p->flipPadding);
    Field(o, "useGlobalSafePadding", p->useGlobalSafePadding);
    Field(o, "IsNavigation", p->IsNavigation);
    // The target is filled in a local and assigned only when the record exists, so a page without
    // one keeps its initial setting.
    if (auto f = Object(o, "_firstSelectSetting")) {
        ViewElementNavigationTarget t;
        ReadComponentData(*f, t);
        Field(*f, "viewPageItemId", t.viewPageItemId);
        p->_firstSelectSetting = t;
    }
    // Each group ties navigation records to a page item through viewPageItemId. The id is not
    // matched against viewPageItems here, and a group without a list is kept with an empty one.
    ForEach(o, "navigationDatasForViewState", [&](JsonValue& v) {
        ViewElementNavigationDataViewState d;
        Field(v, "viewPageItemId", d.viewPageItemId);
        ForEach(v, "navigationDatas",
                [&](JsonValue& n) { d.navigationDatas.push_back(ReadNavigation(n)); });
        p->navigationDatasForViewState.push_back(std::move(d));
    });
    return p;
}

// A null result comes only from a root that is not an object. Problems further down are absorbed
// by the helpers, so the caller then gets a document with defaults in the affected places.
std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::Read(JsonValue& doc) {
    if (doc.type() != JsonValue::Type::Object) {
        ViewSystemLog::LogError("View data: the document is not a JSON object; nothing is loaded.");
        return nullptr;
    }
    auto data = std::make_shared<ViewSystemSaveData>();
    if (auto s = Object(doc, "globalSetting")) data->globalSetting = ReadSetting(*s);
    ForEach(doc, "viewStates",
            [&](JsonValue& v) { data->viewStates.push_back(ReadStateRecord(v)); });
    ForEach(doc, "viewPages", [&](JsonValue& v) { data->viewPages.push_back(ReadPageRecord(v)); });
    // An entry whose template cannot be resolved still enters the table, with an empty reference
    // beside its type.
    ForEach(doc, "uniqueViewElementTable", [&](JsonValue& v) {
        UniqueViewElementTableData d;
        ReadRef(v, "viewElementTemplate", d.viewElementTemplate);
        Field(v, "type", d.type);
        data->uniqueViewElementTable.push_back(std::move(d));
    });
    // Nodes get records of their own: a state written both here and under viewStates becomes two
    // separate ViewState objects, so changing one does not alter the other.
    ForEach(doc, "viewStateNodeSaveDatas", [&](JsonValue& v) {
        auto node = std::make_shared<ViewStateNodeSaveData>();
        // Without a data record the node gets an empty state, which keeps viewState non-null on
        // this path too.
        if (auto d = Object(v, "data"))
            node->data = ReadStateRecord(*d);
        else
            node->data.viewState = std::make_shared<ViewState>();
        data->viewStateNodeSaveDatas.push_back(std::move(node));
    });
    ForEach(doc, "viewPagesNodeSaveDatas", [&](JsonValue& v) {
        auto node = std::make_shared<ViewPageNodeSaveData>();
        if (auto d = Object(v, "data"))
            node->data = ReadPageRecord(*d);
        else
            node->data.viewPage = std::make_shared<ViewPage>();
        data->viewPagesNodeSaveDatas.push_back(std::move(node));
    });
    return data;
}

std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::ReadText(const std::string& text) {
    // The whole text is checked first, so that nothing of a broken document is loaded.
    std::shared_ptr<ViewSystemSaveData> data;
    std::string why;
    // Read runs inside the callback and leaves its result in `data`. The text [1] is valid JSON
    // but not an object, so Read logs the error and its nullptr is returned below without a second
    // message.
    if (!engine::JsonReader::ReadChecked(
            text, [&](JsonValue& doc) { data = Read(doc); }, &why)) {
        ViewSystemLog::LogError("View data: the document is not valid JSON (" + why +
                                "); nothing is loaded.");
        return nullptr;
    }
    return data;
}

std::shared_ptr<ViewSystemSaveData> ViewSystemDataReader::ReadFile(const std::string& path) {
    // Binary mode passes the bytes on unchanged, without newline translation on platforms that do
    // it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ViewSystemLog::LogError("View data: cannot open " + path + "; nothing is loaded.");
        return nullptr;
    }
    std::stringstream buffer;
    // The whole file is held in memory because ReadText needs the complete text. An empty file
    // gives an empty string, which is judged there like any other content.
    buffer << in.rdbuf();
    return ReadText(buffer.str());
}

}  // namespace ViewSystem

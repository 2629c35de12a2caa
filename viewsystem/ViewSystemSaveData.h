#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/View.h"

namespace ViewSystem {

// An element template whose element is unique, fetched by a component type's full name.
struct UniqueViewElementTableData {
    engine::Handle<engine::GameObject> viewElementTemplate;
    std::string type;
};

// One state of the page graph (a data asset of its own).
class ViewStateNodeSaveData : public engine::DataAsset {
  public:
    ViewStateSaveData data;
};

// One page of the page graph (a data asset of its own).
class ViewPageNodeSaveData : public engine::DataAsset {
  public:
    ViewPageSaveData data;
};

// The view data asset: global settings, states, pages and the unique elements. Its content is
// the game's; the controller reads it once at start-up and then only fills the run-time fields.
class ViewSystemSaveData : public engine::DataAsset {
  public:
    struct ViewSystemBaseSetting {
        bool UseNavigationSetting = false;  // not read
        std::string ViewControllerObjectPath;
        std::string UIPageTransformLayerName = "Default";
        engine::Handle<engine::GameObject> UIRoot;
        engine::Handle<engine::GameObject> UIRootScene;  // not read
        SafePadding::PerEdgeValues edgeValues;
        bool flipPadding = false;  // not read
        float _maxWaitingTime = 1.5f;
        float minimumTimeInterval = 0.2f;
        bool builtInClickProtection = true;
        std::vector<std::string> userBreakPoints;

        // _maxWaitingTime clamped to 0..1.
        float MaxWaitingTime() const;
        const std::vector<std::string>& breakPoints() const { return userBreakPoints; }
    };

    std::shared_ptr<ViewSystemBaseSetting> globalSetting;
    std::vector<ViewStateSaveData> viewStates;  // legacy, not read
    std::vector<ViewPageSaveData> viewPages;    // legacy, not read
    std::vector<UniqueViewElementTableData> uniqueViewElementTable;
    std::vector<std::shared_ptr<ViewStateNodeSaveData>> viewStateNodeSaveDatas;
    std::vector<std::shared_ptr<ViewPageNodeSaveData>> viewPagesNodeSaveDatas;

    // New lists of the node assets' records, in node order (missing nodes skipped).
    std::vector<ViewStateSaveData> GetViewStateSaveDatas() const;
    std::vector<ViewPageSaveData> GetViewPageSaveDatas() const;
    // The content still lies only in the legacy lists.
    bool RequireMigration() const;
};

// Text form of vectors used by vector overrides: "(x.xxx, y.yyy, z.zzz)".
class VectorConvert {
  public:
    static std::string Vector3ToString(const engine::Vector3& v);
    static std::string Vector2ToString(const engine::Vector2& v);
    // The zero vector for anything that does not parse.
    static engine::Vector3 StringToVector3(const std::string& text);
    static engine::Vector2 StringToVector2(const std::string& text);
};

}  // namespace ViewSystem

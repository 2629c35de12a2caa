#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "utility/utilitys/FlagsHelper.h"
#include "viewsystem/ViewElementTransform.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemEase.h"

namespace ViewSystem {

class ViewElement;

// One placement of an element template on a page or in a state.
class ViewPageItem {
  public:
    // Platforms an item can be left out on (flags).
    enum class PlatformOption : int32_t {
        Nothing = 0,
        Android = 1,
        iOS = 2,
        UWP = 4,
        tvOS = 8,
        All = 15
    };

    ViewPageItem();
    // Stores the element's object as the template.
    explicit ViewPageItem(ViewElement* element);

    // Gives the item a new id (the first 8 hexadecimal digits of a random GUID, lower case)
    // when it has none; an existing id is kept.
    void GenerateId();

    // The element on the template, or nullptr without a template.
    ViewElement* viewElement() const;
    void SetViewElement(ViewElement* element);
    // `name` when set; else the template's name; else "ViewElement not Set".
    std::string displayName() const;
    // The placement to use with the given breakpoint table (nullptr: no table).
    const ViewElementTransform& GetCurrentViewElementTransform(
        const std::map<std::string, bool>* currentBreakPoints) const;

    std::string Id;
    std::string name;
    engine::Handle<engine::GameObject> viewElementObject;
    engine::Handle<ViewElement> runtimeViewElement;  // run time
    std::vector<ViewElementPropertyOverrideData> overrideDatas;
    std::vector<ViewElementEventData> eventDatas;
    engine::Handle<engine::Transform> runtimeParent;                   // run time
    engine::Handle<engine::Transform> parent;                          // legacy
    std::string parentPath;                                            // legacy
    ViewSystemUIRectData transformData;                                // legacy
    ViewElementUIRectFlag transformFlag = ViewElementUIRectFlag::All;  // legacy
    ViewElementTransform defaultTransformDatas;
    std::vector<BreakPointViewElementTransform> breakPointViewElementTransforms;
    // Seconds of the move of an element already shown; negative: leave and show again.
    float TweenTime = 0.4f;
    EaseStyle easeType = EaseStyle::QuadEaseOut;  // not read: moves always ease QuadEaseOut
    float delayIn = 0.0f;
    float delayOut = 0.0f;
    std::vector<ViewElementNavigationData> navigationDatas;
    PlatformOption excludePlatform = PlatformOption::Nothing;
    int sortingOrder = 0;
};

// Whether the item's exclusion flags hold the platform's bit.
constexpr bool IsSet(ViewPageItem::PlatformOption value, ViewPageItem::PlatformOption bit) {
    return QuillbeamGames::FlagsHelperExtensions::IsSet(bit, value);
}

}  // namespace ViewSystem

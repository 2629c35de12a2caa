/*
 * Ties registered type and field names to C++ types and member pointers. A class chain gives the
 * type its name, links it to a parent through Base and lists the fields it adds, value types get a
 * name alone, and enumerations get a table of name and value pairs. Fields of a parent are
 * described once, on the parent, and derived classes rely on the Base link instead of listing them
 * again. A separate function resets the static state of four UI classes and leaves the type
 * registrations as they are.
 */
#include "engine/ui/UITypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector.h"
#include "engine/localization/Localize.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FreeScrollListView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectCell.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Within this function a parent is registered before the classes that name it in Base, and the
// enumerations come before the class they are nested in. Component, Behaviour and DataAsset are
// used as parents but are not registered here. The quoted field names are independent of the C++
// names: renaming a member is caught by the compiler, while changing a quoted string compiles and
// changes the name the field is known by.
void RegisterUITypes(TypeRegistry& registry) {
    // Value types are given a name and no field list, so adding a member to one of these structs
    // needs no change here.
    registry.Value<Vector2>("Engine.Vector2");
    registry.Value<Vector3>("Engine.Vector3");
    registry.Value<Color>("Engine.Color");
    registry.Value<Navigation>("Engine.UI.Navigation");
    // The field names here drop the m_ prefix of the C++ members, unlike those of most controls
    // below. The parent is Component, not Behaviour.
    registry.Class<RectTransform>("Engine.RectTransform")
        .Base<Component>()
        .Field("anchorMin", &RectTransform::m_anchorMin)
        .Field("anchorMax", &RectTransform::m_anchorMax)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("sizeDelta", &RectTransform::m_sizeDelta)
        .Field("anchoredPosition", &RectTransform::m_anchoredPosition);
    // Two fields are described; any other member added to Canvas stays unknown to the registry
    // until it gets its own Field line.
    registry.Class<Canvas>("Engine.Canvas")
        .Base<Behaviour>()
        .Field("overrideSorting", &Canvas::m_overrideSorting)
        .Field("sortingOrder", &Canvas::m_sortingOrder);
    // Adds no fields of its own, but the registration still gives the class a name and a parent
    // link.
    registry.Class<GraphicRaycaster>("Engine.UI.GraphicRaycaster").Base<Behaviour>();
    // Nested types are named with a plus sign between the outer and the inner type, so the name is
    // CanvasScaler+ScaleMode and not CanvasScaler.ScaleMode. A new enumerator needs a new pair
    // here, because C++ does not supply the names.
    RegisterEnum<CanvasScaler::ScaleMode>(
        registry, "Engine.UI.CanvasScaler+ScaleMode",
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<CanvasScaler::ScreenMatchMode>(
        registry, "Engine.UI.CanvasScaler+ScreenMatchMode",
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    // MatchWidthOrHeight occurs twice in different roles: as a value of the ScreenMatchMode
    // enumeration above, and as the separate field m_MatchWidthOrHeight below.
    registry.Class<CanvasScaler>("Engine.UI.CanvasScaler")
        .Base<Behaviour>()
        .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
    // Like RectTransform, this derives from Component and uses field names without the m_ prefix.
    registry.Class<CanvasGroup>("Engine.CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
    // Parent of Image, RawImage and Text. Colour and raycast target are described here once for
    // all three, so a change to either line reaches each of them.
    registry.Class<Graphic>("Engine.UI.Graphic")
        .Base<Behaviour>()
        .Field("m_Color", &Graphic::m_color)
        .Field("m_RaycastTarget", &Graphic::m_raycastTarget);
    // Here the field name and the member differ only in case (m_Sprite and m_sprite), which is
    // easy to miss when editing either.
    registry.Class<Image>("Engine.UI.Image")
        .Base<Graphic>()
        .Field("m_Sprite", &Image::m_sprite)
        .Field("m_PixelsPerUnitMultiplier", &Image::m_pixelsPerUnitMultiplier);
    registry.Value<Rect>("Engine.Rect");
    registry.Class<RawImage>("Engine.UI.RawImage")
        .Base<Graphic>()
        .Field("m_Texture", &RawImage::m_Texture)
        .Field("m_UVRect", &RawImage::m_UVRect);
    // Registered as a value, whereas AnimatorController below is registered as a class derived
    // from DataAsset.
    registry.Value<AnimationClip>("Engine.AnimationClip");
    registry.Class<Animation>("Engine.Animation")
        .Base<Behaviour>()
        .Field("m_Clips", &Animation::m_Clips)
        .Field("m_Clip", &Animation::m_Clip)
        .Field("m_PlayAutomatically", &Animation::m_PlayAutomatically);
    // These members have no m_ prefix in C++ either, so both names match exactly.
    registry.Class<TweenAnimation>("Engine.TweenAnimation")
        .Base<Behaviour>()
        .Field("offset", &TweenAnimation::offset)
        .Field("duration", &TweenAnimation::duration)
        .Field("autoPlay", &TweenAnimation::autoPlay);
    // Text alignment is split into two enumerations, one for each axis, so a text stores two
    // fields. The layout groups instead use the single TextAnchor enumeration, which names both
    // axes at once.
    RegisterEnum<HorizontalAlignmentOptions>(registry, "Engine.UI.HorizontalAlignmentOptions",
                                             {{"Left", HorizontalAlignmentOptions::Left},
                                              {"Center", HorizontalAlignmentOptions::Center},
                                              {"Right", HorizontalAlignmentOptions::Right}});
    RegisterEnum<VerticalAlignmentOptions>(registry, "Engine.UI.VerticalAlignmentOptions",
                                           {{"Top", VerticalAlignmentOptions::Top},
                                            {"Middle", VerticalAlignmentOptions::Middle},
                                            {"Bottom", VerticalAlignmentOptions::Bottom}});
    // Colour and raycast target come from Graphic, so a text has nine described fields through
    // this chain: two from the parent and the seven listed here.
    registry.Class<Text>("Engine.UI.Text")
        .Base<Graphic>()
        .Field("m_Text", &Text::m_text)
        .Field("m_FontSize", &Text::m_fontSize)
        .Field("m_FontAsset", &Text::m_fontAsset)
        .Field("m_SharedMaterial", &Text::m_sharedMaterial)
        .Field("m_HorizontalAlignment", &Text::m_HorizontalAlignment)
        .Field("m_VerticalAlignment", &Text::m_VerticalAlignment)
        .Field("m_SpriteAsset", &Text::m_SpriteAsset);
    // Parent of Button, Toggle, InputField, Dropdown and Slider, which take the interactable flag
    // and the navigation from here.
    registry.Class<Selectable>("Engine.UI.Selectable")
        .Base<Behaviour>()
        .Field("m_Interactable", &Selectable::m_interactable)
        .Field("m_Navigation", &Selectable::m_Navigation);
    // A button describes nothing beyond the two Selectable fields.
    registry.Class<Button>("Engine.UI.Button").Base<Selectable>();
    // The link between a toggle and its group is described on the toggle. ToggleGroup, registered
    // further down, lists no members.
    registry.Class<Toggle>("Engine.UI.Toggle")
        .Base<Selectable>()
        .Field("m_IsOn", &Toggle::m_isOn)
        .Field("m_Group", &Toggle::m_Group);
    // Shares the field name m_Text with the Text class. The two do not clash, because InputField
    // descends from Selectable and Text from Graphic, so no single chain holds the name twice.
    registry.Class<InputField>("Engine.UI.InputField")
        .Base<Selectable>()
        .Field("m_Text", &InputField::m_Text)
        .Field("m_TextComponent", &InputField::m_TextComponent);
    registry.Class<Dropdown>("Engine.UI.Dropdown")
        .Base<Selectable>()
        .Field("m_Options", &Dropdown::m_Options)
        .Field("m_Value", &Dropdown::m_Value)
        .Field("m_CaptionText", &Dropdown::m_CaptionText);
    registry.Class<ToggleGroup>("Engine.UI.ToggleGroup")
        .Base<Behaviour>()
        .Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
    // Three pairs of sizes (minimum, preferred and flexible, each with a width and a height) and
    // the ignore flag, seven fields in all.
    registry.Class<LayoutElement>("Engine.UI.LayoutElement")
        .Base<Behaviour>()
        .Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
        .Field("m_MinWidth", &LayoutElement::m_MinWidth)
        .Field("m_MinHeight", &LayoutElement::m_MinHeight)
        .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
        .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
        .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
        .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
    registry.Value<RectOffset>("Engine.RectOffset");
    // The names put the row first and the column second, as in MiddleRight. Three rows by three
    // columns give the nine entries, so the table covers each combination once.
    RegisterEnum<TextAnchor>(registry, "Engine.TextAnchor",
                             {{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    // Padding and child alignment are common to the horizontal, vertical and grid groups, which
    // all reach this class through their Base links.
    registry.Class<LayoutGroup>("Engine.UI.LayoutGroup")
        .Base<Behaviour>()
        .Field("m_Padding", &LayoutGroup::m_Padding)
        .Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
    // Intermediate parent holding what rows and columns have in common. It derives from
    // LayoutGroup, so HorizontalLayoutGroup and VerticalLayoutGroup end up with seven described
    // fields: two from LayoutGroup and five from here.
    registry.Class<HorizontalOrVerticalLayoutGroup>("Engine.UI.HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
        .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
        .Field("m_ChildForceExpandHeight",
               &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
        .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
        .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight);
    // The two concrete groups add no fields. As far as the registry is told here, they differ by
    // type and name alone.
    registry.Class<HorizontalLayoutGroup>("Engine.UI.HorizontalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>();
    registry.Class<VerticalLayoutGroup>("Engine.UI.VerticalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>();
    RegisterEnum<GridLayoutGroup::Constraint>(
        registry, "Engine.UI.GridLayoutGroup+Constraint",
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    // Derives from LayoutGroup directly, not from the horizontal or vertical parent. That is why
    // it describes an m_Spacing of its own, and why the name still appears once in its chain.
    registry.Class<GridLayoutGroup>("Engine.UI.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
        .Field("m_Constraint", &GridLayoutGroup::m_Constraint)
        .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
    registry.Class<LocalizationParamsManager>("Engine.Localization.LocalizationParamsManager")
        .Base<Behaviour>();
    // The field names follow the members' own spelling, with an m and no underscore. They must be
    // written exactly so wherever a field is looked up by name.
    registry.Class<Localize>("Engine.Localization.Localize")
        .Base<Behaviour>()
        .Field("mTerm", &Localize::mTerm)
        .Field("mTermPrefix", &Localize::mTermPrefix)
        .Field("mTermSuffix", &Localize::mTermSuffix);
    // The fields list both limits ahead of the value, and the Selectable fields come through the
    // parent.
    registry.Class<Slider>("Engine.UI.Slider")
        .Base<Selectable>()
        .Field("m_MinValue", &Slider::m_minValue)
        .Field("m_MaxValue", &Slider::m_maxValue)
        .Field("m_WholeNumbers", &Slider::m_wholeNumbers)
        .Field("m_Value", &Slider::m_value)
        .Field("m_FillRect", &Slider::m_FillRect);
    // The controller is a data asset, not a component. No fields are listed for it, and Animator
    // refers to its controller through the m_Controller field.
    registry.Class<AnimatorController>("Engine.AnimatorController").Base<DataAsset>();
    registry.Class<Animator>("Engine.Animator")
        .Base<Behaviour>()
        .Field("m_Controller", &Animator::m_controller);
    registry.Class<EventSystem>("Engine.EventSystems.EventSystem").Base<Behaviour>();
    // Registered so that StandaloneInputModule has a parent to link to; it adds no fields itself.
    registry.Class<BaseInputModule>("Engine.EventSystems.BaseInputModule").Base<Behaviour>();
    registry.Class<StandaloneInputModule>("Engine.EventSystems.StandaloneInputModule")
        .Base<BaseInputModule>()
        .Field("m_DragThreshold", &StandaloneInputModule::m_DragThreshold);
    // Nested in ScrollRect, so the name carries that class even if another class uses the
    // enumeration.
    RegisterEnum<ScrollRect::MovementType>(
        registry, "Engine.UI.ScrollRect+MovementType",
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}});
    registry.Class<ScrollRect>("Engine.UI.ScrollRect")
        .Base<Behaviour>()
        .Field("m_Content", &ScrollRect::m_Content)
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .Field("m_Horizontal", &ScrollRect::m_Horizontal)
        .Field("m_Vertical", &ScrollRect::m_Vertical)
        .Field("m_MovementType", &ScrollRect::m_MovementType)
        .Field("m_Elasticity", &ScrollRect::m_Elasticity)
        .Field("m_Inertia", &ScrollRect::m_Inertia)
        .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate);
    RegisterEnum<Scroller::ScrollDirection>(
        registry, "Engine.UI.Scroller+ScrollDirection",
        {{"Vertical", Scroller::ScrollDirection::Vertical},
         {"Horizontal", Scroller::ScrollDirection::Horizontal}});
    // Several field names, such as m_Elasticity, m_Inertia and m_DecelerationRate, also occur on
    // ScrollRect. The classes are not related through Base, so a field added to one has to be
    // added to the other separately.
    registry.Class<Scroller>("Engine.UI.Scroller")
        .Base<Behaviour>()
        .Field("m_ScrollDirection", &Scroller::m_ScrollDirection)
        .Field("m_MovementType", &Scroller::m_MovementType)
        .Field("m_Elasticity", &Scroller::m_Elasticity)
        .Field("m_ScrollSensitivity", &Scroller::m_ScrollSensitivity)
        .Field("m_ViewportSize", &Scroller::m_ViewportSize)
        .Field("m_Inertia", &Scroller::m_Inertia)
        .Field("m_DecelerationRate", &Scroller::m_DecelerationRate)
        .Field("m_Draggable", &Scroller::m_Draggable)
        .Field("m_SnapEnabled", &Scroller::m_SnapEnabled)
        .Field("m_SnapVelocityThreshold", &Scroller::m_SnapVelocityThreshold)
        .Field("m_SnapDuration", &Scroller::m_SnapDuration);
    // Common parent of the two cell classes registered below, each placed just before the list
    // view of its kind.
    registry.Class<ScrollViewCell>("Engine.UI.ScrollViewCell").Base<Behaviour>();
    // The registered name leaves out the Base suffix of the C++ class. Lookups by name need
    // ScrollRectCell.
    registry.Class<ScrollRectCellBase>("Engine.UI.ScrollRectCell").Base<ScrollViewCell>();
    // Known to the registry as RecyclingScrollView although the C++ class is RecyclingListView, so
    // searching the code for one name does not find the other.
    registry.Class<RecyclingListView>("Engine.UI.RecyclingScrollView")
        .Base<Behaviour>()
        .Field("m_CellTemplate", &RecyclingListView::m_CellTemplate)
        .Field("m_Scroller", &RecyclingListView::m_Scroller)
        .Field("m_CellSize", &RecyclingListView::m_CellSize)
        .Field("m_PaddingHead", &RecyclingListView::m_PaddingHead)
        .Field("m_PaddingTail", &RecyclingListView::m_PaddingTail)
        .Field("m_Spacing", &RecyclingListView::m_Spacing);
    registry.Class<FreeScrollCellBase>("Engine.UI.FreeScrollCell").Base<ScrollViewCell>();
    // Again the registered name says ScrollView where the class says ListView. This view describes
    // a cell interval and a scroll offset where the recycling view has cell size, paddings and
    // spacing.
    registry.Class<FreeScrollListView>("Engine.UI.FreeScrollView")
        .Base<Behaviour>()
        .Field("m_CellTemplate", &FreeScrollListView::m_CellTemplate)
        .Field("m_Scroller", &FreeScrollListView::m_Scroller)
        .Field("m_CellInterval", &FreeScrollListView::m_CellInterval)
        .Field("m_ScrollOffset", &FreeScrollListView::m_ScrollOffset);
}

// Type registrations survive this call, so a fixture need not run RegisterUITypes again because of
// it. A UI class that gains static state needs its own line here, or that state carries over from
// one test to the next.
void ResetUIState() {
    Screen::Reset();
    GraphicRegistry::Reset();
    LayoutRebuilder::Reset();
    LayerMask::Reset();
}

}  // namespace engine

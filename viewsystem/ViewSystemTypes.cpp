/*
 * Describes the page framework's types to the engine's type registry and resets the framework's
 * static state. Registration runs in one pass: the engine's UI types first, then the value types,
 * then the component and asset classes, with a framework base class placed ahead of the classes
 * derived from it. The reset is separate and leaves the registry argument out entirely, as it only
 * calls the reset steps of the classes that hold statics.
 */
#include "viewsystem/ViewSystemTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/UITypes.h"
#include "utility/components/nobjectpool/TransformCacheBase.h"
#include "viewsystem/OverrideAttribute.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/SimplePageButtons.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementAnimation.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementOverrideHelper.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRequestedPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

// Each entry ties a C++ type to a dotted full name. Lookups by name, such as the type names in the
// unique element table, depend on these strings, so renaming a C++ class must not change its
// string unless the stored content changes too.
void RegisterViewSystemTypes(engine::TypeRegistry& registry) {
    engine::RegisterUITypes(registry);
    // Enums and plain structs used as values go in through Value, without a base or a field list.
    // A plus sign in a name separates a nested type from the type that encloses it.
    registry.Value<EaseStyle>("QuillbeamGames.EaseStyle");
    registry.Value<ViewElement::TransitionType>("ViewSystem.ViewElement+TransitionType");
    registry.Value<ViewElement::AnimatorTransitionType>(
        "ViewSystem.ViewElement+AnimatorTransitionType");
    // The C++ type stands at namespace level, yet its registered name places it inside
    // ViewElement; the string is what lookups see.
    registry.Value<ViewElementUIRectFlag>("ViewSystem.ViewElement+UIRectFlag");
    registry.Value<SafePadding::PerEdgeValues>("ViewSystem.SafePadding+PerEdgeValues");
    registry.Value<ViewMarginFixer::Margin>("ViewSystem.ViewMarginFixer+Margin");
    registry.Value<ViewElementAnimationGroup>("ViewSystem.ViewElementAnimationGroup");

    // Each Field pairs a stored name with a member pointer. Template copies and content loading
    // work from this list, so a new setting that must survive them needs its own entry here, and a
    // member that is purely run-time state stays out.
    registry.Class<ViewElement>("ViewSystem.ViewElement")
        .Base<engine::Behaviour>()
        .Field("IsUnique", &ViewElement::IsUnique)
        .Field("transition", &ViewElement::transition)
        .Field("animatorTransitionType", &ViewElement::animatorTransitionType)
        .Field("AnimationStateName_In", &ViewElement::AnimationStateName_In)
        .Field("AnimationStateName_Out", &ViewElement::AnimationStateName_Out)
        .Field("AnimationStateName_Loop", &ViewElement::AnimationStateName_Loop)
        .Field("isSkipOutAnimation", &ViewElement::isSkipOutAnimation)
        .Field("canvasInTime", &ViewElement::canvasInTime)
        .Field("canvasOutTime", &ViewElement::canvasOutTime)
        .Field("customOutTime", &ViewElement::customOutTime)
        .Field("canvasInEase", &ViewElement::canvasInEase)
        .Field("canvasOutEase", &ViewElement::canvasOutEase)
        .Field("needPool", &ViewElement::needPool)
        .Field("DisableObjectOnComplete", &ViewElement::DisableObjectOnComplete)
        .Field("DestroyIfNoPool", &ViewElement::DestroyIfNoPool);
    registry.Class<ViewElementGroup>("ViewSystem.ViewElementGroup")
        .Base<engine::Behaviour>()
        .Field("OnlyManualMode", &ViewElementGroup::OnlyManualMode);
    registry.Class<ViewElementAnimation>("ViewSystem.ViewElementAnimation")
        .Base<engine::Behaviour>()
        .Field("overrideTarget", &ViewElementAnimation::overrideTarget)
        .Field("inAnimation", &ViewElementAnimation::inAnimation)
        .Field("outAnimation", &ViewElementAnimation::outAnimation);
    // Registered as a chain: ViewElementBehaviour, then ViewElementLifeCycle, then ViewMarginFixer
    // further down. The Base links let a subclass test succeed, so a component search for
    // ViewElementLifeCycle also finds a ViewMarginFixer.
    registry.Class<ViewElementBehaviour>("ViewSystem.ViewElementBehaviour")
        .Base<engine::Behaviour>();
    registry.Class<ViewElementLifeCycle>("ViewSystem.ViewElementLifeCycle")
        .Base<ViewElementBehaviour>();
    registry.Class<NestedViewElement>("ViewSystem.NestedViewElement").Base<engine::Behaviour>();
    registry.Class<ViewMarginFixer>("ViewSystem.ViewMarginFixer")
        .Base<ViewElementLifeCycle>()
        .Field("RebuildLayoutAfterFix", &ViewMarginFixer::RebuildLayoutAfterFix)
        .Field("margin", &ViewMarginFixer::margin);
    registry.Class<ViewSystemLayoutRebuilder>("ViewSystem.ViewSystemLayoutRebuilder")
        .Base<engine::Behaviour>();
    // The settings for both orientations are listed along with the choice between them, so a
    // copied template keeps the whole set and not just the values for the current orientation.
    registry.Class<SafePadding>("ViewSystem.SafePadding")
        .Base<engine::Behaviour>()
        .Field("orientationType", &SafePadding::orientationType)
        .Field("portraitOrDefaultPaddings", &SafePadding::portraitOrDefaultPaddings)
        .Field("landscapePaddings", &SafePadding::landscapePaddings)
        .Field("flipPadding", &SafePadding::flipPadding);
    // The pool container's base, from the application framework (registering it again is a no-op).
    registry.Class<QuillbeamGames::TransformCacheBase>("QuillbeamGames.TransformCacheBase")
        .Base<engine::Behaviour>();
    // The Base call names the direct parent, TransformCacheBase, rather than Behaviour. Skipping a
    // level here would hide the pool from searches by that parent type.
    registry.Class<ViewElementPool>("ViewSystem.ViewElementPool")
        .Base<QuillbeamGames::TransformCacheBase>();
    registry.Class<ViewElementRuntimePool>("ViewSystem.ViewElementRuntimePool")
        .Base<engine::Behaviour>();
    // Marked abstract: the entry serves as a base link and a search type, while ViewController
    // below is the concrete controller.
    registry.Class<ViewControllerBase>("ViewSystem.ViewControllerBase")
        .Base<engine::Behaviour>()
        .Abstract();
    // Registered without a factory, unlike the other concrete components here, so code that needs
    // a controller cannot count on the registry to create one. Its two start-up switches are still
    // listed as fields.
    registry.Class<ViewController>("ViewSystem.ViewController")
        .Base<ViewControllerBase>()
        .NoFactory()
        .Field("initOnAwake", &ViewController::initOnAwake)
        .Field("autoPrewarm", &ViewController::autoPrewarm);
    registry.Class<ViewRuntimeOverride>("ViewSystem.ViewRuntimeOverride").Base<engine::Behaviour>();
    registry.Class<ViewElementOverrideHelper>("ViewSystem.ViewElementOverrideHelper")
        .Base<engine::Behaviour>();
    // The page name is declared once on the abstract base; the three button classes below add no
    // fields of their own and reach it through their Base link.
    registry.Class<SimplePageButton>("ViewSystem.SimplePageButton")
        .Base<engine::Behaviour>()
        .Abstract()
        .Field("pageName", &SimplePageButton::pageName);
    registry.Class<SimpleChangePageButton>("ViewSystem.SimpleChangePageButton")
        .Base<SimplePageButton>();
    registry.Class<SimpleShowOverlayPageButton>("ViewSystem.SimpleShowOverlayPageButton")
        .Base<SimplePageButton>();
    registry.Class<SimpleLeaveOverlayPageButton>("ViewSystem.SimpleLeaveOverlayPageButton")
        .Base<SimplePageButton>();
    // The data assets derive from DataAsset and not from Behaviour, so they are not components.
    // Only their names and base are registered; no fields are listed.
    registry.Class<ViewSystemSaveData>("ViewSystem.ViewSystemSaveData").Base<engine::DataAsset>();
    registry.Class<ViewStateNodeSaveData>("ViewSystem.ViewStateNodeSaveData")
        .Base<engine::DataAsset>();
    registry.Class<ViewPageNodeSaveData>("ViewSystem.ViewPageNodeSaveData")
        .Base<engine::DataAsset>();
}

// Call it between fixtures, so that a controller, pooled request or cached value from one test
// does not reach the next.
void ResetViewSystemStatics() {
    ViewController::ResetStatics();
    ViewElementRequestedPool::ClearPoolCache();
    ViewStateBehaviour::Reset();
    // Clearing only this flag is enough to mark the cached safe area as not valid; the stored
    // value itself is left as it is.
    SafePadding::safeAreaRelativeCached = false;
    engine::ResetUIState();
}

}  // namespace ViewSystem

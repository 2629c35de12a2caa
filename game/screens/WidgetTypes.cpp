/*
 * Describes the widget classes to the engine's type registry, so that code holding only a name can
 * find a class, its base and its listed members. Each chain opens with the class name, states the
 * base class, then pairs a member's name with a pointer to that member. Nothing is created or
 * drawn here; the one effect is on the registry passed in. The name strings are separate from the
 * C++ names, so renaming a member leaves its registered name unchanged until the string is edited
 * too.
 */
#include "game/screens/WidgetTypes.h"

#include "engine/EnumTable.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "game/screens/AutoFontMatCorrector.h"
#include "game/screens/LocalizeStringCombine.h"
#include "game/screens/UI_BtnVisualControl.h"
#include "game/screens/UI_BtnVisualControlPalette.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_ModeItemToggle.h"
#include "game/screens/UI_React.h"
#include "game/screens/UI_SkewedImage.h"
#include "game/screens/UI_SkewedRawImage.h"
#include "game/screens/UI_SwitchToggle.h"
#include "game/screens/UI_TabControl.h"
#include "game/screens/UI_TextShadow.h"
#include "game/screens/UI_Toggle.h"
#include "game/screens/UI_WelcomeBG.h"
#include "utility/components/palette/Gradient.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<LocalizeStringCombine>("LocalizeStringCombine")
        .Base<engine::Behaviour>()
        .Field("terms", &LocalizeStringCombine::terms)
        .Field("needFontMatPrefix", &LocalizeStringCombine::needFontMatPrefix);
    // The base is ViewElementLifeCycle, not the plain Behaviour that many widgets here use. A
    // lookup by name has to use the exact registered spelling, as in "resetToDefalutWhileShow".
    registry.Class<UI_TabControl>("UI_TabControl")
        .Base<ViewElementLifeCycle>()
        .Field("defaultSelectToggle", &UI_TabControl::defaultSelectToggle)
        .Field("resetToDefalutWhileShow", &UI_TabControl::resetToDefalutWhileShow);
    // Registered names follow the members' own capitals: "isNeedFirstGlow" starts small,
    // "GlowTipObjs" and "UseAnimatorIsOn" do not.
    registry.Class<UI_Toggle>("UI_Toggle")
        .Base<engine::Behaviour>()
        .Field("isNeedFirstGlow", &UI_Toggle::isNeedFirstGlow)
        .Field("GlowTipObjs", &UI_Toggle::GlowTipObjs)
        .Field("UseAnimatorIsOn", &UI_Toggle::UseAnimatorIsOn);
    registry.Class<UI_SwitchToggle>("UI_SwitchToggle")
        .Base<engine::Behaviour>()
        .Field("imageOn", &UI_SwitchToggle::imageOn)
        .Field("imageOff", &UI_SwitchToggle::imageOff);
    // This one is a DataAsset rather than a component: it holds colours as data, with normal and
    // disabled sets for both the V1 and V2 pair and for the shadow.
    registry.Class<UI_BtnVisualControlPalette>("UI_BtnVisualControlPalette")
        .Base<engine::DataAsset>()
        .Field("normalColorV1", &UI_BtnVisualControlPalette::normalColorV1)
        .Field("normalColorV2", &UI_BtnVisualControlPalette::normalColorV2)
        .Field("disabledColorV1", &UI_BtnVisualControlPalette::disabledColorV1)
        .Field("disabledColorV2", &UI_BtnVisualControlPalette::disabledColorV2)
        .Field("shadowNormalColor", &UI_BtnVisualControlPalette::shadowNormalColor)
        .Field("shadowDisabledColor", &UI_BtnVisualControlPalette::shadowDisabledColor)
        .Field("addHighlightedColor", &UI_BtnVisualControlPalette::addHighlightedColor)
        .Field("addPressedColor", &UI_BtnVisualControlPalette::addPressedColor);
    // No colours are listed for the control itself, just the palette switch, the palette and the
    // parts it works with. A colour that should be reachable by name belongs in the palette's list
    // above.
    registry.Class<UI_BtnVisualControl>("UI_BtnVisualControl")
        .Base<engine::Behaviour>()
        .Field("usePalette", &UI_BtnVisualControl::usePalette)
        .Field("palette", &UI_BtnVisualControl::palette)
        .Field("mainGradientComponent", &UI_BtnVisualControl::mainGradientComponent)
        .Field("shadowImage", &UI_BtnVisualControl::shadowImage)
        .Field("shadowEffect", &UI_BtnVisualControl::shadowEffect);
    // The enum is nested in UI_React, and its registered name joins the two with a plus sign. Its
    // values are listed by hand, so a new ReactStyle value has no registered name until a pair is
    // added here.
    engine::RegisterEnum<UI_React::ReactStyle>(
        registry, "UI_React+ReactStyle",
        {{"None", UI_React::ReactStyle::None}, {"ScaleDown", UI_React::ReactStyle::ScaleDown}});
    registry.Class<UI_React>("UI_React")
        .Base<engine::Behaviour>()
        .Field("root", &UI_React::root)
        .Field("reactStyle", &UI_React::reactStyle)
        .Field("scaleDownPressed", &UI_React::scaleDownPressed);
    registry.Class<UI_TextShadow>("UI_TextShadow")
        .Base<engine::Behaviour>()
        .Field("shadowTarget", &UI_TextShadow::shadowTarget);
    registry.Class<UI_Marquee>("UI_Marquee")
        .Base<engine::Behaviour>()
        .Field("rect", &UI_Marquee::rect)
        .Field("text", &UI_Marquee::text)
        .Field("startOffset", &UI_Marquee::startOffset)
        .Field("speed", &UI_Marquee::speed);
    // Built on engine::Image, so this chain lists just the two skew values that the class adds to
    // its base.
    registry.Class<UI_SkewedImage>("UI_SkewedImage")
        .Base<engine::Image>()
        .Field("skewX", &UI_SkewedImage::skewX)
        .Field("skewY", &UI_SkewedImage::skewY);
    // The raw image variant has four corner offsets where UI_SkewedImage has two skew values, so
    // the two classes do not share field names.
    registry.Class<UI_SkewedRawImage>("UI_SkewedRawImage")
        .Base<engine::RawImage>()
        .Field("offsetLeftButtom", &UI_SkewedRawImage::offsetLeftButtom)
        .Field("offsetRightButtom", &UI_SkewedRawImage::offsetRightButtom)
        .Field("offsetLeftTop", &UI_SkewedRawImage::offsetLeftTop)
        .Field("offsetRightTop", &UI_SkewedRawImage::offsetRightTop);
    // Two widths are registered, one normal and one selected, next to the layout element and the
    // rect.
    registry.Class<UI_ModeItemToggle>("UI_ModeItemToggle")
        .Base<engine::Behaviour>()
        .Field("toggle", &UI_ModeItemToggle::toggle)
        .Field("text", &UI_ModeItemToggle::text)
        .Field("rect", &UI_ModeItemToggle::rect)
        .Field("layoutElement", &UI_ModeItemToggle::layoutElement)
        .Field("normalWidth", &UI_ModeItemToggle::normalWidth)
        .Field("selectedWidth", &UI_ModeItemToggle::selectedWidth);
    registry.Class<UI_WelcomeBG>("UI_WelcomeBG")
        .Base<ViewElementLifeCycle>()
        .Field("_animation", &UI_WelcomeBG::_animation);
    // Registered with a base and no fields: the type can be found by name, but the registry learns
    // of no members.
    registry.Class<AutoFontMatCorrector>("AutoFontMatCorrector").Base<engine::Behaviour>();
}

}  // namespace Game

/*
 * Describes the UI and sound types of the utility library to a registry: for each one its full
 * name, its base class and the members exposed as named fields. The whole file is one function
 * that runs straight through and keeps no state of its own. A member that is not listed here is
 * not made known to the registry by this function, so a new stored setting needs its own line as
 * well as its declaration.
 */
#include "utility/UtilityUITypes.h"

#include <string>

#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "utility/components/JuicyText.h"
#include "utility/components/TextHyperlinks.h"
#include "utility/components/palette/Gradient.h"
#include "utility/components/palette/PaletteControl.h"
#include "utility/components/palette/SelectablePalette.h"
#include "utility/components/simpleaudio/SimpleAudio.h"
#include "utility/components/simpleaudio/SimpleSFXPlayer.h"

namespace QuillbeamGames {

void RegisterUtilityUITypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.";
    // The field names repeat the member names exactly, leading underscores included. String and
    // pointer are written separately, so a change to one has to be made by hand in the other.
    registry.Class<Gradient>(ns + "Gradient")
        .Base<engine::BaseMeshEffect>()
        .Field("_gradientMode", &Gradient::_gradientMode)
        .Field("_gradientDir", &Gradient::_gradientDir)
        .Field("_overwriteAllColor", &Gradient::_overwriteAllColor)
        .Field("_vertex1", &Gradient::_vertex1)
        .Field("_vertex2", &Gradient::_vertex2)
        .Field("targetGraphic", &Gradient::targetGraphic);
    // This type is registered as a data asset, while PaletteControl below is a behaviour with a
    // "palette" field next to its gradient, shadow and selectable fields.
    registry.Class<SelectablePalette>(ns + "SelectablePalette")
        .Base<engine::DataAsset>()
        .Field("addHighlightedColor", &SelectablePalette::addHighlightedColor)
        .Field("addPressedColor", &SelectablePalette::addPressedColor)
        .Field("normalColorV1", &SelectablePalette::normalColorV1)
        .Field("normalColorV2", &SelectablePalette::normalColorV2)
        .Field("disabledColorV1", &SelectablePalette::disabledColorV1)
        .Field("disabledColorV2", &SelectablePalette::disabledColorV2)
        .Field("shadowNormalColor", &SelectablePalette::shadowNormalColor)
        .Field("shadowDisabledColor", &SelectablePalette::shadowDisabledColor);
    registry.Class<PaletteControl>(ns + "PaletteControl")
        .Base<engine::Behaviour>()
        .Field("gradient", &PaletteControl::gradient)
        .Field("shadowImage", &PaletteControl::shadowImage)
        .Field("shadowComponent", &PaletteControl::shadowComponent)
        .Field("palette", &PaletteControl::palette)
        .Field("selectable", &PaletteControl::selectable);
    // Only the editor settings are listed. The shadow handle, its initial colour and isHasShadow
    // are left out because Awake works them out from the object each time, and the routines belong
    // to a running animation. FadeOutDuration starts with a capital, unlike its neighbours, and
    // the string must match that.
    registry.Class<JuicyText>(ns + "JuicyText")
        .Base<engine::Behaviour>()
        .Field("scaleTarget", &JuicyText::scaleTarget)
        .Field("startScale", &JuicyText::startScale)
        .Field("animationDuration", &JuicyText::animationDuration)
        .Field("animationEaseType", &JuicyText::animationEaseType)
        .Field("isFadeOut", &JuicyText::isFadeOut)
        .Field("FadeOutDuration", &JuicyText::FadeOutDuration)
        .Field("delayFadeOutTime", &JuicyText::delayFadeOutTime)
        .Field("isChangeOpacity", &JuicyText::isChangeOpacity)
        .Field("numberEaseType", &JuicyText::numberEaseType)
        .Field("_particleToPlay", &JuicyText::_particleToPlay);
    registry.Class<TextHyperlinks>(ns + "TextHyperlinks")
        .Base<engine::Behaviour>()
        .Field("hoveredColor", &TextHyperlinks::hoveredColor)
        .Field("pressedColor", &TextHyperlinks::pressedColor)
        .Field("usedColor", &TextHyperlinks::usedColor)
        .Field("usedHoveredColor", &TextHyperlinks::usedHoveredColor)
        .Field("usedPressedColor", &TextHyperlinks::usedPressedColor);
    // Registered by name and base alone, with no stored fields.
    registry.Class<SimpleAudio>(ns + "SimpleAudio").Base<engine::Behaviour>();
    registry.Class<SimpleSFXPlayer>(ns + "SimpleSFXPlayer")
        .Base<engine::Behaviour>()
        .Field("m_Interactable", &SimpleSFXPlayer::m_Interactable)
        .Field("playOnAwake", &SimpleSFXPlayer::playOnAwake)
        .Field("playerModules", &SimpleSFXPlayer::playerModules);
}

}  // namespace QuillbeamGames

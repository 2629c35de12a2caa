/*
 * Describes the colour, camera, mesh effect and rich-text label types to the type registry, giving
 * each a registered name and, for the classes, a base and the fields to expose.
 */
#include "engine/ui/UIRenderTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Color32.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Shadow.h"

namespace engine {

void RegisterUIRenderTypes(TypeRegistry& registry) {
    registry.Value<Color32>("Engine.Color32");
    registry.Class<Camera>("Engine.Camera")
        .Base<Behaviour>()
        .Field("orthographicSize", &Camera::m_orthographicSize)
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor);
    registry.Class<BaseMeshEffect>("Engine.UI.BaseMeshEffect").Base<Behaviour>().NoFactory();
    // The field strings are separate from the C++ names: "m_EffectColor" is bound to
    // m_effectColor, so renaming the member leaves the registered name unchanged.
    registry.Class<Shadow>("Engine.UI.Shadow")
        .Base<BaseMeshEffect>()
        .Field("m_EffectColor", &Shadow::m_effectColor)
        .Field("m_EffectDistance", &Shadow::m_effectDistance)
        .Field("m_UseGraphicAlpha", &Shadow::m_useGraphicAlpha);
    // Adds no fields of its own here, only the link to its base.
    registry.Class<RichTextLabel>("Engine.UI.RichTextLabel").Base<Text>();
}

}  // namespace engine

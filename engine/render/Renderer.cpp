/*
 * Describes the rendering classes to the type registry: a name for each, its base, and the members
 * reachable by field name. It runs in one pass from the general to the specific, so materials,
 * meshes and the common renderer base come before the renderers built on them. Field names are
 * plain strings tied to member pointers, so renaming a member leaves its registered name
 * unchanged.
 */
#include "engine/render/Renderer.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Renderer stands for the whole set: once it is found, everything below is skipped, so a type
    // added here must be registered in the same pass.
    if (registry.Find<Renderer>()) return;
    registry.Class<Material>("Engine.Material").Base<Object>().Field("name", &Material::name);
    registry.Class<Mesh>("Engine.Mesh").Base<Object>().Field("name", &Mesh::name);
    // The shared fields are listed once, here; the derived renderers below list only what they
    // add.
    registry.Class<Renderer>("Engine.Renderer")
        .Base<Behaviour>()
        .Field("material", &Renderer::material)
        .Field("sortingOrder", &Renderer::sortingOrder);
    registry.Class<MeshRenderer>("Engine.MeshRenderer")
        .Base<Renderer>()
        .Field("additionalVertexStreams", &MeshRenderer::additionalVertexStreams);
    registry.Class<MeshFilter>("Engine.MeshFilter")
        .Base<Component>()
        .Field("mesh", &MeshFilter::mesh);
    // The points are registered as "positions", without the member's prefix.
    registry.Class<LineRenderer>("Engine.LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::m_positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    // Registered ahead of SpriteRenderer, whose maskInteraction field has this type. A new enum
    // value needs its own name and value pair here.
    RegisterEnum<SpriteMaskInteraction>(
        registry, "Engine.SpriteMaskInteraction",
        {{"None", SpriteMaskInteraction::None},
         {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
         {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    registry.Class<SpriteRenderer>("Engine.SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
    registry.Class<SpriteMask>("Engine.SpriteMask")
        .Base<Renderer>()
        .Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
    // Adds no fields of its own, only its name and its base.
    registry.Class<ParticleSystemRenderer>("Engine.ParticleSystemRenderer").Base<Renderer>();
}

}  // namespace engine

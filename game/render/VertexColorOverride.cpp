/*
 * Paints one flat colour over a mesh by copying its vertices into a private mesh and handing that
 * copy to the renderer as an extra stream. Enabling builds the copy and then passes the stored
 * colour to the same static setter that callers use. Without a source mesh there is no copy, and
 * the setter then only stores the colour.
 */
#include "game/render/VertexColorOverride.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Game {

namespace {

// Colours closer than this (squared distance of the RGBA values) count as the same.
constexpr double kSameColorSqrDistance = 1e-10;

double SqrDistance(const engine::Color& a, const engine::Color& b) {
    const double dr = static_cast<double>(a.r) - b.r;
    const double dg = static_cast<double>(a.g) - b.g;
    const double db = static_cast<double>(a.b) - b.b;
    const double da = static_cast<double>(a.a) - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

void VertexColorOverride::Reset() {
    meshFilter.Reset(gameObject()->GetComponent<engine::MeshFilter>());
    meshRenderer.Reset(gameObject()->GetComponent<engine::MeshRenderer>());
}

void VertexColorOverride::OnEnable() {
    if (!meshFilter) meshFilter.Reset(gameObject()->GetComponent<engine::MeshFilter>());
    if (!meshRenderer) meshRenderer.Reset(gameObject()->GetComponent<engine::MeshRenderer>());
    auto* filter = meshFilter.Get();
    if (!filter || !filter->mesh) {
        meshEdited.reset();
        colorsEdited.clear();
        return;
    }
    meshEdited = std::make_shared<engine::Mesh>(filter->mesh->name + " (vertex colour)");
    meshEdited->SetVertices(filter->mesh->vertices());
    colorsEdited.assign(filter->mesh->vertices().size(), engine::Color::Clear());
    SetVertexColor(this, vertexColor);
}

void VertexColorOverride::SetVertexColor(VertexColorOverride* vco, const engine::Color& color) {
    if (!vco) return;
    if (!vco->meshEdited) {
        vco->vertexColor = color;
        return;
    }
    const int frame = engine::Time::frameCount();
    // A second colour in the same frame is dropped, not queued. vertexColor keeps the earlier
    // colour as well, so the caller has to ask again in a later frame.
    if (frame <= vco->lastFrameCount) return;
    // This return comes before the frame is recorded, so a repeated colour does not use up the
    // frame's one change.
    if (SqrDistance(color, vco->lastApplyColor) < kSameColorSqrDistance) return;
    vco->lastFrameCount = frame;
    for (auto& c : vco->colorsEdited) c = color;
    vco->vertexColor = color;
    vco->meshEdited->SetColors(vco->colorsEdited);
    vco->lastApplyColor = color;
    if (auto* renderer = vco->meshRenderer.Get())
        renderer->additionalVertexStreams = vco->meshEdited;
    vco->meshEdited->UploadMeshData(true);
}

}  // namespace Game

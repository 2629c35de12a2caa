/*
 * Tints a graphic's vertices while its mesh is built, multiplying each eligible vertex colour by a
 * blend of two stored colours. The setters store a value and mark the graphic dirty; the tint
 * appears when the engine next passes the mesh to ModifyMesh. That method takes the graphic's own
 * colour as the reference for eligibility and hands over to a pass across the whole mesh or one
 * per quad. Because tinting multiplies, it relies on freshly built vertices: a second pass over
 * the same ones could tint them twice.
 */
#include "utility/components/palette/Gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"

namespace QuillbeamGames {

namespace {

using engine::Color;

// The engine's colour equality: squared distance of the four channels below 1e-10.
bool SameColor(const Color& a, const Color& b) {
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}

Color Mean(const Color& a, const Color& b) {
    return (a + b) * 0.5f;
}

}  // namespace

// Falls back to the inherited graphic() when the cached handle is empty, for example in a setter
// called before Awake. Callers treat a null result as possible.
engine::Graphic* Gradient::Target() const {
    if (auto* g = targetGraphic.Get()) return g;
    return graphic();
}

void Gradient::Awake() {
    targetGraphic.Reset(GetComponent<engine::Graphic>());
}

void Gradient::SetGradientMode(QuillbeamGames::GradientMode mode) {
    _gradientMode = mode;
    if (auto* g = Target()) g->SetVerticesDirty();
}

void Gradient::SetGradientDir(QuillbeamGames::GradientDir dir) {
    _gradientDir = dir;
    if (auto* g = Target()) g->SetVerticesDirty();
}

void Gradient::SetOverwriteAllColor(bool value) {
    _overwriteAllColor = value;
    if (auto* g = Target()) g->SetVerticesDirty();
}

void Gradient::SetVertex1(engine::Color color) {
    _vertex1 = color;
    if (auto* g = Target()) g->SetAllDirty();
}

void Gradient::SetVertex2(engine::Color color) {
    _vertex2 = color;
    if (auto* g = Target()) g->SetAllDirty();
}

void Gradient::SetColorPair(const ColorPair& pair) {
    SetVertex1(pair.Vertext1);
    SetVertex2(pair.Vertext2);
}

void Gradient::Refresh() {
    if (auto* g = Target()) g->SetAllDirty();
}

bool Gradient::CompareCarefully(const engine::Color& col1, const engine::Color& col2) {
    // A step of an 8-bit channel is about 0.0039 and rounding shifts a value by at most about
    // 0.002, so the limit accepts a rounded copy of a colour and rejects one a full step away.
    return std::fabs(col1.r - col2.r) < 0.003f && std::fabs(col1.g - col2.g) < 0.003f &&
           std::fabs(col1.b - col2.b) < 0.003f && std::fabs(col1.a - col2.a) < 0.003f;
}

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    if (vh.currentVertCount() == 0 || !isActiveAndEnabled()) return;
    auto* g = Target();
    Color graphicColor = g ? g->color() : Color::White();
    if (_gradientMode == QuillbeamGames::GradientMode::Global) {
        ModifyGlobal(vh, graphicColor);
    } else {
        ModifyLocal(vh, graphicColor);
    }
}

void Gradient::ModifyGlobal(engine::VertexHelper& vh, const Color& graphicColor) {
    if (_gradientDir == GradientDir::DiagonalLeftToRight ||
        _gradientDir == GradientDir::DiagonalRightToLeft) {
        // This pass knows two axes, so a diagonal is stored back as Vertical; gradientDir() then
        // reports Vertical, and a later switch to Local uses it too.
        _gradientDir = GradientDir::Vertical;
    }
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.empty()) return;
    const int axis = _gradientDir == GradientDir::Vertical ? 1 : 0;
    // The ends come from stream order, not from a search for extremes, so the extent may be
    // negative: with low 10 and high 0, position 2 gives (2 - 10) / -10 = 0.8. Positions beyond an
    // end are clamped to that end's colour.
    const float low = stream.back().position[axis];
    const float high = stream.front().position[axis];
    const float extent = high - low;

    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        if (!_overwriteAllColor && !SameColor(v.color.ToColor(), graphicColor)) continue;
        // With no extent (first and last vertex level) the whole graphic takes the first colour.
        float t = extent == 0.0f ? 1.0f : std::clamp((v.position[axis] - low) / extent, 0.0f, 1.0f);
        Color tint = _vertex2 + (_vertex1 - _vertex2) * t;
        v.color = engine::Color32::FromColor(v.color.ToColor() * tint);
        vh.SetUIVertex(v, i);
    }
}

void Gradient::ModifyLocal(engine::VertexHelper& vh, const Color& graphicColor) const {
    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        if (!_overwriteAllColor && !CompareCarefully(v.color.ToColor(), graphicColor)) continue;
        // Relies on vertices coming in fours, quad after quad: i = 6 is corner 2 of the second
        // quad. With DiagonalLeftToRight, corner 0 takes the first colour, corner 2 the second,
        // and corners 1 and 3 their average.
        const int k = i % 4;
        bool known = true;
        Color tint;
        switch (_gradientDir) {
            case GradientDir::Vertical:
                tint = k <= 1 ? _vertex1 : _vertex2;
                break;
            case GradientDir::Horizontal:
                tint = (k == 0 || k == 3) ? _vertex1 : _vertex2;
                break;
            case GradientDir::DiagonalLeftToRight:
                tint = k == 0 ? _vertex1 : k == 2 ? _vertex2 : Mean(_vertex1, _vertex2);
                break;
            case GradientDir::DiagonalRightToLeft:
                tint = k == 1 ? _vertex1 : k == 3 ? _vertex2 : Mean(_vertex1, _vertex2);
                break;
            default:
                known = false;
                break;
        }
        if (known) v.color = engine::Color32::FromColor(v.color.ToColor() * tint);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace QuillbeamGames

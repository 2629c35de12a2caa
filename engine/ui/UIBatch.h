#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// One vertex of the UI as it reaches the screen (named apart from the model's UIVertex of
// VertexHelper.h, which is in the graphic's local space): position in screen pixels (origin at the
// bottom-left corner, y up), texture coordinate (0..1, v up) and colour (alpha already multiplied
// by the canvas groups above it).
struct UIBatchVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::White();
};

// A clip rectangle in whole screen pixels (lower-left corner and size).
struct UIClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const UIClipRect&) const = default;
};

// Triangles of the UI that share one texture and one clip rectangle, drawn in list order with
// alpha blending and no depth test. A null texture samples as opaque white, so the colours alone
// show. Texture colours are multiplied by the vertex colours.
struct UIBatch {
    std::shared_ptr<const Texture2D> texture;
    std::vector<UIBatchVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face
    std::optional<UIClipRect> clip;
    // Instead of `texture`: what a camera drew into a render texture (a raw image naming one).
    std::shared_ptr<const RenderTexture> renderTexture;
};

}  // namespace engine

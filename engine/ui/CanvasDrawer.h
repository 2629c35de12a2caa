#pragma once
#include <vector>

#include "engine/ui/UIBatch.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

// Turns the UI model into what the screen shows: the batches of every screen canvas, in the
// order UIDrawList gives (later batches over earlier ones), for the renderer to draw over the
// cameras' picture. Per graphic:
// - Image: its sprite (Resources::Load<Sprite>(m_sprite)) when that names a sprite with a
//   texture: the sprite's rectangle of the texture over the laid-out rectangle; else a solid
//   quad (texture nullptr) in the image's colour.
// - Text: glyphs of the UI font (Font::Default) in the label's colour, wrapped to its rectangle;
//   RichTextLabel: each character's glyph in its grid cell, in its colour, and its underlines.
//   Text batches are clipped to the label's screen rectangle.
// - any other graphic: its model mesh (GraphicMesh::Build), untextured.
// Mesh effects on the object (shadows, gradients) rewrite the vertices first, text included.
// Vertex colours carry the graphic's colour with the canvas groups' alpha multiplied in; a
// graphic whose alpha or whose groups' alpha is 0 draws nothing. Neighbouring batches with the
// same texture and clip are merged. Glyph atlas pages that new glyphs went to are applied
// (Texture2D::Apply) before the call returns, so their uploaded copies are what the batches
// sample. Main thread only.
class CanvasDrawer {
  public:
    static std::vector<UIBatch> Collect();
    // Appends the batches of one graphic (see Collect) to `out`.
    static void AppendItem(const UIDrawItem& item, std::vector<UIBatch>& out);
};

}  // namespace engine

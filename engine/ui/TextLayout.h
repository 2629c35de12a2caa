#pragma once
#include "engine/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextMesh.h"

namespace engine {

class Font;
class RichTextLabel;
class Text;

// Places the glyphs of labels. `local` is the label's laid-out rectangle (its own space) and
// `scale` the screen pixels per local unit: glyphs are rasterised at fontSize x scale pixels so
// they land one texel per screen pixel. Every quad is cut to the label's rectangle (texture
// coordinates cut with it), so nothing reaches outside it.
class TextLayout {
  public:
    // Plain text: lines break at '\n' and wrap at the rectangle's width (between words; a word
    // wider than the rectangle breaks between characters); lines are the font's line height
    // apart. Top-left alignment puts the first line's ascender at the rectangle's top and each
    // line's start at its left edge; otherwise each line gets its share of the free width (a
    // half or all of it) and the block (first ascender to last descender) its share of the free
    // height, rounded to whole pixels.
    // The label's colour. `shift` (local units) moves the glyphs, not the rectangle they are cut
    // to: the drawing uses it to put the glyphs on whole screen pixels.
    static TextMesh LayOutText(Font& font, const Text& label, const Rect& local, float scale,
                               const Vector2& shift = Vector2::Zero());
    // A rich-text label: each visible character's glyph inside its cell of the label's layout,
    // rasterised for that cell's height (a <size> run gets glyphs of its own size, its
    // ascender-to-descender band centred in the cell), in that character's colour (the colours in
    // its vertex arrays); underlines as laid out; each <sprite> picture of the label's sprite set
    // (TextSpriteSet) over its square.
    static TextMesh LayOutRichText(Font& font, const RichTextLabel& label, const Rect& local,
                                   float scale);

    // Cuts an axis-aligned quad (and its texture rectangle alike) to `clip`; false when nothing
    // is left.
    static bool ClipQuad(Rect& quad, Rect& uv, const Rect& clip);
};

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/ui/Color32.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;

// One link of a label's last layout: its id (the tag's value), its first character index and its
// number of characters.
struct TextLinkInfo {
    std::string linkId;
    int linkTextfirstCharacterIndex = 0;
    int linkTextLength = 0;
    const std::string& GetLinkID() const { return linkId; }
};

// One font change of a label's last layout: the font asset and material a <font> or <material>
// tag names (the material is empty when the tag names none). The grid layout draws every
// character in the label's own font; the names are passed on for drawings that switch fonts.
struct TextFontInfo {
    std::string fontName;
    std::string materialName;
};

// One character of a label's last layout (tags removed). Every character has a quad of four
// vertices in its mesh, from vertexIndex on, in the order top-left, top-right, bottom-right,
// bottom-left; white space is not visible. underlineVertexIndex is the first of the 12 vertices
// of the underline that runs under the character, or 0 when it is not underlined.
struct TextCharacterInfo {
    char32_t character = 0;
    int materialReferenceIndex = 0;
    int vertexIndex = 0;
    bool isVisible = false;
    bool isUnderlined = false;
    int underlineVertexIndex = 0;
    int lineNumber = 0;
    // Index into TextInfo::fontInfo of the font tag the character stands in, or -1.
    int fontIndex = -1;
    Vector3 bottomLeft;
    Vector3 topRight;
};

// The vertex arrays of one mesh of a label (one per font; this label uses one).
struct TextMeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
};

// One inline sprite of a label's last layout (<sprite=N>, <sprite index=N>, <sprite name="x">):
// the sprite asked for and the square it takes (its font size on a side), label-local units.
struct TextSpriteInfo {
    int index = -1;    // -1 when named
    std::string name;  // empty when indexed
    int lineNumber = 0;
    Vector3 bottomLeft;
    Vector3 topRight;
};

struct TextInfo {
    int characterCount = 0;
    // The laid-out text's extent from the rectangle's left edge (the widest line, gaps and
    // trailing white space included) and its lines' total height; 0 x 0 for an empty text.
    float preferredWidth = 0;
    float preferredHeight = 0;
    std::vector<TextSpriteInfo> spriteInfo;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLinkInfo> linkInfo;
    std::vector<TextFontInfo> fontInfo;
    std::vector<TextMeshInfo> meshInfo;
};

// A text label with rich-text markup: <link="id">...</link> (also <link=id>), <u>...</u>,
// <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <font="name" material="name">...</font>
// (material optional, quotes optional) and <material="name">...</material>; any other text
// between < and > is shown as it stands. Font and material tags show nothing; they are recorded
// in TextInfo::fontInfo. The layout is a fixed grid: every character is a cell 0.6 x its size
// wide and its size high, lines break at '\n' and <br> and are fontSize apart, the first line's
// top-left is the laid-out rectangle's top-left corner (label-local units, UILayout::LocalRectOf),
// a cell stands on its line's bottom. The alignment then moves each line across by its share of
// the free width (the rectangle's width less the line's extent: 0, a half or all of it) and the
// block of lines (their count x fontSize high) down by its share of the free height. A character's
// colour is its colour tag's (alpha times the label's alpha) or the label's colour.
//
// Spacing tags (values in label units; "em" multiplies by the current size, "%" of it for size):
//   <size=N> / <size=N%> / <size=+N> / <size=-N> ... </size>   the characters' size
//   <space=N>                      a gap of N
//   <cspace=N> ... </cspace>       N more after every character
//   <voffset=N> ... </voffset>     cells raised by N (the line stays)
//   <sprite=N>, <sprite index=N>, <sprite name="x">   a square of the current size
//                                   (TextInfo::spriteInfo), no character
//   <b> </b> <i> </i>              recognised; the grid's cells keep their width
// A value that does not read as a number leaves the tag shown as text.
//
// textInfo() lays the text out again only when the text, colour, font size or rectangle changed
// since the last layout, so colours written into its vertex arrays stay until then;
// UpdateVertexData() hands the arrays to the drawing (the model counts the uploads).
class RichTextLabel : public Text {
  public:
    RichTextLabel() = default;

    TextInfo& textInfo() const;
    // Lays out again now, dropping colours written into the arrays.
    void ForceMeshUpdate() const;
    void UpdateVertexData() { ++m_uploadCount; }
    int vertexUploadCount() const { return m_uploadCount; }

    // The index of the link whose characters contain the screen point, or -1. On a screen
    // canvas the point is mapped through the UI layout (where the glyphs are drawn) and `camera`
    // is not used; elsewhere `camera` is the camera of the label's canvas, or nullptr when world
    // positions are screen pixels.
    int FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) const;
    // The label's local point under a screen point (see FindIntersectingLink).
    Vector2 ScreenToLocal(const Vector2& screenPoint, const Camera* camera) const;

    // Emits the current vertex arrays as quads (characters, then underlines).
    void PopulateMesh(VertexHelper& vh) const;

  private:
    struct LayoutKey {
        std::string text;
        Color color;
        int fontSize = 0;
        HorizontalAlignmentOptions horizontal = HorizontalAlignmentOptions::Left;
        VerticalAlignmentOptions vertical = VerticalAlignmentOptions::Top;
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentKey() const;
    void Layout() const;
    void Align(const std::vector<float>& lineExtent, float blockHeight) const;

    mutable TextInfo m_info;
    mutable LayoutKey m_key;
    mutable bool m_laidOut = false;
    int m_uploadCount = 0;
};

}  // namespace engine

#pragma once

namespace engine {

class RectTransform;
class Text;

// What layout groups read of a child, in label units. Axis 0 is the width, 1 the height.
class LayoutUtility {
  public:
    // The text's own extent: a rich-text label's laid-out extent (tags honoured, see
    // RichTextLabel); a plain label's widest line of glyph advances at its font size and its
    // lines' height (0 when the UI font cannot be opened).
    static float GetPreferredWidth(const Text& label);
    static float GetPreferredHeight(const Text& label);

    // A child's sizes: its enabled LayoutElement's value when set, else (preferred only) its
    // label's extent when it carries one, else its rectangle's size. Min falls back to 0;
    // flexible to 0.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether the child takes part in its parent's layout (active, no ignoring LayoutElement).
    static bool TakesPart(const RectTransform& rect);
};

}  // namespace engine

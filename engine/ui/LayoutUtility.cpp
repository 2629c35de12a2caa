/*
 * Answers what a layout group asks about a child: its minimum, preferred and flexible size on an
 * axis, and whether it takes part at all. Each query first consults the child's LayoutElement,
 * where a negative value means unset, and then falls back to the label, the rectangle or zero.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// The first enabled element wins; later ones on the same object are ignored.
const LayoutElement* ElementOf(const RectTransform& rect) {
    auto* go = rect.gameObject();
    if (!go) return nullptr;
    for (auto* e : go->GetComponents<LayoutElement>()) {
        if (e->enabled()) return e;
    }
    return nullptr;
}

// Lines of plain text: the widest line's advances at the label's font size.
float PlainWidth(const Text& label) {
    if (label.text().empty() || label.m_fontSize <= 0) return 0;
    auto font = Font::Default();
    if (!font) return 0;
    float widest = 0, line = 0;
    const std::string& s = label.text();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte of a UTF-8 sequence gives the number of bytes that follow, and the mask
        // below strips its length bits. For C3 A9, extra is 1, the mask 0x1F leaves 3, and (3 <<
        // 6) | 0x29 gives U+00E9. A sequence cut off by the end of the string is measured byte by
        // byte.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t cp = b;
        if (extra > 0 && i + static_cast<size_t>(extra) < s.size()) {
            cp = b & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
            i += static_cast<size_t>(extra) + 1;
        } else {
            ++i;
        }
        if (cp == '\n') {
            line = 0;
            continue;
        }
        if (cp == '\r') continue;
        line += font->Glyph(cp == '\t' ? U' ' : cp, label.m_fontSize).advance;
        // Updated after every glyph, so the last line counts without a closing newline.
        widest = std::max(widest, line);
    }
    return widest;
}

}  // namespace

float LayoutUtility::GetPreferredWidth(const Text& label) {
    if (auto* rich = dynamic_cast<const RichTextLabel*>(&label))
        return rich->textInfo().preferredWidth;
    return PlainWidth(label);
}

float LayoutUtility::GetPreferredHeight(const Text& label) {
    if (auto* rich = dynamic_cast<const RichTextLabel*>(&label))
        return rich->textInfo().preferredHeight;
    if (label.text().empty()) return 0;
    // A trailing newline adds an empty line: "a\nb\n" counts as 3 lines, 60 units high at a line
    // height of 20. Without a font, the font size serves as the line height.
    const auto lines = 1 + std::count(label.text().begin(), label.text().end(), '\n');
    auto font = Font::Default();
    const float lineHeight =
        font ? font->Metrics(label.m_fontSize).lineHeight : static_cast<float>(label.m_fontSize);
    return static_cast<float>(lines) * lineHeight;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->minWidth() : e->minHeight();
        if (v >= 0) return v;
    }
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    if (auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        // The minimum is a floor here and for the fallback below: preferred 40 with minimum 60
        // gives 60.
        if (v >= 0) return std::max(v, GetMinSize(rect, axis));
    }
    const Rect own = UILayout::LocalRectOf(rect);
    float size = axis == 0 ? own.width : own.height;
    if (auto* go = rect.gameObject()) {
        // A label's extent replaces the rectangle's size even when it is smaller.
        if (auto* label = go->GetComponent<Text>())
            size = axis == 0 ? GetPreferredWidth(*label) : GetPreferredHeight(*label);
    }
    return std::max(size, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        if (v >= 0) return v;
    }
    return 0;
}

bool LayoutUtility::TakesPart(const RectTransform& rect) {
    auto* go = rect.gameObject();
    // Only the child's own active flag is tested, so an inactive ancestor does not exclude it.
    if (!go || !go->activeSelf()) return false;
    auto* e = ElementOf(rect);
    return !(e && e->ignoreLayout());
}

}  // namespace engine

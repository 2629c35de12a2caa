/*
 * Lays out tagged text on a grid of fixed-proportion cells and answers drawing and link queries
 * from the result. textInfo() compares the current inputs with the key of the last layout and
 * rebuilds only when they differ; PopulateMesh and FindIntersectingLink both go through it. Layout
 * walks the string once, keeping a stack per nested style and writing character, sprite, font and
 * link records along with one quad per character, as if aligned to the top left. Align then shifts
 * that block into place, and underline quads are added last, from the shifted positions.
 */
#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Characters have no metrics of their own: at size 20 each takes 12 units, newlines excepted.
constexpr float kCellWidth = 0.6f;      // of the font size
constexpr float kUnderlineDrop = 0.1f;  // of the line height, above the line's bottom
constexpr float kUnderlineHeight = 0.05f;

// Decodes the code point at s[i], advancing i; a malformed byte reads as itself.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. A stray continuation byte, 0x80 to 0xBF, gets 0
    // and is returned as it is.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string yields its lead byte alone, so the reads below
    // stay inside the string.
    if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    // The shift leaves the payload bits of the lead byte, and each further byte adds six. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::optional<Color> ParseHexColor(const std::string& v) {
    // Six digits leave alpha at 1, eight set it. "#FF8000" becomes 1, 0.502, 0, 1.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        int hi = hex(v[1 + k * 2]), lo = hex(v[2 + k * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Unquote(std::string v) {
    // Strips only a matching pair; a lone or mismatched quote stays part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Splits the value of a font tag: `"A" material="A_Outline"`, `A material=A_Outline`, `"A"`.
// Nothing when the font's name is empty or something other than a material follows it.
std::optional<TextFontInfo> ParseFontTag(const std::string& v) {
    // Reads a quoted or bare value at i and leaves i just after it. A bare value ends at a space;
    // a quote that is never closed takes the rest of the string.
    auto readValue = [&](size_t& i) {
        std::string out;
        if (i < v.size() && (v[i] == '"' || v[i] == '\'')) {
            const char quote = v[i];
            size_t end = v.find(quote, i + 1);
            if (end == std::string::npos) end = v.size();
            out = v.substr(i + 1, end - i - 1);
            i = end < v.size() ? end + 1 : end;
        } else {
            size_t end = v.find(' ', i);
            if (end == std::string::npos) end = v.size();
            out = v.substr(i, end - i);
            i = end;
        }
        return out;
    };
    TextFontInfo info;
    size_t i = 0;
    info.fontName = readValue(i);
    if (info.fontName.empty()) return std::nullopt;
    while (i < v.size() && v[i] == ' ') ++i;
    if (i == v.size()) return info;
    constexpr std::string_view kMaterial = "material=";
    // compare() copes with a tail shorter than the keyword: it simply differs, and the tag is
    // refused.
    if (v.compare(i, kMaterial.size(), kMaterial) != 0) return std::nullopt;
    i += kMaterial.size();
    info.materialName = readValue(i);
    while (i < v.size() && v[i] == ' ') ++i;
    if (i != v.size()) return std::nullopt;
    return info;
}

// A length of a spacing tag: "12", "-3.5", "1.5em" (times `em`), optionally quoted; nothing
// when it is not a finite number.
std::optional<float> ParseLength(const std::string& raw, float em) {
    const std::string v = Unquote(raw);
    if (v.empty()) return std::nullopt;
    size_t used = 0;
    float n = 0;
    try {
        // `used` marks where the number stops and the unit begins. "1.5em" with em 20 reads 1.5,
        // since the e has no exponent digits after it, and gives 30. stof throws when there is no
        // number or it is out of range.
        n = std::stof(v, &used);
    } catch (...) {
        return std::nullopt;
    }
    // stof also accepts "inf" and "nan", which would spoil every later pen position.
    if (!std::isfinite(n)) return std::nullopt;
    const std::string unit = v.substr(used);
    if (unit.empty() || unit == "px") return n;
    if (unit == "em") return n * em;
    return std::nullopt;
}

// The value of <size=...>: absolute, a percentage of the base, or relative with a sign.
std::optional<float> ParseSize(const std::string& raw, float base, float current) {
    const std::string v = Unquote(raw);
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        auto n = ParseLength(v.substr(0, v.size() - 1), 0);
        if (!n) return std::nullopt;
        return base * *n / 100.0f;
    }
    auto n = ParseLength(v, current);
    if (!n) return std::nullopt;
    // A sign is relative to the label's base size, not to the enclosing size tag. With base 20,
    // "+4" gives 24 and "-30" stops at 0, while "150%" above gives 30. Only an em value looks at
    // the current size.
    if (v[0] == '+' || v[0] == '-') return std::max(0.0f, base + *n);
    return std::max(0.0f, *n);
}

// The sprite a <sprite...> tag asks for: "=3", " index=3", " name=\"coin\"", "=\"coin\"".
std::optional<TextSpriteInfo> ParseSpriteTag(const std::string& rest) {
    TextSpriteInfo info;
    std::string value;
    bool named = false;
    if (rest.rfind("=", 0) == 0) {
        value = rest.substr(1);
    } else if (rest.rfind(" index=", 0) == 0) {
        value = rest.substr(7);
    } else if (rest.rfind(" name=", 0) == 0) {
        value = rest.substr(6);
        named = true;
    } else {
        return std::nullopt;
    }
    // Has to be read before Unquote removes the evidence: =3 is an index, but ="3" is a sprite
    // named 3.
    const bool quoted = !value.empty() && (value.front() == '"' || value.front() == '\'');
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (named || quoted) {
        info.name = value;
        return info;
    }
    // stoi would accept a sign or trailing letters, so anything but digits is refused first. That
    // leaves overflow as the case for the catch below.
    if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    try {
        info.index = std::stoi(value);
    } catch (...) {
        return std::nullopt;
    }
    return info;
}

}  // namespace

// Gathers the inputs that decide whether a layout is still valid. Anything new that Layout reads
// must be added here and to the key's comparison, or textInfo() keeps returning the old result.
RichTextLabel::LayoutKey RichTextLabel::CurrentKey() const {
    LayoutKey key;
    key.text = m_text;
    key.color = m_color;
    key.fontSize = m_fontSize;
    key.horizontal = m_HorizontalAlignment;
    key.vertical = m_VerticalAlignment;
    if (auto* rt = rectTransform()) {
        Rect r = UILayout::LocalRectOf(*rt);
        key.x = r.x;
        key.y = r.y;
        key.w = r.width;
        key.h = r.height;
    }
    return key;
}

// Hands out the cached object itself, so a caller's edits to it last until an input changes or
// ForceMeshUpdate runs; both replace m_info as a whole.
TextInfo& RichTextLabel::textInfo() const {
    LayoutKey key = CurrentKey();
    if (!m_laidOut || !(key == m_key)) ForceMeshUpdate();
    return m_info;
}

void RichTextLabel::ForceMeshUpdate() const {
    // The key is stored before Layout runs because Layout and Align take the rectangle from m_key.
    m_key = CurrentKey();
    m_laidOut = true;
    Layout();
}

void RichTextLabel::Layout() const {
    m_info = TextInfo{};
    m_info.meshInfo.resize(1);
    auto& mesh = m_info.meshInfo[0];

    const float lineHeight = static_cast<float>(m_fontSize);
    const float left = m_key.x;
    // y grows upwards, so the top edge is the rectangle's y plus its height, and lines go down
    // from there.
    const float top = m_key.y + m_key.h;

    std::vector<Color> colorStack;
    std::vector<int> fontStack;  // indices into m_info.fontInfo
    std::vector<float> sizeStack;
    std::vector<float> voffsetStack;
    std::vector<float> cspaceStack;
    int underlineDepth = 0;
    int openLink = -1;
    int line = 0;
    float pen = 0;  // from the left edge, along the line
    float widest = 0;
    std::vector<float> lineExtent(1, 0.0f);  // each line's extent from the left edge
    bool anything = false;
    const std::string& s = m_text;
    // The innermost open tag wins; with none open, the label's own default applies.
    auto size = [&] { return sizeStack.empty() ? lineHeight : sizeStack.back(); };
    auto voffset = [&] { return voffsetStack.empty() ? 0.0f : voffsetStack.back(); };
    auto cspace = [&] { return cspaceStack.empty() ? 0.0f : cspaceStack.back(); };
    // A negative space can move the pen back, but the extents keep the furthest point reached.
    // Spaces and sprites also pass through here, so they count towards the preferred size without
    // being characters.
    auto advance = [&](float by) {
        pen += by;
        widest = std::max(widest, pen);
        lineExtent.back() = std::max(lineExtent.back(), pen);
        anything = true;
    };

    auto emitChar = [&](char32_t cp) {
        TextCharacterInfo ci;
        ci.character = cp;
        // Each character owns four vertices from this index on, newlines and blanks included.
        // Align depends on that.
        ci.vertexIndex = static_cast<int>(mesh.vertices.size());
        ci.isVisible = !(cp == ' ' || cp == '\n' || cp == '\t' || cp == '\r');
        // Leaving out the newline ends an underline run at the line break.
        ci.isUnderlined = underlineDepth > 0 && cp != '\n';
        ci.lineNumber = line;
        ci.fontIndex = fontStack.empty() ? -1 : fontStack.back();
        const float cellHeight = size();
        float x0 = left + pen;
        float y0 = top - static_cast<float>(line + 1) * lineHeight + voffset();
        float x1 = cp == '\n' ? x0 : x0 + cellHeight * kCellWidth;
        float y1 = y0 + cellHeight;
        ci.bottomLeft = {x0, y0, 0};
        ci.topRight = {x1, y1, 0};
        // A color tag replaces the label's colour but its alpha is multiplied by the label's, so
        // fading the label fades tagged text as well.
        Color c = colorStack.empty() ? m_color
                                     : Color{colorStack.back().r, colorStack.back().g,
                                             colorStack.back().b, colorStack.back().a * m_color.a};
        Color32 c32 = Color32::FromColor(c);
        // Corner order is top left, top right, bottom right, bottom left; the underline quads use
        // the same one.
        for (const Vector3& p :
             {Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}, Vector3{x0, y0, 0}}) {
            mesh.vertices.push_back(p);
            mesh.colors32.push_back(c32);
        }
        m_info.characterInfo.push_back(ci);
        anything = true;
        // The line number moves on only after the record is stored, so a newline belongs to the
        // line it ends. lineExtent gains an entry here to stay at one per line.
        if (cp == '\n') {
            ++line;
            pen = 0;
            lineExtent.push_back(0.0f);
        } else {
            advance(x1 - x0 + cspace());
        }
    };

    size_t i = 0;
    while (i < s.size()) {
        // A tag runs to the next '>'. When there is none, or the tag is unknown or its value
        // malformed, i has not moved and the '<' is emitted as an ordinary character, followed by
        // the rest of the tag as text.
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "u") {
                    ++underlineDepth;
                } else if (tag == "/u") {
                    // A closing tag without an opening one is swallowed; the depth cannot fall
                    // below 0.
                    if (underlineDepth > 0) --underlineDepth;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // The grid's cells keep their width in bold and italics.
                } else if (tag == "br") {
                    // Emits a real newline character, so it is counted in characterInfo and in
                    // link lengths.
                    emitChar('\n');
                } else if (tag.rfind("size=", 0) == 0) {
                    if (auto v = ParseSize(tag.substr(5), lineHeight, size()))
                        sizeStack.push_back(*v);
                    else
                        handled = false;
                } else if (tag == "/size") {
                    if (!sizeStack.empty()) sizeStack.pop_back();
                } else if (tag.rfind("space=", 0) == 0) {
                    // Moves the pen without a character record, so character indexes are
                    // unaffected.
                    if (auto v = ParseLength(tag.substr(6), size()))
                        advance(*v);
                    else
                        handled = false;
                } else if (tag.rfind("cspace=", 0) == 0) {
                    if (auto v = ParseLength(tag.substr(7), size()))
                        cspaceStack.push_back(*v);
                    else
                        handled = false;
                } else if (tag == "/cspace") {
                    if (!cspaceStack.empty()) cspaceStack.pop_back();
                } else if (tag.rfind("voffset=", 0) == 0) {
                    if (auto v = ParseLength(tag.substr(8), size()))
                        voffsetStack.push_back(*v);
                    else
                        handled = false;
                } else if (tag == "/voffset") {
                    if (!voffsetStack.empty()) voffsetStack.pop_back();
                } else if (tag.rfind("sprite", 0) == 0) {
                    if (auto sprite = ParseSpriteTag(tag.substr(6))) {
                        // Sprites are squares of the current size, standing on the line's bottom
                        // like characters. They go to their own list and add nothing to the mesh.
                        const float side = size();
                        const float y0 =
                            top - static_cast<float>(line + 1) * lineHeight + voffset();
                        sprite->bottomLeft = {left + pen, y0, 0};
                        sprite->topRight = {left + pen + side, y0 + side, 0};
                        sprite->lineNumber = line;
                        m_info.spriteInfo.push_back(std::move(*sprite));
                        advance(side + cspace());
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    if (!colorStack.empty()) colorStack.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    auto c = ParseHexColor(Unquote(tag.substr(6)));
                    if (c)
                        colorStack.push_back(*c);
                    else
                        handled = false;
                } else if (tag.rfind("font=", 0) == 0) {
                    if (auto f = ParseFontTag(tag.substr(5))) {
                        // Entries are only ever appended; a closing tag pops the stack alone. The
                        // indexes stored in earlier characters therefore stay valid.
                        m_info.fontInfo.push_back(std::move(*f));
                        fontStack.push_back(static_cast<int>(m_info.fontInfo.size()) - 1);
                    } else {
                        handled = false;
                    }
                } else if (tag.rfind("material=", 0) == 0) {
                    TextFontInfo f;
                    // A material tag changes only the material, so it copies the font name in
                    // force, or leaves it unset outside any font tag.
                    if (!fontStack.empty())
                        f.fontName =
                            m_info.fontInfo[static_cast<size_t>(fontStack.back())].fontName;
                    f.materialName = Unquote(tag.substr(9));
                    m_info.fontInfo.push_back(std::move(f));
                    fontStack.push_back(static_cast<int>(m_info.fontInfo.size()) - 1);
                } else if (tag == "/font" || tag == "/material") {
                    // Both share one stack, so either closing tag ends the latest entry, whichever
                    // kind opened it.
                    if (!fontStack.empty()) fontStack.pop_back();
                } else if (tag.rfind("link=", 0) == 0) {
                    // Links do not nest: a new one ends the one still open at this character.
                    if (openLink >= 0) {
                        auto& l = m_info.linkInfo[static_cast<size_t>(openLink)];
                        l.linkTextLength = static_cast<int>(m_info.characterInfo.size()) -
                                           l.linkTextfirstCharacterIndex;
                    }
                    TextLinkInfo l;
                    l.linkId = Unquote(tag.substr(5));
                    l.linkTextfirstCharacterIndex = static_cast<int>(m_info.characterInfo.size());
                    m_info.linkInfo.push_back(l);
                    openLink = static_cast<int>(m_info.linkInfo.size()) - 1;
                } else if (tag == "/link") {
                    if (openLink >= 0) {
                        auto& l = m_info.linkInfo[static_cast<size_t>(openLink)];
                        // The length counts characters since the opening tag: opened at 5 with 9
                        // characters now stored, it is 4.
                        l.linkTextLength = static_cast<int>(m_info.characterInfo.size()) -
                                           l.linkTextfirstCharacterIndex;
                        openLink = -1;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        emitChar(NextCodePoint(s, i));
    }
    // Measured before alignment, so the preferred size does not depend on the rectangle's size
    // unless the text does.
    m_info.preferredWidth = widest;
    // Two lines at font size 20 give 40. Text that placed nothing, such as an empty string or lone
    // style tags, gives 0 instead of one line.
    m_info.preferredHeight = anything ? static_cast<float>(line + 1) * lineHeight : 0.0f;
    // A link left open runs to the end of the text.
    if (openLink >= 0) {
        auto& l = m_info.linkInfo[static_cast<size_t>(openLink)];
        l.linkTextLength =
            static_cast<int>(m_info.characterInfo.size()) - l.linkTextfirstCharacterIndex;
    }
    m_info.characterCount = static_cast<int>(m_info.characterInfo.size());
    // Must come before the underlines: they are built from the shifted character boxes, and Align
    // moves only the characters' own vertices and the sprites.
    Align(lineExtent, static_cast<float>(line + 1) * lineHeight);

    // Underlines: one of 12 vertices (start cap, middle, end cap) per run of underlined characters
    // on one line, after every character's quad.
    const float thickness = lineHeight * kUnderlineHeight;
    size_t k = 0;
    auto& chars = m_info.characterInfo;
    while (k < chars.size()) {
        if (!chars[k].isUnderlined) {
            ++k;
            continue;
        }
        size_t end = k;
        // Extends the run while the next character is underlined and on the same line, so
        // wrapped-over tags yield one underline per line.
        while (end + 1 < chars.size() && chars[end + 1].isUnderlined &&
               chars[end + 1].lineNumber == chars[k].lineNumber)
            ++end;
        int start = static_cast<int>(mesh.vertices.size());
        float x0 = chars[k].bottomLeft.x, x3 = chars[end].topRight.x;
        // Height and colour come from the run's first character, so a later voffset or color tag
        // inside the run does not change them.
        float y0 = chars[k].bottomLeft.y + lineHeight * kUnderlineDrop;
        float y1 = y0 + thickness;
        // The end caps are as wide as the line is thick. On a run narrower than that, say 0.5 with
        // thickness 1, x1 and x2 both land on x3, so no part turns inside out.
        float x1 = std::min(x0 + thickness, x3), x2 = std::max(x3 - thickness, x1);
        Color32 c32 = mesh.colors32[static_cast<size_t>(chars[k].vertexIndex)];
        for (auto [a, b] : {std::pair{x0, x1}, std::pair{x1, x2}, std::pair{x2, x3}}) {
            for (const Vector3& p :
                 {Vector3{a, y1, 0}, Vector3{b, y1, 0}, Vector3{b, y0, 0}, Vector3{a, y0, 0}}) {
                mesh.vertices.push_back(p);
                mesh.colors32.push_back(c32);
            }
        }
        // The whole run shares the index of the underline's first vertex.
        for (size_t j = k; j <= end; ++j) chars[j].underlineVertexIndex = start;
        k = end + 1;
    }
}

// Moves each line across by its share of the free width and the whole block down by its share
// of the free height. Text wider or taller than the rectangle moves the other way, past its
// edges (the drawing cuts it there).
void RichTextLabel::Align(const std::vector<float>& lineExtent, float blockHeight) const {
    // Negative because moving down lowers y. With a rectangle 100 high, a block of 40 and a share
    // of 0.5, the shift is -30.
    const float dy = -(m_key.h - blockHeight) * VerticalShare();
    std::vector<float> dx(lineExtent.size());
    for (size_t l = 0; l < lineExtent.size(); ++l)
        dx[l] = (m_key.w - lineExtent[l]) * HorizontalShare();
    if (dy == 0 && std::all_of(dx.begin(), dx.end(), [](float d) { return d == 0; })) return;
    auto shiftOf = [&](int lineNumber) {
        // Line numbers index dx directly; the clamp keeps an out-of-range one on the nearest line.
        const auto l =
            static_cast<size_t>(std::clamp(lineNumber, 0, static_cast<int>(dx.size()) - 1));
        return Vector3{dx[l], dy, 0};
    };
    auto& vertices = m_info.meshInfo[0].vertices;
    for (auto& ci : m_info.characterInfo) {
        const Vector3 d = shiftOf(ci.lineNumber);
        ci.bottomLeft = ci.bottomLeft + d;
        ci.topRight = ci.topRight + d;
        // The record and its four vertices must move together, since hit tests read the box and
        // drawing reads the mesh.
        for (int k = 0; k < 4; ++k) {
            auto& v = vertices[static_cast<size_t>(ci.vertexIndex + k)];
            v = v + d;
        }
    }
    for (auto& sprite : m_info.spriteInfo) {
        const Vector3 d = shiftOf(sprite.lineNumber);
        sprite.bottomLeft = sprite.bottomLeft + d;
        sprite.topRight = sprite.topRight + d;
    }
}

Vector2 RichTextLabel::ScreenToLocal(const Vector2& screenPoint, const Camera* camera) const {
    // On a screen canvas the label's place comes from the UI layout, where it is drawn.
    if (auto* rt = rectTransform()) {
        // When the layout has no answer for this label, the camera path below is used instead.
        if (auto local = UILayout::ScreenToLocal(*rt, screenPoint)) return *local;
    }
    // Without a camera the screen point is taken as a world position at z 0.
    Vector3 world =
        camera ? camera->ScreenToWorldPoint(screenPoint) : Vector3{screenPoint.x, screenPoint.y, 0};
    Vector3 local = transform() ? transform()->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

int RichTextLabel::FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) const {
    // May run a layout first, so the test uses boxes that match the current text and rectangle.
    const TextInfo& info = textInfo();
    Vector2 p = ScreenToLocal(screenPoint, camera);
    for (size_t l = 0; l < info.linkInfo.size(); ++l) {
        const auto& link = info.linkInfo[l];
        // Tests character boxes one by one, not one box around the link, so a link over several
        // lines is hit only on its characters. Gaps from spacing and sprites do not count. Edges
        // are inclusive, and where boxes touch the earlier link wins.
        for (int c = link.linkTextfirstCharacterIndex;
             c < link.linkTextfirstCharacterIndex + link.linkTextLength; ++c) {
            if (c < 0 || c >= info.characterCount) continue;
            const auto& ch = info.characterInfo[static_cast<size_t>(c)];
            if (p.x >= ch.bottomLeft.x && p.x <= ch.topRight.x && p.y >= ch.bottomLeft.y &&
                p.y <= ch.topRight.y) {
                return static_cast<int>(l);
            }
        }
    }
    return -1;
}

void RichTextLabel::PopulateMesh(VertexHelper& vh) const {
    const TextInfo& info = textInfo();
    for (const auto& mesh : info.meshInfo) {
        // Works in whole quads. Characters add 4 vertices and underlines 12, so the stride of 4
        // stays aligned, and underlines are added after the characters.
        for (size_t v = 0; v + 3 < mesh.vertices.size(); v += 4) {
            std::array<UIVertex, 4> quad;
            for (size_t k = 0; k < 4; ++k)
                quad[k] = UIVertex{mesh.vertices[v + k], mesh.colors32[v + k], {}};
            vh.AddUIVertexQuad(quad);
        }
    }
}

}  // namespace engine

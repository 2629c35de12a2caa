/*
 * Recolours a label's links by writing vertex colours straight into its mesh data, and turns a
 * press and release on one link into a click. LateUpdate hit-tests the pointer each frame and
 * moves the hover from link to link, while the pointer events handle press and release. They share
 * startColors, which holds what the hovered link must look like once the pointer leaves it, so
 * recolouring an already hovered link must not overwrite it with highlight colours.
 */
#include "utility/components/TextHyperlinks.h"

#include "engine/Input.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Canvas.h"

namespace QuillbeamGames {

TextHyperlinks::UrlClickHandler TextHyperlinks::OnUrlClick;

engine::RichTextLabel* TextHyperlinks::Label() const {
    if (!m_label) m_label.Reset(GetComponent<engine::RichTextLabel>());
    return m_label.Get();
}

bool TextHyperlinks::IsUsed(int linkIndex) const {
    auto it = usedLinks.find(linkIndex);
    return it != usedLinks.end() && it->second;
}

void TextHyperlinks::Awake() {
    // The handler is shared, so a callback installed before this instance woke is kept.
    if (!OnUrlClick)
        OnUrlClick = [](const std::string& linkId) { engine::UrlOpener::OpenURL(linkId); };
}

void TextHyperlinks::OnEnable() {
    // The main camera is only the starting value: an overlay canvas clears it and a canvas with
    // its own camera replaces it.
    camera.Reset(engine::Camera::main());
    auto* label = Label();
    if (!label) return;
    auto* canvas = label->canvas();
    if (!canvas) return;
    if (canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay) {
        camera.Reset();
    } else if (auto* own = canvas->worldCamera()) {
        camera.Reset(own);
    }
}

int TextHyperlinks::GetLinkIndex() const {
    auto* label = Label();
    if (!label) return -1;
    return label->FindIntersectingLink(engine::Input::mousePosition(), camera.Get());
}

void TextHyperlinks::LateUpdate() {
    int link = GetLinkIndex();
    // Staying on the same link must not recolour it: SetLinkColor would return the hover colours
    // and startColors would lose the earlier ones.
    if (link != -1 && link == hoveredLinkIndex) return;
    if (link != -1) {
        // Going straight from link 2 to link 3 restores 2 first, because startColors is about to
        // be overwritten with the colours of 3.
        if (hoveredLinkIndex != -1) ResetLinkColor(hoveredLinkIndex, startColors);
        hoveredLinkIndex = link;
        // pressedLinkIndex survives leaving the link, so coming back with the button still held
        // shows the pressed colour again.
        engine::Color32 color =
            IsUsed(link) ? (link == pressedLinkIndex ? usedPressedColor : usedHoveredColor)
                         : (link == pressedLinkIndex ? pressedColor : hoveredColor);
        startColors = SetLinkColor(link, color);
        return;
    }
    if (hoveredLinkIndex != -1) {
        ResetLinkColor(hoveredLinkIndex, startColors);
        hoveredLinkIndex = -1;
    }
}

void TextHyperlinks::OnPointerDown(engine::PointerEventData&) {
    int link = GetLinkIndex();
    if (link == -1) {
        pressedLinkIndex = -1;
        return;
    }
    pressedLinkIndex = link;
    auto colors = SetLinkColor(link, IsUsed(link) ? usedPressedColor : pressedColor);
    // If the link was already hovered, the returned colours are its highlight, and startColors
    // must keep the earlier ones.
    if (hoveredLinkIndex != link) startColors = colors;
    hoveredLinkIndex = link;
}

void TextHyperlinks::OnPointerUp(engine::PointerEventData&) {
    int link = GetLinkIndex();
    if (link != -1 && link == pressedLinkIndex) {
        SetLinkColor(link, usedHoveredColor);
        // The pointer is still on the link, so the used colour goes into startColors and shows up
        // when LateUpdate ends the hover.
        for (auto& quad : startColors) quad.fill(usedColor);
        usedLinks[link] = true;
        if (OnUrlClick) {
            auto* label = Label();
            const auto& links = label->textInfo().linkInfo;
            if (link < static_cast<int>(links.size())) {
                UrlClickHandler handler = OnUrlClick;  // a copy: the handler may replace itself
                handler(links[static_cast<size_t>(link)].GetLinkID());
            }
        }
    }
    pressedLinkIndex = -1;
}

int TextHyperlinks::ColorUnderline(const engine::TextCharacterInfo& ch, int previous,
                                   std::vector<engine::Color32>& colors, engine::Color32 color) {
    int u = ch.underlineVertexIndex;
    // Index 0 or below counts as no underline. An underline takes 12 vertices, so with u = 40 the
    // array needs at least 52 entries. Comparing with previous lets neighbouring characters that
    // share an underline write it once.
    if (u <= 0 || u == previous || static_cast<size_t>(u) + 12 > colors.size()) return previous;
    for (int k = 0; k < 12; ++k) colors[static_cast<size_t>(u + k)] = color;
    return u;
}

std::vector<TextHyperlinks::ColorQuad> TextHyperlinks::SetLinkColor(int linkIndex,
                                                                    engine::Color32 color) {
    std::vector<ColorQuad> before;
    auto* label = Label();
    if (!label) return before;
    auto& info = label->textInfo();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(info.linkInfo.size())) return before;
    const auto& link = info.linkInfo[static_cast<size_t>(linkIndex)];
    int previousUnderline = -1;
    for (int i = 0; i < link.linkTextLength; ++i) {
        int c = link.linkTextfirstCharacterIndex + i;
        if (c < 0 || c >= info.characterCount) break;
        const auto& ch = info.characterInfo[static_cast<size_t>(c)];
        if (ch.materialReferenceIndex < 0 ||
            ch.materialReferenceIndex >= static_cast<int>(info.meshInfo.size()))
            continue;
        auto& colors = info.meshInfo[static_cast<size_t>(ch.materialReferenceIndex)].colors32;
        auto v = static_cast<size_t>(ch.vertexIndex);
        if (v + 4 > colors.size()) continue;
        // Invisible characters are recorded too, since ResetLinkColor picks each quad by the
        // character's position in the link.
        before.push_back({colors[v], colors[v + 1], colors[v + 2], colors[v + 3]});
        if (ch.isVisible) {
            for (size_t k = 0; k < 4; ++k) colors[v + k] = color;
            previousUnderline = ColorUnderline(ch, previousUnderline, colors, color);
        }
    }
    label->UpdateVertexData();
    return before;
}

void TextHyperlinks::ResetLinkColor(int linkIndex, const std::vector<ColorQuad>& colors) {
    auto* label = Label();
    if (!label) return;
    auto& info = label->textInfo();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(info.linkInfo.size())) return;
    const auto& link = info.linkInfo[static_cast<size_t>(linkIndex)];
    int previousUnderline = -1;
    for (int i = 0; i < link.linkTextLength && i < static_cast<int>(colors.size()); ++i) {
        int c = link.linkTextfirstCharacterIndex + i;
        if (c < 0 || c >= info.characterCount) break;
        const auto& ch = info.characterInfo[static_cast<size_t>(c)];
        if (ch.materialReferenceIndex < 0 ||
            ch.materialReferenceIndex >= static_cast<int>(info.meshInfo.size()))
            continue;
        auto& meshColors = info.meshInfo[static_cast<size_t>(ch.materialReferenceIndex)].colors32;
        auto v = static_cast<size_t>(ch.vertexIndex);
        if (v + 4 > meshColors.size() || !ch.isVisible) continue;
        const ColorQuad& quad = colors[static_cast<size_t>(i)];
        for (size_t k = 0; k < 4; ++k) meshColors[v + k] = quad[k];
        // The underline's own colours were not saved, so it takes the first vertex colour of the
        // character that reaches it first.
        previousUnderline = ColorUnderline(ch, previousUnderline, meshColors, quad[0]);
    }
    label->UpdateVertexData();
}

}  // namespace QuillbeamGames

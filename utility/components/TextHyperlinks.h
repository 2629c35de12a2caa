#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Color32.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RichTextLabel.h"

namespace QuillbeamGames {

// Makes the link tags of the rich-text label on its object clickable: the link under the pointer
// is recoloured while hovered and while pressed, a press and release on the same link raises
// OnUrlClick with the link's id, and a clicked link shows the used colours from then on. Unless
// something installed a callback first, links open as URLs. Main thread only.
class TextHyperlinks : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    using ColorQuad = std::array<engine::Color32, 4>;
    using UrlClickHandler = std::function<void(const std::string& linkId)>;

    TextHyperlinks() = default;

    // Shared by every instance; raised for every click.
    static UrlClickHandler OnUrlClick;
    // Clears OnUrlClick. Test fixtures call it.
    static void ResetForTests() { OnUrlClick = nullptr; }

    // The link under the current pointer position, or -1.
    int GetLinkIndex() const;
    // Recolours the characters (and underlines) of one link; returns the colours its characters
    // had, one array per character, in character order. An index that names no link changes
    // nothing and returns an empty list.
    std::vector<ColorQuad> SetLinkColor(int linkIndex, engine::Color32 color);
    // Puts back the colours returned by SetLinkColor.
    void ResetLinkColor(int linkIndex, const std::vector<ColorQuad>& colors);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Color32 hoveredColor{0, 89, 255, 255};
    engine::Color32 pressedColor{0, 0, 183, 255};
    engine::Color32 usedColor{255, 0, 255, 255};
    engine::Color32 usedHoveredColor{253, 94, 253, 255};
    engine::Color32 usedPressedColor{207, 0, 207, 255};

    std::vector<ColorQuad> startColors;
    std::map<int, bool> usedLinks;
    int hoveredLinkIndex = -1;
    int pressedLinkIndex = -1;
    // For the hit test; none for a screen-overlay canvas. Set when enabled.
    engine::Handle<engine::Camera> camera;

  private:
    engine::RichTextLabel* Label() const;
    bool IsUsed(int linkIndex) const;
    // Writes `color` over the underline under `ch` when the underline rule allows; returns the
    // underline's first vertex index when it wrote, else `previous`.
    static int ColorUnderline(const engine::TextCharacterInfo& ch, int previous,
                              std::vector<engine::Color32>& colors, engine::Color32 color);

    mutable engine::Handle<engine::RichTextLabel> m_label;
};

}  // namespace QuillbeamGames

#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

// A scrolling text: the label holds as many copies of the text (each after a gap of `space`)
// as it takes to be at least as wide as the visible area `rect`, and a clone of the label follows
// one text width behind it, so the two fill the area while they scroll by `speed` units per
// second (negative: leftwards), jumping back by one text width. Positions are the labels'
// anchored x (from StartPosition); the frame delta is GlobalTimer's. Main thread only.
class UI_Marquee : public engine::Behaviour {
  public:
    UI_Marquee() = default;

    // Fills the label with the text (see above); with `resetPosition` the label goes back to
    // StartPosition and the scroll to startOffset. The next scroll step then holds still for one
    // frame. A pass that adds no width (a gap of 0 or less and a text measuring 0, say) ends the
    // filling, so it always ends.
    void SetText(const std::string& targetString, float space, bool resetPosition);
    // true starts scrolling (when not scrolling already) with a first step at once, then one
    // step per frame; false stops before the next step.
    void Scroll(bool play);

    void Awake() override;
    void Update() override;
    void OnDisable() override { isPlaying = false; }

    engine::Handle<engine::RectTransform> rect;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> textClone;
    float startOffset = 0;
    float speed = -100;
    engine::Vector2 StartPosition = engine::Vector2::Zero();
    float preferredWidth = 0;
    float tmpScrollValue = 0;
    bool isPlaying = false;
    bool textChanged = false;

  private:
    // One step of the scroll: holds still once after a text change, else moves by the delta.
    void Step();
    // Places the label and its clone for the current scroll value.
    void Place();
    int m_startFrame = -1;  // the frame of the first step (Scroll(true)): no second step in it
};

}  // namespace Game

/*
 * Scrolls a text without end by moving a label together with a clone placed one filled width to
 * its right. SetText repeats the text until the label spans the visible area and stores the
 * resulting width in preferredWidth. Step then advances tmpScrollValue, and Place wraps that value
 * by the stored width and positions both labels. Awake prepares the anchors, the start position
 * and the clone that the later calls build on, then does the first fill.
 */
#include "game/screens/UI_Marquee.h"

#include <cmath>
#include <sstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace Game {

namespace {

// A float as its shortest decimal text: 45 -> "45", 4.5 -> "4.5".
std::string Decimal(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A null label comes back as null, so callers test one pointer for both a missing label and a
// missing rect.
engine::RectTransform* RectOf(engine::Text* label) {
    return label ? engine::RectTransform::Of(label->gameObject()) : nullptr;
}

}  // namespace

void UI_Marquee::Awake() {
    auto* label = text.Get();
    auto* labelRect = RectOf(label);
    if (!label || !labelRect) {
        engine::Log::Warning("UI_Marquee: no text label to scroll");
        return;
    }
    // With the pivot and both anchors at the left middle, the anchored x is the distance of the
    // label's left edge from its parent's left edge, whatever width SetText gives it.
    labelRect->SetPivot({0, 0.5f});
    labelRect->SetAnchorMin({0, 0.5f});
    labelRect->SetAnchorMax({0, 0.5f});
    preferredWidth = engine::LayoutUtility::GetPreferredWidth(*label);
    StartPosition = {0, labelRect->anchoredPosition().y};
    if (!textClone.Get()) {
        auto* parent = label->gameObject()->parent();
        auto* copy = engine::Engine::Current().Instantiate(*label->gameObject(), parent);
        copy->transform()->SetLocalPosition(engine::Vector3::Zero());
        copy->transform()->SetLocalEulerAngles(engine::Vector3::Zero());
        textClone.Reset(copy->GetComponent<engine::Text>());
    }
    if (auto* cloneRect = RectOf(textClone.Get()))
        cloneRect->SetAnchoredPosition(labelRect->anchoredPosition() +
                                       engine::Vector2{preferredWidth, 0});
    const std::string initial = label->text();  // SetText empties the label first
    SetText(initial, 45, false);
}

void UI_Marquee::SetText(const std::string& targetString, float space, bool resetPosition) {
    auto* label = text.Get();
    if (!label) return;
    textChanged = true;
    // Copied before the label is emptied, in case targetString refers to the label's own text.
    const std::string target = targetString;
    label->SetText("");
    const float visible = rect.Get() ? engine::UILayout::LocalRectOf(*rect.Get()).width : 0.0f;
    const std::string piece = "<space=" + Decimal(space) + ">" + target;
    float width = engine::LayoutUtility::GetPreferredWidth(*label);
    // With a visible width of 300, an empty label measuring 0 and passes that add 125 each, the
    // width grows to 125, 250 and 375, so three copies are written.
    while (width < visible) {
        label->SetText(label->text() + piece);
        const float grown = engine::LayoutUtility::GetPreferredWidth(*label);
        // The negated test also ends the loop when the measured width is NaN, which a plain "grown
        // <= width" would let through.
        if (!(grown > width)) {
            engine::Log::Warning("UI_Marquee: \"" + target + "\" with a gap of " + Decimal(space) +
                                 " adds no width; the text is not repeated");
            break;
        }
        width = grown;
    }
    // Both labels need the same text: when a leftward scroll wraps, the label jumps to where the
    // clone was.
    if (auto* clone = textClone.Get()) clone->SetText(label->text());
    preferredWidth = width;
    if (resetPosition) {
        if (auto* labelRect = RectOf(label)) labelRect->SetAnchoredPosition(StartPosition);
        tmpScrollValue = startOffset;
    }
}

void UI_Marquee::Scroll(bool play) {
    if (!play) {
        isPlaying = false;
        return;
    }
    if (isPlaying) return;
    isPlaying = true;
    // The scroll's first step runs at once, as a started routine's does; then one per frame.
    m_startFrame = engine::Time::frameCount();
    Step();
}

void UI_Marquee::Update() {
    if (!isPlaying || engine::Time::frameCount() == m_startFrame) return;
    Step();
}

void UI_Marquee::Step() {
    // A text change made while stopped leaves the flag set too, so the first step after
    // Scroll(true) then holds still.
    if (textChanged) {
        textChanged = false;
        return;
    }
    tmpScrollValue += speed * QuillbeamGames::GlobalTimer::deltaTime();
    Place();
}

void UI_Marquee::Place() {
    auto* labelRect = RectOf(text.Get());
    if (!labelRect) return;
    // fmod keeps the sign of the scroll value: -430 with a width of 375 gives -55. A width of 0 is
    // kept out because fmod would return NaN.
    const float offset = preferredWidth > 0 ? std::fmod(tmpScrollValue, preferredWidth) : 0.0f;
    labelRect->SetAnchoredPosition(StartPosition + engine::Vector2{offset, 0});
    if (auto* cloneRect = RectOf(textClone.Get()))
        cloneRect->SetAnchoredPosition(labelRect->anchoredPosition() +
                                       engine::Vector2{preferredWidth, 0});
}

}  // namespace Game

#pragma once
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

// Insets a page root's rectangle by the device's safe area, edge by edge. The controller adds
// it to every page root and gives it the page's (or the global) edge values.
class SafePadding : public engine::Behaviour, public engine::ILayoutController {
  public:
    enum class EdgeEvaluationMode : int32_t { Off = 0, On = 1 };
    enum class SupportedOrientations : int32_t { Single = 0, Dual = 1 };

    // Which edges follow the safe area and by how much (factors, 1 = the full inset).
    struct PerEdgeValues {
        EdgeEvaluationMode left = EdgeEvaluationMode::Off;
        EdgeEvaluationMode bottom = EdgeEvaluationMode::Off;
        EdgeEvaluationMode top = EdgeEvaluationMode::Off;
        EdgeEvaluationMode right = EdgeEvaluationMode::Off;
        float influence = 1.0f;
        float influenceLeft = 1.0f;
        float influenceBottom = 1.0f;
        float influenceTop = 1.0f;
        float influenceRight = 1.0f;
        bool operator==(const PerEdgeValues&) const = default;
    };

    // The rectangle properties this component drives (for the editor's lock display).
    struct Tracker {
        enum : int32_t {
            AnchorMinX = 1,
            AnchorMinY = 2,
            AnchorMaxX = 4,
            AnchorMaxY = 8,
            AnchoredPositionX = 16,
            AnchoredPositionY = 32,
            SizeDeltaX = 64,
            SizeDeltaY = 128
        };
        int32_t driven = 0;
        void Clear() { driven = 0; }
        void Add(int32_t properties) { driven |= properties; }
    };

    SafePadding() = default;

    void SetPaddingValue(const PerEdgeValues& edgeValues);
    // Updates when enabled and active in the hierarchy.
    void UpdateRectBase();
    void UpdateRect();
    // Updates at the end of the current frame.
    void DelayedUpdate();

    // The safe area as fractions of the screen.
    static engine::Rect ScreenSafeAreaRelative();
    engine::Rect SafeAreaRelative() const { return ScreenSafeAreaRelative(); }
    // (0, 0) with the size of the top-level canvas.
    engine::Rect GetCanvasRect() const;
    static engine::Rect ToScreenRelativeRect(const engine::Rect& rect);
    enum class Orientation { Portrait, Landscape };
    static Orientation GetCurrentOrientation();

    void OnEnable() override;
    void SetLayoutHorizontal() override { UpdateRectBase(); }
    void SetLayoutVertical() override {}

    engine::RectTransform* uiRect() const;
    const Tracker& tracker() const { return m_Tracker; }

    SupportedOrientations orientationType = SupportedOrientations::Single;
    PerEdgeValues portraitOrDefaultPaddings;
    PerEdgeValues landscapePaddings;
    bool flipPadding = false;

    static engine::Rect cachedScreenSafeArea;
    static engine::Rect cachedScreenSafeAreaRelative;
    static bool safeAreaRelativeCached;

  private:
    static engine::Block EndOfFrameUpdate(engine::Handle<SafePadding> self);
    Tracker m_Tracker;
    mutable engine::Handle<engine::RectTransform> m_Rect;
    std::shared_ptr<engine::WaitForEndOfFrame> eofWait =
        std::make_shared<engine::WaitForEndOfFrame>();
};

}  // namespace ViewSystem

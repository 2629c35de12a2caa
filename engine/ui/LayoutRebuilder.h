#pragma once
#include <vector>

namespace engine {

class RectTransform;

// Implemented by components that size or place rectangles (layout groups, fitters, padding).
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Layout rebuilds. A marked rectangle is rebuilt at the next layout pass (RunPendingRebuilds,
// which the UI's frame step calls); a forced rebuild runs at once. A rebuild calls every
// enabled layout controller on the rectangle and below it, horizontal pass first, then vertical.
// Both kinds of request are counted so the model's users can see them. Main thread only.
class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void RunPendingRebuilds();

    static bool IsMarked(const RectTransform* rect);
    static int MarkCount(const RectTransform* rect);
    static int ForcedCount(const RectTransform* rect);
    static void Reset();
};

}  // namespace engine

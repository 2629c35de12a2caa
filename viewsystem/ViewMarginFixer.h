#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

// Resets the offsets of an element's rectangle to configured margins before every show and
// after a re-placement move. Each margin is the distance of that edge from the same edge of
// the anchor area, inward positive.
class ViewMarginFixer : public ViewElementLifeCycle {
  public:
    struct Margin {
        bool modifyTop = true;
        float top = 0.0f;
        bool modifyBottom = true;
        float bottom = 0.0f;
        bool modifyRight = true;
        float right = 0.0f;
        bool modifyLeft = true;
        float left = 0.0f;
    };

    ViewMarginFixer() = default;

    void ApplyModifyValue();
    void OnBeforeShow() override;
    // Editor helpers: fill the margins from the rectangle's anchor preset and current offsets.
    void AutoGuessFixTarget();
    void SetModifyValueFromUIRect();

    engine::RectTransform* uiRect();

    bool RebuildLayoutAfterFix = false;
    Margin margin;

  private:
    engine::Handle<engine::RectTransform> m_uiRect;
};

// Forces a layout rebuild of its element one frame after the element's show starts. Takes part
// only on the element's own object (where the element's set-up collects it).
class ViewSystemLayoutRebuilder : public engine::Behaviour, public IViewElementLifeCycle {
  public:
    ViewSystemLayoutRebuilder() = default;

    void OnBeforeShow() override {}
    void OnBeforeLeave() override {}
    void OnStartShow() override;
    void OnStartLeave() override {}
    void OnChangePage(bool) override {}
    void OnChangedPage() override {}
    void RefreshView() override {}

  private:
    static engine::Block RebuildLayout(engine::Handle<ViewSystemLayoutRebuilder> self);
    engine::Handle<engine::RectTransform> m_uiRect;
};

}  // namespace ViewSystem

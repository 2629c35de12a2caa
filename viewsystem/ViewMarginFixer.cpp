/*
 * Writes configured margins into a rectangle's offsets before a show, and separately forces a
 * layout rebuild after a show has started. ApplyModifyValue turns margins into offsets, while
 * AutoGuessFixTarget and SetModifyValueFromUIRect go the other way, choosing the sides from the
 * anchor preset and reading the margins from the current offsets. The rebuilder shares no state
 * with the fixer.
 */
#include "viewsystem/ViewMarginFixer.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/detail/AnchorPreset.h"

namespace ViewSystem {

engine::RectTransform* ViewMarginFixer::uiRect() {
    if (!m_uiRect) m_uiRect.Reset(engine::RectTransform::Of(gameObject()));
    return m_uiRect.Get();
}

void ViewMarginFixer::ApplyModifyValue() {
    auto* rect = uiRect();
    if (!rect) return;
    const engine::Vector2 min = rect->offsetMin();
    rect->SetOffsetMin(
        {margin.modifyLeft ? margin.left : min.x, margin.modifyBottom ? margin.bottom : min.y});
    const engine::Vector2 max = rect->offsetMax();
    // The maximum corner counts outward, hence the negation: a right margin of 20 becomes
    // offsetMax.x = -20, while a left margin of 20 is offsetMin.x = 20. A side that is switched
    // off keeps its present offset.
    rect->SetOffsetMax(
        {margin.modifyRight ? -margin.right : max.x, margin.modifyTop ? -margin.top : max.y});
    if (!RebuildLayoutAfterFix && gameObject()->activeInHierarchy())
        engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ViewMarginFixer::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    ApplyModifyValue();
}

using Preset = detail::AnchorPresetKind;

void ViewMarginFixer::AutoGuessFixTarget() {
    auto* rect = uiRect();
    if (!rect) return;
    switch (detail::ClassifyAnchors(*rect)) {
        case Preset::Point:
            margin.modifyTop = margin.modifyBottom = margin.modifyLeft = margin.modifyRight = false;
            break;
        case Preset::VertStretch:
            margin.modifyTop = margin.modifyBottom = true;
            margin.modifyLeft = margin.modifyRight = false;
            break;
        case Preset::HorStretch:
            margin.modifyTop = margin.modifyBottom = false;
            margin.modifyLeft = margin.modifyRight = true;
            break;
        case Preset::StretchAll:
            margin.modifyTop = margin.modifyBottom = margin.modifyLeft = margin.modifyRight = true;
            break;
        // Anchors outside the four presets leave the flags as they were.
        case Preset::Other:
            break;
    }
}

void ViewMarginFixer::SetModifyValueFromUIRect() {
    AutoGuessFixTarget();
    auto* rect = uiRect();
    if (!rect) return;
    // Only stretched axes are read. Under StretchAll, offsetMin (10, 5) and offsetMax (-20, -8)
    // give left 10, bottom 5, right 20 and top 8. Point and Other leave the margin numbers alone.
    const Preset preset = detail::ClassifyAnchors(*rect);
    const auto mn = rect->offsetMin();
    const auto mx = rect->offsetMax();
    if (preset == Preset::VertStretch) {
        margin.top = -mx.y;
        margin.bottom = mn.y;
        margin.left = margin.right = 0.0f;
    } else if (preset == Preset::HorStretch) {
        margin.left = mn.x;
        margin.right = -mx.x;
        margin.top = margin.bottom = 0.0f;
    } else if (preset == Preset::StretchAll) {
        margin.left = mn.x;
        margin.right = -mx.x;
        margin.top = -mx.y;
        margin.bottom = mn.y;
    }
}

void ViewSystemLayoutRebuilder::OnStartShow() {
    if (gameObject() && gameObject()->activeInHierarchy()) {
        StartCoroutine(RebuildLayout(engine::Handle<ViewSystemLayoutRebuilder>(this)));
    }
}

engine::Block ViewSystemLayoutRebuilder::RebuildLayout(
    engine::Handle<ViewSystemLayoutRebuilder> self) {
    // The component may be destroyed during this wait, so the handle is resolved only afterwards.
    co_yield nullptr;
    auto* me = self.Get();
    if (!me) co_return;
    if (!me->m_uiRect) me->m_uiRect.Reset(engine::RectTransform::Of(me->gameObject()));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(me->m_uiRect.Get());
}

}  // namespace ViewSystem

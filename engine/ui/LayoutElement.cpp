/*
 * Stores per-child layout overrides and asks for a new layout whenever one changes or the element
 * is switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    auto* go = gameObject();
    if (!go) return;
    // The parent is marked because its group is what reads these values; an object without a
    // parent has nothing to mark.
    if (auto* parent = go->parent())
        LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(parent));
}

// Setting an equal value returns early, so repeated calls cause no rebuild.
#define RIDER_LAYOUT_SETTER(Name, field)               \
    void LayoutElement::Set##Name(decltype(field) v) { \
        if (field == v) return;                        \
        field = v;                                     \
        SetDirty();                                    \
    }
RIDER_LAYOUT_SETTER(IgnoreLayout, m_IgnoreLayout)
RIDER_LAYOUT_SETTER(MinWidth, m_MinWidth)
RIDER_LAYOUT_SETTER(MinHeight, m_MinHeight)
RIDER_LAYOUT_SETTER(PreferredWidth, m_PreferredWidth)
RIDER_LAYOUT_SETTER(PreferredHeight, m_PreferredHeight)
RIDER_LAYOUT_SETTER(FlexibleWidth, m_FlexibleWidth)
RIDER_LAYOUT_SETTER(FlexibleHeight, m_FlexibleHeight)
#undef RIDER_LAYOUT_SETTER

}  // namespace engine

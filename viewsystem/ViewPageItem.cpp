/*
 * Gives a page item its id, its template reference and the placement that applies now. The
 * template is held as an object handle and its ViewElement is looked up on each call, so a
 * destroyed template reads as none.
 */
#include "viewsystem/ViewPageItem.h"

#include <cstdio>

#include "engine/Random.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

ViewPageItem::ViewPageItem() {
    GenerateId();
}

ViewPageItem::ViewPageItem(ViewElement* element) {
    SetViewElement(element);
    GenerateId();
}

void ViewPageItem::GenerateId() {
    if (!Id.empty()) return;
    // The first group of a random (version 4) GUID: 32 random bits.
    const uint32_t bits = static_cast<uint32_t>(engine::Random::Engine()());
    // Eight digits plus the terminating zero. Padding keeps small values at full length: 255
    // becomes 000000ff.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", bits);
    Id = text;
}

ViewElement* ViewPageItem::viewElement() const {
    auto* go = viewElementObject.Get();
    return go ? go->GetComponent<ViewElement>() : nullptr;
}

void ViewPageItem::SetViewElement(ViewElement* element) {
    viewElementObject.Reset(element ? element->gameObject() : nullptr);
}

std::string ViewPageItem::displayName() const {
    if (!name.empty()) return name;
    if (auto* go = viewElementObject.Get()) return go->GetName();
    return "ViewElement not Set";
}

const ViewElementTransform& ViewPageItem::GetCurrentViewElementTransform(
    const std::map<std::string, bool>* currentBreakPoints) const {
    if (breakPointViewElementTransforms.empty() || !currentBreakPoints)
        return defaultTransformDatas;
    // The first listed entry whose breakpoint is on wins, so list order is priority. A name absent
    // from the table counts as off.
    for (const auto& entry : breakPointViewElementTransforms) {
        auto it = currentBreakPoints->find(entry.breakPointName);
        if (it != currentBreakPoints->end() && it->second) return entry.transformData;
    }
    return defaultTransformDatas;
}

}  // namespace ViewSystem

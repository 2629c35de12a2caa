/*
 * Queues rectangles whose layout is out of date and runs the layout controllers found in each
 * one's subtree. Marking adds a rectangle to one shared state, which RunPendingRebuilds later
 * drains; a forced rebuild goes straight to the same Rebuild step and leaves the queue alone, so a
 * rectangle both marked and forced is laid out twice.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <map>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct RebuildState {
    std::vector<Handle<RectTransform>> pending;
    std::map<const RectTransform*, int> marks;
    std::map<const RectTransform*, int> forced;
};
RebuildState& State() {
    static RebuildState state;
    return state;
}

void Rebuild(RectTransform* rect) {
    auto* go = rect ? rect->gameObject() : nullptr;
    if (!go) return;
    // Controllers are gathered before any runs, so that all widths are written before the first
    // vertical call, whose heights may depend on them. A controller that is not a Behaviour has no
    // enabled flag and counts as enabled.
    std::vector<ILayoutController*> controllers;
    go->VisitTree(false, [&](const GameObject& o) {
        for (auto& c : o.components()) {
            auto* lc = dynamic_cast<ILayoutController*>(c.get());
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (lc && !c->IsDestroyed() && (!b || b->enabled())) controllers.push_back(lc);
        }
        return true;
    });
    for (auto* c : controllers) c->SetLayoutHorizontal();
    for (auto* c : controllers) c->SetLayoutVertical();
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    // Counts every request, even when the rectangle is already queued.
    ++State().marks[rect];
    auto& pending = State().pending;
    if (std::none_of(pending.begin(), pending.end(),
                     [&](const auto& h) { return h.Get() == rect; })) {
        pending.emplace_back(rect);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    ++State().forced[rect];
    Rebuild(rect);
}

void LayoutRebuilder::RunPendingRebuilds() {
    // The queue is emptied before the loop, so marks made during a rebuild wait for the next call
    // and cannot disturb this iteration.
    auto pending = std::move(State().pending);
    State().pending.clear();
    for (auto& h : pending) Rebuild(h.Get());
}

bool LayoutRebuilder::IsMarked(const RectTransform* rect) {
    auto& pending = State().pending;
    return std::any_of(pending.begin(), pending.end(),
                       [&](const auto& h) { return h.Get() == rect; });
}

int LayoutRebuilder::MarkCount(const RectTransform* rect) {
    auto it = State().marks.find(rect);
    return it == State().marks.end() ? 0 : it->second;
}

int LayoutRebuilder::ForcedCount(const RectTransform* rect) {
    auto it = State().forced.find(rect);
    return it == State().forced.end() ? 0 : it->second;
}

void LayoutRebuilder::Reset() {
    State() = RebuildState{};
}

}  // namespace engine

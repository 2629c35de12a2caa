/*
 * Moves a group of transforms along one world axis so that they share a coordinate or stand at
 * even steps. Both public methods only translate their enum into an axis index (0 for x, 1 for y)
 * and a Pick, then leave the work to Align. Align drops null entries, measures the lowest and
 * highest coordinate, and writes new positions from those two values.
 */
#include "utility/utilitys/BrindleAlignUtility.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Transform.h"

namespace QuillbeamGames {

namespace {

enum class Pick { Min, Max, Middle, Spread };

void Align(const std::vector<engine::Transform*>& input, int axis, Pick pick) {
    std::vector<engine::Transform*> elements;
    for (auto* t : input) {
        if (t) elements.push_back(t);
    }
    // Counted after nulls are dropped, so one transform plus a null still throws, before anything
    // has moved.
    if (pick == Pick::Spread && elements.size() < 2)
        throw std::invalid_argument("You have to select more than 1 object.");
    if (elements.empty()) return;

    auto coord = [axis](engine::Transform* t) { return t->position()[axis]; };
    auto set = [axis](engine::Transform* t, float v) {
        engine::Vector3 p = t->position();
        p[axis] = v;
        t->SetPosition(p);
    };
    // Both extremes are fixed before the first write, so moving one element cannot shift the
    // target of the next.
    float lo = coord(elements.front()), hi = lo;
    for (auto* t : elements) {
        lo = std::min(lo, coord(t));
        hi = std::max(hi, coord(t));
    }
    switch (pick) {
        case Pick::Min:
            for (auto* t : elements) set(t, lo);
            break;
        case Pick::Max:
            for (auto* t : elements) set(t, hi);
            break;
        case Pick::Middle:
            for (auto* t : elements) set(t, (lo + hi) / 2.0f);
            break;
        case Pick::Spread: {
            // The index decides the slot, so input order must not matter: x values 0, 9, 4 sort to
            // 0, 4, 9 and become 0, 4.5, 9.
            std::stable_sort(
                elements.begin(), elements.end(),
                [&](engine::Transform* a, engine::Transform* b) { return coord(a) < coord(b); });
            // At least 1 here, because Spread has already refused fewer than two elements.
            const float n1 = static_cast<float>(elements.size() - 1);
            for (size_t i = 0; i < elements.size(); ++i)
                set(elements[i], lo + (hi - lo) * (static_cast<float>(i) / n1));
            break;
        }
    }
}

}  // namespace

void BrindleAlignUtility::SetHorizontalAlign(const std::vector<engine::Transform*>& elements,
                                             AlignHorizontal alignHorizontal) {
    switch (alignHorizontal) {
        case AlignHorizontal::Left:
            Align(elements, 0, Pick::Min);
            break;
        case AlignHorizontal::Right:
            Align(elements, 0, Pick::Max);
            break;
        case AlignHorizontal::Center:
            Align(elements, 0, Pick::Middle);
            break;
        case AlignHorizontal::Average:
            Align(elements, 0, Pick::Spread);
            break;
    }
}

void BrindleAlignUtility::SetVerticalAlign(const std::vector<engine::Transform*>& elements,
                                           AlignVertical alignVertical) {
    switch (alignVertical) {
        case AlignVertical::Top:
            // The larger y counts as higher, so Top takes the maximum, whereas Left takes the
            // minimum of x.
            Align(elements, 1, Pick::Max);
            break;
        case AlignVertical::Bottom:
            Align(elements, 1, Pick::Min);
            break;
        case AlignVertical::Center:
            Align(elements, 1, Pick::Middle);
            break;
        case AlignVertical::Average:
            Align(elements, 1, Pick::Spread);
            break;
    }
}

}  // namespace QuillbeamGames

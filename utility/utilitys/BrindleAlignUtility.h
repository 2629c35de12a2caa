#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace QuillbeamGames {

// Lines up transforms on their world positions, or spreads them evenly between the outermost
// two. Only x (horizontal) or y (vertical) of each world position changes.
class BrindleAlignUtility {
  public:
    enum class AlignHorizontal : int32_t { Left = 0, Center = 1, Right = 2, Average = 3 };
    enum class AlignVertical : int32_t { Top = 0, Center = 1, Bottom = 2, Average = 3 };

    // Left: every x becomes the smallest; Right: the largest; Center: their middle. Average:
    // sorted by x (ties keep their order), the i-th of n goes to smallest + (largest - smallest)
    // * i / (n - 1); with fewer than two elements it throws std::invalid_argument "You have to
    // select more than 1 object." and moves nothing. An empty sequence moves nothing in the other
    // modes. Null entries are skipped.
    static void SetHorizontalAlign(const std::vector<engine::Transform*>& elements,
                                   AlignHorizontal alignHorizontal);
    // Top uses the largest y, Bottom the smallest, Center their middle; Average as above on y.
    static void SetVerticalAlign(const std::vector<engine::Transform*>& elements,
                                 AlignVertical alignVertical);
};

}  // namespace QuillbeamGames

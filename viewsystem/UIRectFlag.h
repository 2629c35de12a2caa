#pragma once
#include <cstdint>

namespace ViewSystem {

// Which stored rectangle values a placement applies (flags). Declared with the element as
// ViewElement::UIRectFlag; kept in its own header so that the data records need not include
// the element.
enum class ViewElementUIRectFlag : int32_t {
    SizeDelta = 1,
    AnchoredPosition = 2,
    AnchorMax = 4,
    AnchorMin = 8,
    LocalEulerAngles = 16,
    LocalScale = 32,
    Pivot = 64,
    All = -1,
};

constexpr bool HasFlag(ViewElementUIRectFlag value, ViewElementUIRectFlag bit) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(bit)) != 0;
}
constexpr ViewElementUIRectFlag WithoutFlags(ViewElementUIRectFlag value,
                                             ViewElementUIRectFlag bits) {
    return static_cast<ViewElementUIRectFlag>(static_cast<int32_t>(value) &
                                              ~static_cast<int32_t>(bits));
}
constexpr ViewElementUIRectFlag operator|(ViewElementUIRectFlag a, ViewElementUIRectFlag b) {
    return static_cast<ViewElementUIRectFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace ViewSystem

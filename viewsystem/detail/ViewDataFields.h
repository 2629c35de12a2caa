#pragma once
// Checked field reads shared by the view data reader and the element template reader. Each
// read leaves its target unchanged when the key is absent or null, and, with a warning that
// names the field, when the value has the wrong kind or does not fit the target.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/Vector.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/UIAnimation.h"
#include "viewsystem/UIRectFlag.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewPageItem.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemEase.h"

namespace ViewSystem::detail {

using engine::JsonValue;

// The numbers an enumeration of the view data may take (flags: every combination of bits).
template <class E>
struct EnumRange;
template <class E, int64_t Lowest, int64_t Highest>
struct EnumRangeOf {
    static constexpr int64_t lowest = Lowest, highest = Highest;
};
template <>
struct EnumRange<ViewPage::ViewPageType> : EnumRangeOf<ViewPage::ViewPageType, 0, 1> {};
template <>
struct EnumRange<ViewPage::ViewPageTransitionTimingType>
    : EnumRangeOf<ViewPage::ViewPageTransitionTimingType, 0, 2> {};
template <>
struct EnumRange<SafePadding::EdgeEvaluationMode>
    : EnumRangeOf<SafePadding::EdgeEvaluationMode, 0, 1> {};
template <>
struct EnumRange<engine::Navigation::Mode> : EnumRangeOf<engine::Navigation::Mode, 0, 4> {};
template <>
struct EnumRange<EaseStyle> : EnumRangeOf<EaseStyle, 0, QuillbeamGames::kEaseStyleCount - 1> {};
template <>
struct EnumRange<ViewPageItem::PlatformOption> : EnumRangeOf<ViewPageItem::PlatformOption, 0, 15> {
};
template <>
struct EnumRange<PropertyOverride::S_Type> : EnumRangeOf<PropertyOverride::S_Type, 0, 9> {};
template <>
struct EnumRange<UIMoveAnimation::MoveMode> : EnumRangeOf<UIMoveAnimation::MoveMode, 0, 1> {};
// All is -1: every bit pattern is a set of flags.
template <>
struct EnumRange<ViewElementUIRectFlag>
    : EnumRangeOf<ViewElementUIRectFlag, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max()> {};

class ViewDataFields {
  public:
    // The value under `key`; nothing when it is absent or null.
    static std::optional<JsonValue> Present(JsonValue& o, const char* key);
    // "View data: "key" is not <expected>; the default is used."
    static void Bad(std::string_view key, const char* expected);
    // Logs a read that did not go through (wrong kind, or a number out of the field's range);
    // true when it did.
    static bool Fits(JsonValue::Fit fit, JsonValue& v, std::string_view key, const char* expected);

    static void Field(JsonValue& o, const char* key, bool& out);
    static void Field(JsonValue& o, const char* key, int32_t& out);
    static void Field(JsonValue& o, const char* key, float& out);
    static void Field(JsonValue& o, const char* key, std::string& out);
    static void Field(JsonValue& o, const char* key, engine::Vector2& out);
    static void Field(JsonValue& o, const char* key, engine::Vector3& out);
    static void Field(JsonValue& o, const char* key, std::vector<std::string>& out);
    template <class E>
    requires std::is_enum_v<E>
    static void Field(JsonValue& o, const char* key, E& out) {
        auto v = Present(o, key);
        if (v)
            Fits(v->ReadEnum(EnumRange<E>::lowest, EnumRange<E>::highest, out), *v, key,
                 "an integer");
    }

    // Exactly `n` numbers within float range; false (nothing written) otherwise.
    static bool Floats(JsonValue& v, size_t n, float* out);
};

}  // namespace ViewSystem::detail

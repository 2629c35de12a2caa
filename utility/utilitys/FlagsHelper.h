#pragma once
#include <cstdint>
#include <type_traits>

namespace QuillbeamGames {

// A flag enumeration whose values are 32-bit integers.
template <class T>
concept FlagEnum = std::is_enum_v<T> && sizeof(std::underlying_type_t<T>) == sizeof(int32_t);

// Bit tests and in-place updates on flag enumerations.
class FlagsHelper {
  public:
    // True when the two share at least one bit.
    template <FlagEnum T>
    static constexpr bool IsSet(T flags, T flag) {
        return (Bits(flags) & Bits(flag)) != 0;
    }
    template <FlagEnum T>
    static constexpr void Set(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) | Bits(flag));
    }
    template <FlagEnum T>
    static constexpr void Unset(T& flags, T flag) {
        flags = static_cast<T>(Bits(flags) & ~Bits(flag));
    }
    template <FlagEnum T>
    static constexpr void SetValue(T& flags, T flag, bool valueState) {
        if (valueState) {
            Set(flags, flag);
        } else {
            Unset(flags, flag);
        }
    }

    template <FlagEnum T>
    static constexpr uint32_t Bits(T value) {
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    }
};

// The same operations returning the result instead of changing an argument.
class FlagsHelperExtensions {
  public:
    template <FlagEnum T>
    static constexpr bool IsSet(T flag, T flags) {
        return FlagsHelper::IsSet(flags, flag);
    }
    template <FlagEnum T>
    static constexpr T Set(T flags, T flag) {
        FlagsHelper::Set(flags, flag);
        return flags;
    }
    template <FlagEnum T>
    static constexpr T Unset(T flags, T flag) {
        FlagsHelper::Unset(flags, flag);
        return flags;
    }
};

}  // namespace QuillbeamGames

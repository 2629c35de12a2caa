#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace engine {
class TypeInfo;
class TypeRegistry;
}  // namespace engine

namespace QuillbeamGames {

// The framework's time stamps and text conversions.
//
// A time stamp is a 32-bit count of whole seconds since 1970-01-01 00:00:00 on the clock of
// UTC + 8 hours, the framework's time zone. It runs out after 2038-01-19 (UTC+8); reading it
// later is an error rather than a wrapped value.
class Utility {
  public:
    static constexpr int32_t kUtcOffsetSeconds = 8 * 3600;

    // Now (engine::WallClock) as a time stamp: (UTC + 8 h - epoch) in seconds, rounded to the
    // nearest whole second, halves to even. Throws std::overflow_error beyond the int range.
    static int32_t GetTimeStamp();
    // 1970-01-01 00:00:00 plus the stamp's seconds; it reads as UTC+8 wall-clock time.
    static engine::DateTime GetDateTimeFromTimeStamp(int64_t timestamp);

    // A type by its name, or nullptr. Only registered types resolve: data never names code that
    // was not registered. "int", "float", "string", "double" and "bool" give the registered
    // 32-bit integer, float, text, double and boolean types; any other name is a full name
    // ("Namespace.Type", nested types joined with "+"), possibly followed by ", Module". Every
    // library registers into the one registry, so the module part names no separate table: the
    // full name before it decides.
    static const engine::TypeInfo* GetType(const std::string& TypeName);
    static const engine::TypeInfo* GetType(const std::string& TypeName,
                                           const engine::TypeRegistry& registry);

    // Standard Base64 (RFC 4648 alphabet, with padding) of the text's UTF-8 bytes.
    static std::string Base64Encode(std::string_view source);
    // Standard Base64 decoded and read as UTF-8 (invalid sequences become U+FFFD). Spaces, tabs
    // and line breaks are skipped. Throws std::invalid_argument for any other character outside
    // the alphabet, a length that is not a multiple of 4, or misplaced padding.
    static std::string Base64Decode(std::string_view base64Str);

    // The bytes read as UTF-8, the default text encoding here; ill-formed sequences become
    // U+FFFD. Never throws.
    static std::string BytesToString(std::span<const uint8_t> bytes);
    // The text's UTF-8 bytes.
    static std::vector<uint8_t> StringToBytes(std::string_view source);
};

}  // namespace QuillbeamGames

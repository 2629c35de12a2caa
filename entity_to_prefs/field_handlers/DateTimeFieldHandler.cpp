/*
 * Stores a date as the decimal text of its 64-bit binary form behind a prefix, and decodes that
 * text on reading. Both directions use the clock's current offset from UTC. m_zoneless decides
 * which of the two date types the member is taken to have, so it must match the member's real
 * type.
 */
#include "entity_to_prefs/field_handlers/DateTimeFieldHandler.h"

#include "engine/DateTime.h"
#include "engine/DateTimeTicks.h"
#include "engine/WallClock.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/ValueText.h"

namespace EntityToPrefs {

namespace {

engine::DateTime ToZoneless(const engine::DateTimeTicks& t) {
    int64_t fromEpoch = t.ticks - engine::DateTimeTicks::kUnixEpochTicks;
    // Floor to whole milliseconds, also before 1970.
    int64_t millis = fromEpoch / engine::DateTimeTicks::kTicksPerMillisecond;
    // Division truncates toward zero, so a negative remainder needs one step down: -1 tick gives 0
    // with remainder -1 and becomes -1 ms, not 0.
    if (fromEpoch % engine::DateTimeTicks::kTicksPerMillisecond < 0) --millis;
    return engine::DateTime::FromUnixMillis(millis);
}

}  // namespace

std::optional<std::any> DateTimeFieldHandler::GetValue(const std::string& fieldKey) {
    std::string text = PrefsProvider::GetString(fieldKey, "");
    std::string_view number = text;
    if (ValueText::StartsWith(number, ValuePrefix))
        number.remove_prefix(std::string_view(ValuePrefix).size());
    engine::DateTimeTicks date;
    // Text that is only the prefix counts as empty too and keeps the default-constructed date.
    if (!number.empty()) {
        auto binary = ValueText::ParseInt64(number);
        auto decoded = binary ? engine::DateTimeTicks::FromBinary(
                                    *binary, engine::WallClock::Current().LocalOffsetSeconds())
                              : std::nullopt;
        // Covers both text that is not a 64-bit number and a number that FromBinary refuses.
        if (!decoded) {
            LogUndecodable(fieldKey, text, "a date");
            return std::nullopt;
        }
        date = *decoded;
    }
    if (m_zoneless) return std::any(ToZoneless(date));
    return std::any(date);
}

void DateTimeFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& m,
                                    engine::Object& entity) {
    engine::DateTimeTicks date;
    if (m_zoneless) {
        date = engine::DateTimeTicks::FromUnixMillis(
            m.GetValue<engine::DateTime>(entity).UnixMillis(), engine::DateTimeKind::Unspecified);
    } else {
        date = m.GetValue<engine::DateTimeTicks>(entity);
    }
    int64_t binary = date.ToBinary(engine::WallClock::Current().LocalOffsetSeconds());
    PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + std::to_string(binary));
}

}  // namespace EntityToPrefs

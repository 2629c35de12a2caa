#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// Date and time members: "__dt." + the signed 64-bit form that keeps the date's kind, in
// decimal (see engine::DateTimeTicks::ToBinary). Serves engine::DateTimeTicks (with its kind)
// and engine::DateTime (no zone attached: stored as a date of unspecified kind). An empty text
// reads as the zero date 0001-01-01 00:00:00. A local date comes back in the device's current
// offset from UTC (engine::WallClock).
class DateTimeFieldHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__dt.";

    // `zoneless` selects engine::DateTime members; otherwise engine::DateTimeTicks.
    explicit DateTimeFieldHandler(bool zoneless = false) : m_zoneless(zoneless) {}

    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;

  private:
    bool m_zoneless;
};

}  // namespace EntityToPrefs

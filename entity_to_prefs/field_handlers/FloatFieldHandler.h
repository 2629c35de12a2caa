#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// 32-bit float members: the store's own float entry.
class FloatFieldHandler : public PrefsFieldHandler {
  public:
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// 3-D vector members: "__v3." + x + ";" + y + ";" + z, shortest invariant float texts.
class Vector3FieldHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__v3.";
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

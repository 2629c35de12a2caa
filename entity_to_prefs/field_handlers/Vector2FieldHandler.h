#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// 2-D vector members: "__v2." + x + ";" + y, shortest invariant float texts.
class Vector2FieldHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__v2.";
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

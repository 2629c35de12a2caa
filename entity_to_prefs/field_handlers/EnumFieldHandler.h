#pragma once
#include <memory>

#include "engine/EnumTable.h"
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// Members of one enumeration type: a text entry holding the value's member name. Reading takes
// a member name (exact letter case) or a decimal number as the member's value.
class EnumFieldHandler : public PrefsFieldHandler {
  public:
    explicit EnumFieldHandler(std::shared_ptr<const engine::EnumInfo> enumType)
        : _enumType(std::move(enumType)) {}

    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;

  private:
    std::shared_ptr<const engine::EnumInfo> _enumType;
};

}  // namespace EntityToPrefs

#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// Lists of ints: "__li." + the items in decimal joined by ";". An empty list is an absent key.
class ListOfIntsHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__li.";
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// Lists of texts: "__ls." + the items joined by ";". The separator is not escaped, so an
// item that holds ";" reads back as several items (a warning is logged when one is saved).
// An empty list is an absent key.
class ListOfStringsHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__ls.";
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

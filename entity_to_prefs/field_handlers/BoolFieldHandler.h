#pragma once
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

// On/off members: a text entry "__bool." + "True" or "False". A key that holds the int form
// (1 on, 0 off, as PrefsProvider::SetBool writes it) reads too.
class BoolFieldHandler : public PrefsFieldHandler {
  public:
    static constexpr const char* ValuePrefix = "__bool.";
    std::optional<std::any> GetValue(const std::string& fieldKey) override;
    void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                  engine::Object& entity) override;
};

}  // namespace EntityToPrefs

#pragma once
#include <any>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "entity_to_prefs/DataMemberInfo.h"

namespace EntityToPrefs {

// Turns a saved member of one declared type into a stored value and back. Every read and
// write goes through PrefsProvider, so its keys enter the cloud snapshot.
class PrefsFieldHandler {
  public:
    virtual ~PrefsFieldHandler() = default;

    // Reads the key and returns the decoded value, of the member's declared type. Nothing when
    // the stored text cannot be decoded: that is logged as a warning naming the key and the
    // text, and the stored value is left as it is.
    virtual std::optional<std::any> GetValue(const std::string& fieldKey) = 0;
    // Takes the member's current value from the entity and writes it under the key.
    virtual void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                          engine::Object& entity) = 0;

  protected:
    static void LogUndecodable(const std::string& fieldKey, const std::string& storedText,
                               const std::string& what);
};

}  // namespace EntityToPrefs

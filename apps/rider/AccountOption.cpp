/*
 * Checks each sign-in option as it is parsed and keeps it until Install passes it to the shared
 * script; a refused value leaves the earlier one in place.
 */
#include "AccountOption.h"

#include "engine/auth/AuthServices.h"

namespace rider {

bool AccountOption::ParseAccount(const char* value, std::string& why) {
    auto checked = engine::LocalProviderScript::CheckAccount(value);
    if (!checked) {
        why = "--account: " + checked.why();
        return false;
    }
    account = value;
    return true;
}

bool AccountOption::ParseOutcome(const char* value, std::string& why) {
    auto parsed = engine::LocalProviderScript::ParseOutcome(value);
    if (!parsed) {
        why = "--sign-in: " + parsed.why();
        return false;
    }
    outcome = *parsed;
    return true;
}

void AccountOption::Install() const {
    auto& script = engine::AuthServices::Script();
    // An option that was not given leaves the script's own setting untouched.
    if (account) script.SetAccount(*account);
    if (outcome) script.SetDefault(*outcome);
}

}  // namespace rider

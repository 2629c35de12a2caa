#pragma once
#include <optional>
#include <string>

#include "engine/auth/LocalProviderScript.h"

namespace rider {

// `--account NAME` and `--sign-in OUTCOME` of the commands that sign in: the account the
// offline providers (Apple, Google, Facebook) sign in, default "player", and how their
// sign-ins end (signin, cancel or fail). Installed on the providers' script before the game
// starts.
struct AccountOption {
    std::optional<std::string> account;
    std::optional<engine::LocalProviderScript::Outcome> outcome;

    // Takes the value of --account or --sign-in; false with the reason when it is refused.
    bool ParseAccount(const char* value, std::string& why);
    bool ParseOutcome(const char* value, std::string& why);
    // Sets the process's providers' script (engine::AuthServices::Script()).
    void Install() const;
};

// The help lines of the two options.
#define ACCOUNT_OPTION_HELP                                                                      \
    "  --account NAME     the account the offline Apple, Google and Facebook sign-ins sign in\n" \
    "                     (letters, digits, \"-\", \"_\", \".\"; default: player)\n"             \
    "  --sign-in OUTCOME  how those sign-ins end: signin (default), cancel (the player closes\n" \
    "                     the provider's page) or fail\n"

}  // namespace rider

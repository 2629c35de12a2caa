#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// What the offline providers do when asked to sign in: by default they sign in the account
// Account() ("player"; `rider --account NAME`); outcomes queued for a provider id are taken one
// per attempt (a closed log-in page, a failing provider). Tests and `rider` set it. Any thread.
class LocalProviderScript {
  public:
    enum class Outcome { SignIn, Cancel, Fail };
    static constexpr const char* kDefaultAccount = "player";

    void SetAccount(std::string account);
    std::string Account() const;
    // Queues an outcome for the next attempt at that provider (an AuthProviderIds id).
    void Push(const std::string& providerId, Outcome outcome);
    // Every later attempt at every provider ends so (until Clear); SignIn restores the default.
    void SetDefault(Outcome outcome);
    // The outcome of the next attempt at that provider.
    Outcome Next(const std::string& providerId);
    // Back to signing in "player".
    void Clear();

    // "signin", "cancel" or "fail"; anything else is refused, naming it.
    static Result<Outcome> ParseOutcome(std::string_view text);
    // An account name: 1 to 64 of letters, digits, "-", "_" and "."; else refused, saying why.
    static Result<void> CheckAccount(std::string_view account);

  private:
    mutable std::mutex m_lock;
    std::string m_account = kDefaultAccount;
    Outcome m_default = Outcome::SignIn;
    std::map<std::string, std::deque<Outcome>> m_queued;
};

}  // namespace engine

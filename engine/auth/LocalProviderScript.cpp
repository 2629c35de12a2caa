/*
 * Decides how each offline sign-in attempt ends: a queued outcome for the provider goes first, the
 * shared default after that. Account, default and queues sit behind one mutex, taken by every
 * method that touches them. The two static checks use no state, and SetAccount does not call
 * CheckAccount, so checking a name is a separate step for the caller.
 */
#include "engine/auth/LocalProviderScript.h"

#include <utility>

namespace engine {

void LocalProviderScript::SetAccount(std::string account) {
    std::lock_guard lock(m_lock);
    m_account = std::move(account);
}

// Returns a copy made under the lock, so a later SetAccount on another thread cannot change the
// text the caller holds.
std::string LocalProviderScript::Account() const {
    std::lock_guard lock(m_lock);
    return m_account;
}

void LocalProviderScript::Push(const std::string& providerId, Outcome outcome) {
    std::lock_guard lock(m_lock);
    m_queued[providerId].push_back(outcome);
}

void LocalProviderScript::SetDefault(Outcome outcome) {
    std::lock_guard lock(m_lock);
    m_default = outcome;
}

LocalProviderScript::Outcome LocalProviderScript::Next(const std::string& providerId) {
    std::lock_guard lock(m_lock);
    auto it = m_queued.find(providerId);
    // A used-up queue stays in the map, so absent and empty both mean the default. With Cancel and
    // Fail pushed and SignIn as default, three attempts give Cancel, Fail, SignIn.
    if (it == m_queued.end() || it->second.empty()) return m_default;
    Outcome outcome = it->second.front();
    it->second.pop_front();
    return outcome;
}

void LocalProviderScript::Clear() {
    std::lock_guard lock(m_lock);
    m_account = kDefaultAccount;
    m_default = Outcome::SignIn;
    m_queued.clear();
}

Result<LocalProviderScript::Outcome> LocalProviderScript::ParseOutcome(std::string_view text) {
    if (text == "signin") return Outcome::SignIn;
    if (text == "cancel") return Outcome::Cancel;
    if (text == "fail") return Outcome::Fail;
    return Fail("\"" + std::string(text) + "\" is no sign-in outcome (signin, cancel or fail)",
                ErrorKind::Refused);
}

Result<void> LocalProviderScript::CheckAccount(std::string_view account) {
    if (account.empty()) return Fail("the account name is empty", ErrorKind::Refused);
    if (account.size() > 64)
        return Fail("the account name is longer than 64 characters", ErrorKind::Refused);
    for (char c : account) {
        // Plain ASCII ranges keep the answer independent of the locale. The bytes of a non-ASCII
        // letter fit none of them, so such a name is refused.
        bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
        if (!fits)
            return Fail(
                "the account name \"" + std::string(account) +
                    "\" holds a character other than letters, digits, \"-\", \"_\" and \".\"",
                ErrorKind::Refused);
    }
    // Both pass the character test above, but as a path component they would mean the current or
    // the parent folder.
    if (account == "." || account == "..")
        return Fail("the account name \"" + std::string(account) + "\" is refused",
                    ErrorKind::Refused);
    return {};
}

}  // namespace engine

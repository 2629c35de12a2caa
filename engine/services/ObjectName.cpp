/*
 * Decides which user ids and object names may go to a store, and joins a user's object name from
 * its parts. The checks stop at the first fault and return a Refused error, quoting at most a
 * shortened form of the text. Building a name checks the id alone first, then the joined name as a
 * whole.
 */
#include "engine/services/ObjectName.h"

namespace engine {

namespace {
// Spelled out as ASCII ranges, so the answer does not change with the locale.
bool IdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// A short, printable form of text from data for a message: at most 24 characters, anything
// outside printable ASCII as "?".
std::string Shown(std::string_view text) {
    std::string shown;
    // A byte of 0x80 or more becomes "?" whether char is signed (negative, so below the space) or
    // unsigned (above 0x7f).
    for (char c : text.substr(0, 24)) shown += (c >= ' ' && c < 0x7f) ? c : '?';
    if (text.size() > 24) shown += "...";
    return "\"" + shown + "\"";
}
}  // namespace

Result<void> ObjectName::CheckUserId(std::string_view userId) {
    if (userId.empty()) return Fail("the user id is empty", ErrorKind::Refused);
    if (userId.size() > kMaxUserIdLength)
        return Fail("the user id " + Shown(userId) + " is longer than " +
                        std::to_string(kMaxUserIdLength) + " characters",
                    ErrorKind::Refused);
    for (char c : userId) {
        if (!IdCharacter(c))
            return Fail("the user id " + Shown(userId) +
                            " holds a character other than letters, digits, \"-\" and \"_\"",
                        ErrorKind::Refused);
    }
    return {};
}

Result<void> ObjectName::Check(std::string_view name) {
    if (name.empty()) return Fail("the object name is empty", ErrorKind::Refused);
    if (name.size() > kMaxNameLength)
        return Fail("the object name " + Shown(name) + " is longer than " +
                        std::to_string(kMaxNameLength) + " characters",
                    ErrorKind::Refused);
    size_t start = 0;
    // "<=" lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
    // empty last segment is refused. For "a" start also becomes 2, past the size of 1, and the
    // loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty())
            return Fail("the object name " + Shown(name) + " has an empty segment",
                        ErrorKind::Refused);
        if (segment == "." || segment == "..")
            return Fail("the object name " + Shown(name) + " has a \"" + std::string(segment) +
                            "\" segment",
                        ErrorKind::Refused);
        for (char c : segment) {
            if (!IdCharacter(c) && c != '.')
                return Fail("the object name " + Shown(name) +
                                " holds a character other than letters, digits, \"-\", \"_\", "
                                "\".\" and \"/\"",
                            ErrorKind::Refused);
        }
        start = end + 1;
    }
    return {};
}

Result<std::string> ObjectName::ForUser(std::string_view prefix, std::string_view userId,
                                        std::string_view file) {
    // The id is checked before joining because Check would accept a "/" in it, and "a/b" would
    // then reach into another folder.
    if (auto id = CheckUserId(userId); !id) return id.error();
    std::string name = std::string(prefix) + std::string(userId) + "/" + std::string(file);
    if (auto checked = Check(name); !checked) return checked.error();
    return name;
}

}  // namespace engine

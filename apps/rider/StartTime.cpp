/*
 * Turns a date-time text into a UTC moment plus a zone, and runs a clock on from it. Parsing moves
 * one shared position through the text from left to right: the shape is read first, then the zone,
 * then the values are checked against the calendar and the 32-bit range. Each failure fills in the
 * reason and returns nothing, so a result always holds a checked moment. The clock keeps that
 * moment beside a steady-clock origin and adds the time elapsed since then.
 */
#include "StartTime.h"

#include <cctype>
#include <limits>

#include "engine/DateTime.h"

namespace rider {

namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool Digits(const std::string& s, size_t& at, int digits, int& out) {
    // The length is checked first, so the loop can index without further tests. On failure the
    // position stays where it was, though the output may hold a partial number.
    if (at + static_cast<size_t>(digits) > s.size()) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[at + static_cast<size_t>(i)];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    at += static_cast<size_t>(digits);
    return true;
}

bool Expect(const std::string& s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table, so it must already be 1 to 12. The leap rule gives 29 days for
    // February 2000 and 2028, but 28 for 2100.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<StartTime> StartTime::Parse(const std::string& text, std::string& why) {
    const char* kForm = "an ISO date-time with its zone, such as 2026-12-27T09:30:00+01:00";
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    const bool shape =
        Digits(text, at, 4, year) && Expect(text, at, '-') && Digits(text, at, 2, month) &&
        Expect(text, at, '-') && Digits(text, at, 2, day) && Expect(text, at, 'T') &&
        Digits(text, at, 2, hour) && Expect(text, at, ':') && Digits(text, at, 2, minute);
    if (!shape) {
        why = std::string("'") + text + "' is not " + kForm;
        return std::nullopt;
    }
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!Digits(text, at, 2, second)) {
            why = std::string("'") + text + "' is not " + kForm;
            return std::nullopt;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            // Milliseconds from the first three digits of the fraction; more digits are dropped.
            int count = 0, scale = 100;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                // The scale runs 100, 10, 1, so ".5" gives 500 and ".1239" gives 100 + 20 + 3 =
                // 123.
                if (count < 3) millis += (text[at] - '0') * scale;
                scale /= 10;
                ++count;
                ++at;
            }
            if (count == 0) {
                why = std::string("'") + text + "' is not " + kForm;
                return std::nullopt;
            }
        }
    }
    int offset = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int oh = 0, om = 0;
        bool ok = Digits(text, at, 2, oh);
        if (ok && at < text.size() && text[at] == ':') ++at;  // +01:00 or +0100
        ok = ok && Digits(text, at, 2, om);
        if (!ok) {
            why = std::string("'") + text + "' is not " + kForm;
            return std::nullopt;
        }
        // Both parts count towards the limit: 18:00 passes, 18:01 does not. The sign is not
        // applied yet, so the same test serves east and west.
        if (oh > 18 || om > 59 || (oh == 18 && om > 0)) {
            why = std::string("'") + text + "': a zone is at most 18 hours from UTC";
            return std::nullopt;
        }
        offset = sign * (oh * 3600 + om * 60);
    } else {
        why = std::string("'") + text + "' has no zone: give one, such as +01:00 or Z";
        return std::nullopt;
    }
    // Text left over after the zone makes the whole input invalid.
    if (at != text.size()) {
        why = std::string("'") + text + "' is not " + kForm;
        return std::nullopt;
    }
    // The order matters: the month is tested before DaysIn uses it as an index. Digits yields no
    // negative numbers, so the time parts need only upper limits. A leap second written as 60 is
    // refused.
    if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        why = std::string("'") + text + "' is not a date and time that exists";
        return std::nullopt;
    }
    StartTime start;
    start.offsetSeconds = offset;
    // The parts are local to the given zone, so the offset is taken off to reach UTC: 09:30 at
    // +01:00 becomes 08:30. The offset is widened to 64 bits before it is multiplied.
    start.unixMillis =
        engine::DateTime::FromParts(year, month, day, hour, minute, second, millis).UnixMillis() -
        int64_t{offset} * 1000;
    // The game counts time stamps in 32 bits on the UTC+8 clock.
    const int64_t stamp = start.unixMillis / 1000 + 8 * 3600;
    // The sign is tested on the milliseconds because the division rounds towards zero and would
    // turn -1 ms into second 0. With 28800 seconds added for UTC+8, the last Unix second accepted
    // is 2147454847.
    if (start.unixMillis < 0 || stamp > std::numeric_limits<int32_t>::max()) {
        why = std::string("'") + text +
              "' is outside the game's time stamps (1970-01-01 to 2038-01-19, UTC+8)";
        return std::nullopt;
    }
    return start;
}

int64_t StartClock::NowUnixMillis() const {
    // A steady clock does not jump when the system time is changed, so the result never runs
    // backwards. Both members are set at construction and only read here.
    const auto passed = std::chrono::steady_clock::now() - m_origin;
    return m_start.unixMillis +
           std::chrono::duration_cast<std::chrono::milliseconds>(passed).count();
}

}  // namespace rider

/*
 * Reads an ad script from JSON and stops collecting at the first problem. Parse checks the syntax
 * and starts Read on the root; Read handles the top-level fields and passes `defaults` and each
 * element of `requests` to ReadEntry. They share one `why` text: while it is empty all is well,
 * and once it is set the later fields are passed over, so the message names the first problem met.
 */
#include "engine/AdScript.h"

#include <cmath>

#include "engine/JsonReader.h"

namespace engine {

namespace {

// ReadEntry accepts an outcome only if it is listed here, so a new enum value needs a place in
// this list as well as in OutcomeName.
constexpr AdScript::Outcome kOutcomes[] = {
    AdScript::Outcome::Closed, AdScript::Outcome::ClosedBeforeReward,
    AdScript::Outcome::FailedToShow, AdScript::Outcome::CannotShow};

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Reads one entry; the first problem goes to `why` with the entry's name.
void ReadEntry(JsonValue& value, const std::string& name, AdScript::Entry& entry,
               std::string& why) {
    if (value.type() != JsonValue::Type::Object) {
        why = name + " is " + JsonReader::Describe(value.type()) + ", not an object";
        return;
    }
    value.ForEachField([&](std::string_view key, JsonValue& field) {
        // The visitor has no way to end the walk, so it does nothing for the fields that follow a
        // problem.
        if (!why.empty()) return;
        const std::string where = name + "." + std::string(key);
        if (key == "fill") {
            bool fill = false;
            if (field.Read(fill) != JsonValue::Fit::Ok) why = where + " must be true or false";
            entry.fill = fill;
        } else if (key == "loadDelay") {
            double delay = 0;
            // Written as !(delay >= 0) so that NaN, which fails every comparison, is refused along
            // with negative numbers; isfinite then refuses infinity.
            if (field.Read(delay) != JsonValue::Fit::Ok || !(delay >= 0) || !std::isfinite(delay))
                why = where + " must be a number of seconds, 0 or more";
            entry.loadDelay = delay;
        } else if (key == "outcome") {
            std::string text;
            if (field.Read(text) != JsonValue::Fit::Ok) {
                why = where + " must be a text";
                return;
            }
            // The accepted spellings are those OutcomeName gives, compared with case, so reading
            // and naming cannot drift apart.
            for (AdScript::Outcome outcome : kOutcomes)
                if (text == AdScript::OutcomeName(outcome)) entry.outcome = outcome;
            if (!entry.outcome)
                why = where + ": " + Quote(text) +
                      " is not one of closed, closedBeforeReward, failedToShow, cannotShow";
        } else if (key == "paidMicros") {
            int64_t micros = 0;
            if (field.ReadInteger(0, INT64_MAX, micros) != JsonValue::Fit::Ok)
                why = where + " must be a whole number, 0 or more";
            entry.paidMicros = micros;
        } else {
            // An unknown key is an error, so a misspelled optional field is reported and not
            // silently replaced by a default.
            why = where + " is not a field of a request";
        }
    });
}

}  // namespace

const char* AdScript::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Closed:
            return "closed";
        case Outcome::ClosedBeforeReward:
            return "closedBeforeReward";
        case Outcome::FailedToShow:
            return "failedToShow";
        case Outcome::CannotShow:
            return "cannotShow";
    }
    // Reached only by a value outside the enum; it gives such a call a defined result.
    return "closed";
}

// Fills `script` in place, so after false it may hold part of the input. With the name
// "simulation" a problem is placed at "simulation.requests[0].fill"; with an empty name, at
// "requests[0].fill".
bool AdScript::Read(JsonValue& root, const std::string& name, AdScript& script, std::string& why) {
    const std::string prefix = name.empty() ? "" : name + ".";
    if (root.type() != JsonValue::Type::Object) {
        why = (name.empty() ? "the ad script" : name) + " is " + JsonReader::Describe(root.type()) +
              ", not an object";
        return false;
    }
    root.ForEachField([&](std::string_view key, JsonValue& field) {
        if (!why.empty()) return;
        const std::string where = prefix + std::string(key);
        if (key == "seed") {
            int64_t seed = 0;
            // The upper bound is that of the signed type, so the cast to uint64_t below keeps the
            // value.
            if (field.ReadInteger(0, INT64_MAX, seed) != JsonValue::Fit::Ok)
                why = where + " must be a whole number, 0 or more";
            script.seed = static_cast<uint64_t>(seed);
        } else if (key == "currency") {
            if (field.Read(script.currencyCode) != JsonValue::Fit::Ok ||
                script.currencyCode.empty())
                why = where + " must be a currency code";
        } else if (key == "defaults") {
            ReadEntry(field, where, script.defaults, why);
        } else if (key == "requests") {
            size_t index = 0;
            const bool array = field.ForEachElement([&](JsonValue& element) {
                const std::string entryName = where + "[" + std::to_string(index++) + "]";
                AdScript::Entry entry;
                if (why.empty()) ReadEntry(element, entryName, entry, why);
                // An entry is added for each element, even an empty object, because its place in
                // the list decides which load request it answers.
                script.requests.push_back(entry);
            });
            if (!array && why.empty()) why = where + " must be an array";
        } else {
            why = where + " is not a field of the ad script";
        }
    });
    return why.empty();
}

Result<AdScript> AdScript::Parse(std::string_view json, const std::string& source) {
    AdScript script;
    std::string why;
    std::string syntax;
    const bool read = JsonReader::ReadChecked(
        json, [&](JsonValue& root) { Read(root, "", script, why); }, &syntax);
    // Syntax is judged before `why`, so a broken document is reported as not JSON even if Read had
    // already noted a problem.
    if (!read) return Fail(source + ": not JSON: " + syntax, ErrorKind::Malformed);
    if (!why.empty()) return Fail(source + ": " + why, ErrorKind::Malformed);
    return script;
}

}  // namespace engine

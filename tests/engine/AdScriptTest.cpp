/*
 * Checks that AdScript::Parse turns JSON text into a script, or into an error that says where the
 * text is wrong. The second argument is the source name that opens each message. Fields that the
 * text leaves out stay empty optionals instead of taking a value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AdScript.h"

namespace {

using engine::AdScript;

TEST(AdScript, ReadsEveryFieldAndLeavesWhatIsNotGivenOpen) {
    auto script = AdScript::Parse(R"({"seed": 42, "currency": "EUR",
        "defaults": {"outcome": "closedBeforeReward"},
        "requests": [{"fill": false, "loadDelay": 0.5},
                     {"outcome": "failedToShow", "paidMicros": 1500},
                     {}]})",
                                  "ads.json");
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_EQ(script->seed, 42u);
    EXPECT_EQ(script->currencyCode, "EUR");
    EXPECT_EQ(script->defaults.outcome, AdScript::Outcome::ClosedBeforeReward);
    EXPECT_FALSE(script->defaults.fill.has_value());
    ASSERT_EQ(script->requests.size(), 3u);
    // An empty optional never equals a value, so this fails when fill is missing as well as when
    // it is true.
    EXPECT_EQ(script->requests[0].fill, false);
    EXPECT_EQ(script->requests[0].loadDelay, 0.5);
    // The defaults give an outcome, yet this request still has none: parsing does not copy
    // defaults into the requests.
    EXPECT_FALSE(script->requests[0].outcome.has_value());
    EXPECT_EQ(script->requests[1].outcome, AdScript::Outcome::FailedToShow);
    EXPECT_EQ(script->requests[1].paidMicros, 1500);
    // An empty object still counts as a request and keeps its place in the list.
    EXPECT_FALSE(script->requests[2].fill.has_value());
}

TEST(AdScript, ABadEntryIsNamedWithTheSource) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text holds one mistake. Positions count from 0, so the bad outcome in the second
    // request is reported as requests[1].
    const Case cases[] = {
        {R"({"requests": [{}, {"outcome": "closd"}]})",
         "ads.json: requests[1].outcome: 'closd' is not one of closed, closedBeforeReward, "
         "failedToShow, cannotShow"},
        {R"({"requests": [{"fill": "yes"}]})", "ads.json: requests[0].fill must be true or false"},
        {R"({"requests": [{"loadDelay": -1}]})",
         "ads.json: requests[0].loadDelay must be a number of seconds, 0 or more"},
        {R"({"requests": [{"paidMicros": 1.5}]})",
         "ads.json: requests[0].paidMicros must be a whole number, 0 or more"},
        {R"({"requests": [{"fil": true}]})",
         "ads.json: requests[0].fil is not a field of a request"},
        {R"({"requests": [3]})", "ads.json: requests[0] is a number, not an object"},
        {R"({"requests": {}})", "ads.json: requests must be an array"},
        {R"({"seed": -4})", "ads.json: seed must be a whole number, 0 or more"},
        {R"({"defaults": {"outcome": 2}})", "ads.json: defaults.outcome must be a text"},
        {R"({"sead": 1})", "ads.json: sead is not a field of the ad script"},
        {R"([])", "ads.json: the ad script is an array, not an object"},
    };
    for (const Case& c : cases) {
        auto script = AdScript::Parse(c.json, "ads.json");
        ASSERT_FALSE(script.ok()) << c.json;
        EXPECT_EQ(script.error().message, c.message) << c.json;
    }
    auto broken = AdScript::Parse(R"({"requests": [)", "ads.json");
    ASSERT_FALSE(broken.ok());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the parser's own wording open.
    EXPECT_EQ(broken.error().message.rfind("ads.json: not JSON: ", 0), 0u)
        << broken.error().message;
}

}  // namespace

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

class JsonValue;

// What the simulated ad network answers, request by request: the n-th load request takes the
// n-th entry (requests after the last entry take an empty one). Whatever an entry leaves out
// comes from `defaults`, and what that leaves out too is drawn from a random stream started at
// `seed`, so one script and seed always give the same answers.
struct AdScript {
    // How a shown ad ends.
    enum class Outcome {
        Closed,              // shown, reward granted, then closed
        ClosedBeforeReward,  // shown and closed before the reward
        FailedToShow,        // the show fails: no close event
        CannotShow,          // loaded, but the SDK says it cannot be shown
    };

    struct Entry {
        std::optional<bool> fill;           // the load gives an ad
        std::optional<double> loadDelay;    // seconds of loop time until the load answers
        std::optional<Outcome> outcome;     // how the show ends
        std::optional<int64_t> paidMicros;  // the value of its impression, in micros
    };

    uint64_t seed = 0;
    Entry defaults;
    std::vector<Entry> requests;
    std::string currencyCode = "USD";

    // Bounds of what the seed draws: loads answer within this many seconds; an unfilled share
    // of one in `drawnNoFillOneIn` requests; paid values below `drawnPaidMicrosBelow`.
    static constexpr double kDrawnLoadDelayMax = 0.5;
    static constexpr int kDrawnNoFillOneIn = 4;
    static constexpr int64_t kDrawnPaidMicrosBelow = 50000;

    // Reads a script object: {"seed": n, "currency": "USD", "defaults": {an entry},
    // "requests": [{"fill": true,
    // "loadDelay": 0.25, "outcome": "closed", "paidMicros": 12000}, ...]}; every field optional.
    // Outcomes: "closed", "closedBeforeReward", "failedToShow", "cannotShow". A bad entry fails
    // with a message naming `source` and the entry ("requests[2].outcome").
    static Result<AdScript> Parse(std::string_view json, const std::string& source);
    // Reads a script object that is part of a larger document; false with the entry and the
    // problem in `why` (names start at `name`, "simulation.requests[0].fill").
    static bool Read(JsonValue& value, const std::string& name, AdScript& out, std::string& why);

    static const char* OutcomeName(Outcome outcome);
};

}  // namespace engine

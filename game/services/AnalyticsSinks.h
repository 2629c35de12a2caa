#pragma once
#include <string>

#include "engine/services/AnalyticsParameter.h"
#include "game/analytics/AnalyticsManager.h"

namespace Game {

// The analytics facade's sinks over the outside services (engine::Services): custom events go
// to the cloud analytics and then to the engine's own analytics, the tutorial's start and
// completion and user properties to the cloud analytics. The service in place when a call is
// made is the one it reaches. Each sink catches what its service throws: a failure is logged as
// an error with its message (the tutorial's two events are dropped silently) and never reaches
// the facade's caller or the other sink. Main thread.
class AnalyticsSinks {
  public:
    // Sets the facade's custom-event, tutorial, user-property and service-event operations.
    // Installing again replaces them, so every event still reaches each service once.
    static void Install();

    // A facade parameter list as the services take it, in the same order: a float or double
    // becomes a floating-point parameter (a float by its shortest decimal text, so 0.1f is 0.1),
    // a 32- or 64-bit int a 64-bit integer, anything else its text: texts as they are, on/off
    // values "true"/"false", enumeration values their member names, an absent value "".
    static engine::AnalyticsParameters ToServiceParameters(
        const AnalyticsManager::Parameters& parameters);
};

}  // namespace Game

/*
 * Injects the components of its own object once: without a controller it logs an error and leaves
 * injectFinish false, otherwise it passes each component to ResolveInjection and sets the flag.
 */
#include "gamesystem/ApplicationAutoInjecter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gamesystem/ApplicationController.h"

namespace QuillbeamGames::GameSystem {

void ApplicationAutoInjecter::Awake() {
    if (injectFinish) return;
    ApplicationController* controller = ApplicationController::Instance;
    if (!controller) {
        engine::Log::Error("ApplicationAutoInjecter on '" + GetName() +
                           "' woke before the application controller; nothing was injected");
        return;
    }
    auto components = gameObject()->components();
    for (auto& c : components) controller->ResolveInjection(c.get());
    injectFinish = true;
}

}  // namespace QuillbeamGames::GameSystem

#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game {

class UI_UserReportingScript;

// The problem-report form made in code, with the parts UI_UserReportingScript finds by name:
// for the command line's report, which fills and sends the form without the lobby. The category
// drop-down offers `categories` (none: no drop-down). Main thread.
class UserReportingForm {
  public:
    static UI_UserReportingScript* Build(engine::GameObject* parent,
                                         const std::vector<std::string>& categories);
};

}  // namespace Game

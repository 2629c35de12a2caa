#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

namespace Game {

// A text shadow: from its start, once per frame, the label on its object is compared with the
// text seen last and copied to `shadowTarget` when it differs.
class UI_TextShadow : public engine::Behaviour {
  public:
    UI_TextShadow() = default;

    void Start() override;
    void Update() override;

    engine::Handle<engine::Text> shadowTarget;

  private:
    engine::Handle<engine::Text> m_label;
    std::string m_lastText;
};

}  // namespace Game

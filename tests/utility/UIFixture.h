#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"
#include "utility/UtilityTypes.h"

namespace testing_support {

// A fresh engine (its registration includes the UI model) with the utility types registered, an
// empty loaded scene, and the UI and input state reset before and after the test.
class UITest : public EngineTest {
  protected:
    UITest() {
        engine::ResetUIState();
        engine::Input::Reset();
        QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
        scene = E().CreateScene("UI");
    }
    ~UITest() override {
        eng.reset();
        engine::ResetUIState();
        engine::Input::Reset();
    }

    engine::GameObject* UIObject(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::RectTransform::CreateUIObject(name, parent);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace testing_support

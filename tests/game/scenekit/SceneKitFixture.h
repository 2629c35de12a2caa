#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace scenekit_test {

// An engine with one scene; objects are made switched off so that a test can fill a component's
// editor data before it wakes.
class SceneKitTest : public testing_support::EngineTest {
  protected:
    SceneKitTest() { scene = E().CreateScene("Kit"); }

    engine::GameObject* Sleeping(const std::string& name, const engine::Vector3& at = {}) {
        auto* go = engine::GameObject::Create(name, scene);
        go->SetActive(false);
        go->transform()->SetLocalPosition(at);
        return go;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace scenekit_test

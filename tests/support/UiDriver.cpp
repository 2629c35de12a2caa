#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace testing_support {

UiDriver::UiDriver(engine::Engine& engine, float frameDelta)
    : m_engine(engine), m_frameDelta(frameDelta) {}

void UiDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.Step(m_frameDelta);
}

void UiDriver::StepSeconds(float seconds) {
    float passed = 0.0f;
    while (passed < seconds) {
        m_engine.Step(m_frameDelta);
        passed += m_frameDelta;
    }
}

ViewSystem::ViewController* UiDriver::Controller() {
    return ViewSystem::ViewController::Instance.Get();
}

ViewSystem::ViewElement* UiDriver::FindElement(const std::string& pageOrState,
                                               const std::string& itemName) const {
    auto* c = Controller();
    if (!c) return nullptr;
    if (c->viewPages.count(pageOrState)) return c->GetViewPageElementByName(pageOrState, itemName);
    return c->GetViewStateElementByName(pageOrState, itemName);
}

engine::GameObject* UiDriver::Find(const std::string& pageOrState, const std::string& itemName,
                                   const std::string& childPath) const {
    auto* e = FindElement(pageOrState, itemName);
    if (!e || !e->gameObject()) return nullptr;
    return childPath.empty() ? e->gameObject() : e->gameObject()->Find(childPath);
}

bool UiDriver::InputOn() {
    auto* es = engine::EventSystem::current();
    if (!es || !es->isActiveAndEnabled()) return false;
    for (auto* module : es->gameObject()->GetComponents<engine::BaseInputModule>()) {
        if (module->isActiveAndEnabled()) return true;
    }
    return false;
}

bool UiDriver::Click(const std::string& pageOrState, const std::string& itemName,
                     const std::string& childPath) {
    const std::string where =
        pageOrState + "/" + itemName + (childPath.empty() ? "" : "/" + childPath);
    auto* go = Find(pageOrState, itemName, childPath);
    if (!go) {
        ADD_FAILURE() << "No element to click at " << where;
        return false;
    }
    if (!go->activeInHierarchy()) {
        ADD_FAILURE() << "The element to click at " << where << " is inactive";
        return false;
    }
    auto* button = go->GetComponent<engine::Button>();
    if (!button) {
        ADD_FAILURE() << "No button at " << where;
        return false;
    }
    if (!button->IsInteractable()) {
        ADD_FAILURE() << "The button at " << where << " is not interactable";
        return false;
    }
    if (!InputOn()) {
        ADD_FAILURE() << "Input is off: no enabled event system with an enabled input module";
        return false;
    }
    return button->Press();
}

std::string UiDriver::LabelText(const std::string& pageOrState, const std::string& itemName,
                                const std::string& childPath) const {
    auto* go = Find(pageOrState, itemName, childPath);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        ADD_FAILURE() << "No label at " << pageOrState << "/" << itemName << "/" << childPath;
        return "";
    }
    return text->text();
}

UiDriver::ElementState UiDriver::StateOf(const std::string& pageOrState,
                                         const std::string& itemName) const {
    ElementState s;
    auto* e = FindElement(pageOrState, itemName);
    if (!e) return s;
    s.exists = true;
    s.active = e->gameObject() && e->gameObject()->activeInHierarchy();
    s.showed = e->IsShowed();
    s.leaving = e->OnLeaveWorking();
    return s;
}

}  // namespace testing_support

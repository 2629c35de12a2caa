/*
 * Drives toggles, animator state behaviours and the quit request directly from code and checks
 * which callbacks they cause and in what order. Listeners and probes append to lists or raise
 * counters, and the tests compare these with the exact sequence or number expected. Toggles are
 * built through a fixture that puts them into a group, while the quit tests step whole frames and
 * then read the counters of one component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Application.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using ui_screen_test::UIScreenTest;

namespace {

class ToggleGroupTest : public UIScreenTest {
  protected:
    // The state is set before joining and the listener is added last, so the toggle's own setup
    // leaves no entry under its name in changes. Joining while on can still turn off a member that
    // is already there.
    Toggle* Member(ToggleGroup* group, const std::string& name, bool on = false) {
        auto* t = RectTransform::CreateUIObject(name, group->gameObject())->AddComponent<Toggle>();
        t->SetIsOn(on);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [this, name](bool v) { changes.push_back(name + (v ? "+" : "-")); });
        return t;
    }
    ToggleGroup* Group() {
        return RectTransform::CreateUIObject("Tabs", nullptr)->AddComponent<ToggleGroup>();
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, TurningAMemberOnTurnsTheOneThatWasOnOffFirst) {
    auto* group = Group();
    auto* a = Member(group, "a", true);
    auto* b = Member(group, "b");
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

TEST_F(ToggleGroupTest, AClickOnTheMemberThatIsOnLeavesItOnUnlessTheGroupAllowsSwitchingOff) {
    auto* group = Group();
    auto* a = Member(group, "a", true);
    EXPECT_TRUE(a->Press());
    EXPECT_TRUE(a->isOn());
    // Turning all off is refused as well while switching off is not allowed. Press returns true
    // both when a stays on and when it goes off, so its result tells that the click was accepted,
    // not that the state changed.
    group->SetAllTogglesOff();
    EXPECT_TRUE(a->isOn());
    group->SetAllowSwitchOff(true);
    EXPECT_TRUE(a->Press());
    EXPECT_FALSE(a->isOn());
    a->SetInteractable(false);
    EXPECT_FALSE(a->Press());
}

TEST_F(ToggleGroupTest, JoiningWhileOnTurnsTheOthersOffAndADestroyedMemberDropsOut) {
    auto* group = Group();
    auto* a = Member(group, "a", true);
    auto* b = Member(group, "b", true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // Destroying b takes it out of the group without a call to SetGroup, and a stays a member
    // though it is off.
    EngineObject::DestroyImmediate(b->gameObject());
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{a});
    a->SetGroup(nullptr);
    EXPECT_TRUE(group->toggles().empty());
    EXPECT_EQ(a->group(), nullptr);
}

TEST_F(UIScreenTest, AStateBehaviourHearsTheStateLeftBeforeTheStateEntered) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {"Normal", "Pressed"};
    controller->defaultState = "Normal";
    // Each entry also notes the animator's current state during the call: still the old one on
    // exit, already the new one on entry.
    struct Probe : StateMachineBehaviour {
        std::vector<std::string> calls;
        void OnStateEnter(Animator& a, const std::string& state, int) override {
            calls.push_back("enter " + state + " in " + a.currentStateName());
        }
        void OnStateExit(Animator& a, const std::string& state, int) override {
            calls.push_back("exit " + state + " in " + a.currentStateName());
        }
    };
    auto probe = std::make_shared<Probe>();
    controller->stateBehaviours["Normal"] = {probe};
    controller->stateBehaviours["Pressed"] = {probe};
    auto* go = GameObject::Create("Button");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    go->SetActive(true);
    animator->Play("Pressed");
    // Playing the state that is already current leaves and enters it again, which gives the last
    // two entries.
    animator->Play("Pressed");
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"enter Normal in Normal", "exit Normal in Normal",
                                        "enter Pressed in Pressed", "exit Pressed in Pressed",
                                        "enter Pressed in Pressed"}));
}

// Records the frame loop's callbacks.
class QuitProbe : public Behaviour {
  public:
    void Update() override {
        // Counts first, so quitAtUpdate = 2 asks during the second Update; the default -1 matches
        // no count.
        ++updates;
        if (quitAtUpdate == updates) Application::Quit();
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnApplicationQuit() override { ++quits; }
    int quitAtUpdate = -1;
    int updates = 0, lateUpdates = 0, quits = 0;
};

TEST_F(UIScreenTest, AQuitRequestEndsTheFrameThenTheLoopAndStaysReadable) {
    auto* probe = GameObject::Create("App")->AddComponent<QuitProbe>();
    probe->quitAtUpdate = 2;
    E().StepFrames(2);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_TRUE(E().IsQuitting());
    EXPECT_EQ(probe->lateUpdates, 2);  // the frame of the request ran to its end
    EXPECT_EQ(probe->quits, 1);
    // From here the frame, update and quit counts must stand still, although the engine is stepped
    // and Quit is called again.
    const int frames = E().frameCount();
    E().StepFrames(3);
    Application::Quit();
    E().Step(1.0f / 60);
    EXPECT_EQ(E().frameCount(), frames);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(UIScreenTest, AnEngineThatWasNotAskedToQuitKeepsStepping) {
    auto* probe = GameObject::Create("App")->AddComponent<QuitProbe>();
    E().StepFrames(3);
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_EQ(probe->updates, 3);
    EXPECT_EQ(probe->quits, 0);
}

}  // namespace

#pragma once
#include <string>
#include <vector>

#include "ViewSystemFixture.h"
#include "support/UiDriver.h"

namespace viewsystem_test {

// A controller over a small page set, with a trace that page events, request callbacks and the
// elements' hooks all write to, each entry prefixed by the frame it happened in.
class PageFlowTest : public ViewSystemTest {
  protected:
    PageFlowTest();

    // A template whose element records its hooks (a HookRecorder on its root).
    engine::GameObject* MakeScreen(const std::string& name, bool unique = false,
                                   ViewSystem::ViewElement::TransitionType transition =
                                       ViewSystem::ViewElement::TransitionType::ActiveSwitch);
    // Wakes the controller over `data`, runs its first frame and subscribes the trace to the
    // six page events.
    ViewSystem::ViewController* Start(std::shared_ptr<ViewSystem::ViewSystemSaveData> data);
    void Note(const std::string& entry);
    ViewSystem::ViewControllerBase::Callback NoteCallback(const std::string& entry) {
        return [this, entry] { Note(entry); };
    }
    // Steps frames (0.1 s each) until the controller has no running change, at most 100.
    void RunUntilIdle();
    // The trace since the last call, hooks merged in the order they happened.
    std::vector<std::string> TakeTrace();

    int frame = 0;
    std::vector<std::string> trace;
    ViewSystem::ViewController* controller = nullptr;
    testing_support::UiDriver ui{E(), 0.1f};

    // Hooks are stamped with the frame they were recorded in.
    void Frame(float delta = 0.1f) {
        FlushHooks();
        ++frame;
        E().Step(delta);
        FlushHooks();
    }
    void FlushHooks();
};

}  // namespace viewsystem_test

/*
 * Drives a SimpleSFXPlayer with pointer, scroll and enable events and checks which clips it asks
 * for. The player passes its requests to the static OnPlaySfx callback, which the fixture points
 * at the list asked, so a test can compare the exact order of requests. The clip at index t is
 * paired with the timing of value t, so an expected list of clips reads as a list of timings. The
 * callback is static and outlives a single player, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "utility/UIFixture.h"
#include "utility/components/simpleaudio/SimpleSFXPlayer.h"

namespace {

using namespace QuillbeamGames;
using testing_support::UITest;
using Timing = SimpleSFXPlayer::PlayTiming;
using Clip = std::shared_ptr<engine::AudioClip>;

class SimpleSFXPlayerTest : public UITest {
  protected:
    // The reset comes first because it drops the callback; in the other order nothing would reach
    // asked.
    SimpleSFXPlayerTest() {
        SimpleSFXPlayer::ResetForTests();
        SimpleSFXPlayer::OnPlaySfx = [this](const Clip& clip) { asked.push_back(clip); };
        for (int i = 0; i < 8; ++i)
            clips.push_back(engine::AudioClip::Create("c" + std::to_string(i), 100, 1, 8000));
    }
    // The callback holds this fixture's address, so it has to go before asked is destroyed.
    ~SimpleSFXPlayerTest() override { SimpleSFXPlayer::ResetForTests(); }

    // A started player (playOnAwake already set by its start) with one module per timing.
    SimpleSFXPlayer* Started(engine::GameObject* go) {
        auto* p = go->AddComponent<SimpleSFXPlayer>();
        for (int t = 0; t <= 7; ++t)
            p->playerModules.push_back({static_cast<Timing>(t), clips[static_cast<size_t>(t)]});
        // One frame lets the player start. Clearing afterwards drops whatever start-up asked for,
        // so a test counts from an empty list.
        E().Step(1.0f / 60.0f);
        asked.clear();
        return p;
    }
    // H is deduced from the member pointer, so one helper serves every handler interface. Each
    // call gets fresh event data.
    template <class H>
    static void Send(engine::GameObject* go, void (H::*fn)(engine::PointerEventData&)) {
        engine::PointerEventData d;
        engine::ExecuteEvents::Execute<H>(go, [&](H& h) { (h.*fn)(d); });
    }

    std::vector<Clip> clips;
    std::vector<Clip> asked;
};

TEST_F(SimpleSFXPlayerTest, EachEventAsksForTheClipOfItsTiming) {
    auto* go = UIObject("B");
    auto* p = Started(go);
    EXPECT_TRUE(p->playOnAwake);
    Send(go, &engine::IPointerEnterHandler::OnPointerEnter);
    Send(go, &engine::IPointerExitHandler::OnPointerExit);
    Send(go, &engine::IPointerUpHandler::OnPointerUp);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    Send(go, &engine::IScrollHandler::OnScroll);
    p->SetEnabled(false);
    p->SetEnabled(true);
    // Eight modules give seven requests: clips[7] stays out because none of these events has
    // timing 7. Disabling asks for clips[1] before enabling asks for clips[0].
    EXPECT_EQ(asked, (std::vector<Clip>{clips[2], clips[3], clips[4], clips[5], clips[6], clips[1],
                                        clips[0]}));
    EXPECT_FALSE(p->_currentPlayerModule.has_value());  // forgotten once asked for
}

TEST_F(SimpleSFXPlayerTest, OnlyTheFirstModuleOfATimingIsAskedFor) {
    auto* go = UIObject("B");
    auto* p = go->AddComponent<SimpleSFXPlayer>();
    p->playerModules = {{Timing::OnClickDown, clips[1]},
                        {Timing::OnClickDown, clips[2]},
                        {Timing::DontPlay, clips[3]}};
    E().Step(1.0f / 60.0f);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    // Two modules match the press, but the search ends at the first, so clips[2] is not asked for.
    EXPECT_EQ(asked, (std::vector<Clip>{clips[1]}));
    Send(go, &engine::IPointerUpHandler::OnPointerUp);  // no module: nothing
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SimpleSFXPlayerTest, TheFirstEnablingAsksOnlyWhenPlayOnAwakeWasSetInTheEditor) {
    for (bool editorValue : {false, true}) {
        asked.clear();
        auto* go = UIObject("B");
        // Made inactive before the player is added, so that the flag and the module are in place
        // when it is first enabled.
        go->SetActive(false);
        auto* p = go->AddComponent<SimpleSFXPlayer>();
        p->playOnAwake = editorValue;
        p->playerModules = {{Timing::WhenEnabled, clips[0]}};
        go->SetActive(true);  // enabled before its start
        EXPECT_EQ(asked.size(), editorValue ? 1u : 0u);
        E().Step(1.0f / 60.0f);
        go->SetActive(false);
        go->SetActive(true);
        // The start has set playOnAwake by now, so enabling again adds one request in both rounds:
        // 0 then 1 for false, 1 then 2 for true. Disabling adds none, as no module has that
        // timing.
        EXPECT_EQ(asked.size(), editorValue ? 2u : 1u);
    }
}

TEST_F(SimpleSFXPlayerTest, APressUnderANonInteractableCanvasGroupAsksForNothing) {
    auto* top = UIObject("Top");
    auto* group = top->AddComponent<engine::CanvasGroup>();
    auto* mid = UIObject("Mid", top);
    auto* go = UIObject("B", mid);
    auto* p = Started(go);
    group->SetInteractable(false);
    // The notice goes to the top object, yet it must update the player two levels below before the
    // flag is checked.
    engine::ExecuteEvents::NotifyCanvasGroupChanged(top);
    EXPECT_FALSE(p->m_GroupsAllowInteraction);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(asked.empty());

    // A nearer group that ignores its parents ends the walk before the forbidding one.
    auto* own = mid->AddComponent<engine::CanvasGroup>();
    own->m_ignoreParentGroups = true;
    engine::ExecuteEvents::NotifyCanvasGroupChanged(top);
    EXPECT_TRUE(p->m_GroupsAllowInteraction);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    // A single entry also shows that the refused press was dropped and not kept for later.
    EXPECT_EQ(asked, (std::vector<Clip>{clips[5]}));

    // ... unless it forbids interaction itself.
    own->SetInteractable(false);
    engine::ExecuteEvents::NotifyCanvasGroupChanged(top);
    EXPECT_FALSE(p->m_GroupsAllowInteraction);
}

TEST_F(SimpleSFXPlayerTest, TheOwnSwitchAndTheSelectableGateTheRequests) {
    auto* go = UIObject("B");
    auto* button = go->AddComponent<engine::Button>();
    auto* p = Started(go);
    EXPECT_EQ(p->m_SelectableCache.Get(), button);
    // One gate is closed at a time, so each press is stopped by that gate alone: first the button,
    // then the player's own switch.
    button->SetInteractable(false);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    button->SetInteractable(true);
    p->m_Interactable = false;
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(asked.empty());
    p->m_Interactable = true;
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SimpleSFXPlayerTest, WithoutACallbackNothingIsAskedAndNothingFails) {
    // Takes away the callback that the fixture's constructor installed.
    SimpleSFXPlayer::ResetForTests();
    auto* go = UIObject("B");
    auto* p = Started(go);
    Send(go, &engine::IPointerDownHandler::OnPointerDown);
    // The module is forgotten even when there is nobody to ask, so no stale request is left
    // behind.
    EXPECT_FALSE(p->_currentPlayerModule.has_value());
    EXPECT_TRUE(asked.empty());
}

}  // namespace

namespace {

TEST_F(SimpleSFXPlayerTest, InstantiateCopiesTheModulesAndSwitches) {
    auto* go = UIObject("B");
    go->SetActive(false);
    auto* p = go->AddComponent<SimpleSFXPlayer>();
    p->playOnAwake = true;
    // A new player accepts presses, so false shows up a copy that lost this field.
    p->m_Interactable = false;
    p->playerModules = {{Timing::OnScroll, clips[6]}};
    auto* copy = E().Instantiate(*go)->GetComponent<SimpleSFXPlayer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->playOnAwake);
    EXPECT_FALSE(copy->m_Interactable);
    ASSERT_EQ(copy->playerModules.size(), 1u);
    // Compares pointers: the copy shares the clip with its source and does not duplicate it.
    EXPECT_EQ(copy->playerModules[0].clip, clips[6]);
}

}  // namespace

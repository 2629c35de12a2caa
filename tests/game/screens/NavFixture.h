#pragma once
#include <memory>
#include <string>

#include "ResultPageFixture.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/screens/UI_NavBtn.h"
#include "game/screens/UI_NavigationBar.h"

namespace game_test {

// The shipped lobby pages with the navigation bar at 1080 x 1920, over an audio controller whose
// mixer exposes "LowPass" (22000 Hz, the filter open). The tests start on the home page.
class NavBarTest : public ResultPageTest {
  protected:
    void SetUp() override {
        ResultPageTest::SetUp();
        mixer = engine::AudioMixer::Create("NavMixer");
        mixer->ExposeParameter("LowPass", Game::AudioController::lowpass_off);
        audio = engine::GameObject::Create("Audio", scene)->AddComponent<Game::AudioController>();
        audio->mixer = mixer;
        nav = Controller()->GetInjectionInstance<Game::UI_NavigationBar>();
        ASSERT_NE(nav, nullptr);
        nav->audioController = audio;
        ASSERT_TRUE(nav->GoToPage("SongList_Full"));
        Settle();
        ASSERT_EQ(CurrentPage(), "SongList_Full");
        log.sink->Clear();
    }
    float LowPass() const {
        float v = 0;
        mixer->GetFloat("LowPass", v);
        return v;
    }
    Game::UI_NavBtn& Btn(int i) const { return *nav->NavBtns.at(static_cast<size_t>(i)).Get(); }
    static float AnchoredY(engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->anchoredPosition().y;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    Game::AudioController* audio = nullptr;
    Game::UI_NavigationBar* nav = nullptr;
};

}  // namespace game_test

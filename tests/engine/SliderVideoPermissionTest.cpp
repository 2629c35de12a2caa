/*
 * Drives Slider, VideoPlayer, template instantiation and Permission through their public calls and
 * checks the state they report afterwards. A slider clamps or rounds a value before storing it,
 * then tells its listeners and moves the fill rectangle. Instantiate must carry component state
 * over to the copy. Permission keeps its state in static storage, so the fixture clears it between
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Permission.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class UiAndDeviceExtras : public EngineTest {
  protected:
    // Requests and grants are static and outlive a test. Without this, a grant made in one test
    // would still be there in the next.
    ~UiAndDeviceExtras() override { Permission::Reset(); }
};

TEST_F(UiAndDeviceExtras, ASliderKeepsItsValueWithinItsBoundsAndTellsOfChanges) {
    auto* slider = GameObject::Create("Volume")->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set, expected;
    };
    // The starting bounds are 0 and 1, so 2 is stored as 1 and -1 as 0. The last case sets 0 when
    // the value is already 0, which is why four calls give three notifications.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}))
        << "setting the same value again tells nobody";
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // The value is still 0 here, so raising the maximum and turning on whole numbers tell nobody.
    // 3.6 rounds to 4 and makes the fourth notification; the silent 7.2 below rounds to 7 and adds
    // none.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetValueWithoutNotify(7.2f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UiAndDeviceExtras, ASlidersFillRectEndsAtTheNormalisedValue) {
    auto* bar = GameObject::Create("Bar");
    auto* slider = bar->AddComponent<Slider>();
    auto* fillObject = GameObject::Create("Fill");
    fillObject->transform()->SetParent(bar->transform(), false);
    auto* fill = fillObject->AddComponent<RectTransform>();
    fill->SetAnchorMax({0.0f, 1.0f});
    // The fill is tied to the slider by its object's name, not by a pointer.
    slider->m_FillRect = "Fill";
    slider->SetMinValue(2.0f);
    slider->SetMaxValue(6.0f);
    struct Case {
        float value, right;
    };
    // The right anchor is (value - min) / (max - min): 3 gives (3 - 2) / (6 - 2) = 0.25. 9 is
    // clamped to 6 first, so the fill stops at 1.
    for (Case c : {Case{3.0f, 0.25f}, Case{6.0f, 1.0f}, Case{9.0f, 1.0f}, Case{2.0f, 0.0f}}) {
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.right) << c.value;
        EXPECT_FLOAT_EQ(fill->anchorMax().y, 1.0f) << "the height is the fill's own";
    }
    // Leaving out the notification must not leave out the fill: (5 - 2) / 4 = 0.75.
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    // Equal bounds leave the fill empty rather than dividing by nothing.
    slider->SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.0f);
}

TEST_F(UiAndDeviceExtras, AVideoPlayerMutesItsAudioTracksOneByOne) {
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    EXPECT_EQ(video->audioTrackCount(), 1);
    EXPECT_FALSE(video->GetDirectAudioMute(0));
    video->SetDirectAudioMute(0, true);
    EXPECT_TRUE(video->GetDirectAudioMute(0));
    // With one track, index 3 is out of range: the write is dropped and the read answers false.
    video->SetDirectAudioMute(3, true);
    EXPECT_FALSE(video->GetDirectAudioMute(3));
    // Growing the count keeps the mute of track 0, and the added track starts unmuted.
    video->SetAudioTrackCount(2);
    EXPECT_TRUE(video->GetDirectAudioMute(0));
    EXPECT_FALSE(video->GetDirectAudioMute(1));
}

TEST_F(UiAndDeviceExtras, InstantiateCopiesSlidersAndVideoMutes) {
    RegisterUITypes(TypeRegistry::Global());
    GameObject* templ = E().CreateTemplate("Panel");
    auto* slider = templ->AddComponent<Slider>();
    // The maximum has to be raised first: under the starting maximum of 1, the 3 would be clamped.
    slider->SetMaxValue(4.0f);
    slider->SetValue(3.0f);
    auto* video = templ->AddComponent<VideoPlayer>();
    video->SetDirectAudioMute(0, true);
    GameObject* copy = E().Instantiate(*templ);
    ASSERT_NE(copy->GetComponent<Slider>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Slider>()->value(), 3.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Slider>()->maxValue(), 4.0f);
    ASSERT_NE(copy->GetComponent<VideoPlayer>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<VideoPlayer>()->GetDirectAudioMute(0));
}

TEST_F(UiAndDeviceExtras, PermissionRequestsAreKeptAndGrantedOnlyByThePlatform) {
    std::vector<std::string> asked;
    Permission::SetHandler([&](const std::string& p) { asked.push_back(p); });
    Permission::RequestUserPermission("android.permission.RECORD_AUDIO");
    // Asking only records the request and calls the handler; the permission stays refused until
    // Grant.
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
    Permission::Grant("android.permission.RECORD_AUDIO");
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
    EXPECT_EQ(asked, std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    EXPECT_EQ(Permission::Requests(), asked);
    Permission::Reset();
    EXPECT_TRUE(Permission::Requests().empty());
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
}

}  // namespace

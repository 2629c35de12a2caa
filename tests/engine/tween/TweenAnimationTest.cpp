#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"

namespace tween_test {
namespace {

// A marker that bobs 12 up and back every half second (smooth step: halfway in time is halfway
// up), on a rectangle at (5, 20).
class TweenAnimationTest : public TweenTest {
  protected:
    void SetUp() override {
        object = engine::GameObject::Create("Marker");
        rect = engine::RectTransform::Ensure(object);
        rect->SetAnchoredPosition3D({5, 20, 0});
        object->SetActive(false);
        bob = object->AddComponent<engine::TweenAnimation>();
        bob->offset = {0, 12, 0};
        bob->duration = 0.5f;
    }
    float X() const { return rect->anchoredPosition3D().x; }
    float Y() const { return rect->anchoredPosition3D().y; }

    engine::GameObject* object = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::TweenAnimation* bob = nullptr;
};

TEST_F(TweenAnimationTest, ItSwingsOnItsOffsetAxisAndLeavesTheOthersToTheCode) {
    object->SetActive(true);
    Frames(5);  // 0.25 s
    EXPECT_NEAR(Y(), 26, 1e-3);
    rect->SetAnchoredPosition3D({-75, Y(), 0});  // the code moves the marker sideways
    Frames(5);                                   // 0.5 s: the top
    EXPECT_NEAR(Y(), 32, 1e-3);
    EXPECT_FLOAT_EQ(X(), -75);
    Frames(10);  // 1 s: back down (yoyo)
    EXPECT_NEAR(Y(), 20, 1e-3);
}

TEST_F(TweenAnimationTest, PauseHoldsItAndPlayGoesOnFromThere) {
    object->SetActive(true);
    Frames(5);
    bob->Pause();
    EXPECT_FALSE(bob->isPlaying());
    Frames(4);
    EXPECT_NEAR(Y(), 26, 1e-3);
    bob->Play();
    Frames(5);
    EXPECT_NEAR(Y(), 32, 1e-3);
}

// A pooled marker hidden mid-swing and shown again swings from the same place.
TEST_F(TweenAnimationTest, HidingItMidSwingPutsItBackSoTheNextSwingStartsAtTheSamePlace) {
    object->SetActive(true);
    Frames(5);
    object->SetActive(false);
    EXPECT_FLOAT_EQ(Y(), 20);
    object->SetActive(true);
    Frames(10);
    EXPECT_NEAR(Y(), 32, 1e-3);
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForPlay) {
    bob->autoPlay = false;
    object->SetActive(true);
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), 20);
    bob->Play();
    Frames(5);
    EXPECT_NEAR(Y(), 26, 1e-3);
}

}  // namespace
}  // namespace tween_test

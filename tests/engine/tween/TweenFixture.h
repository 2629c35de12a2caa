#pragma once
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace tween_test {

// An engine whose frames are stepped by hand; 20 frames make one second.
class TweenTest : public testing_support::EngineTest {
  protected:
    static constexpr float kFrame = 0.05f;
    engine::TweenManager& Tweens() { return E().Tweens(); }
    void Frames(int n) { E().StepFrames(n, kFrame); }
};

}  // namespace tween_test

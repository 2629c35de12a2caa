// DeviceThreadTest.cpp - the null device's own thread mixing while the main thread adds,
// changes and frees clips and renderers (run under ThreadSanitizer in CI): the output stays a
// sum of the clips' samples, one-shots finish, and a burst neither allocates nor frees. The
// loops are bounded and paced by the device itself (each step waits for a one-shot to end);
// nothing is timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;

// The long-lived clip's level, and the step that every other clip's samples (at volume 1 or
// 0.5) add: every output sample is kBase plus a whole number of kStep, exactly.
constexpr float kBase = 0.25f;
constexpr float kLevel = 1.0f / 64.0f;
constexpr float kStep = kLevel / 2.0f;
constexpr int32_t kBurst = 96;

class DeviceThreadTest : public OboevaleTest {
  protected:
    void SetUp() override {
        OboevaleTest::SetUp();
        oboevale_test_set_device_mode(OBOEVALE_DEVICE_NULL);
        source = MakeSource();
        OboevaleHandle baseClip = MakeClip(std::vector<float>(480, kBase), 1);
        base = OboeAudioClipRenderer_Ctor(baseClip, 1, 1, 0);
        OboeAudioSource_AddRenderer(source, base);
        std::vector<float> none(2);
        ASSERT_EQ(0, oboevale_test_source_last_burst(source, none.data(), 1));  // starts the tap
    }

    // The latest burst the device mixed; empty until it mixed one since the tap started.
    std::vector<float> LastBurst() {
        std::vector<float> out(2 * kBurst);
        int32_t frames = oboevale_test_source_last_burst(source, out.data(), kBurst);
        out.resize(static_cast<size_t>(frames) * 2);
        return out;
    }

    // Empty when every frame of the burst is kBase plus whole steps, the same on both sides.
    static std::string WrongSample(const std::vector<float>& stereo) {
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
            float steps = (stereo[i] - kBase) / kStep;
            if (stereo[i] != stereo[i + 1] || steps < -1e-3f ||
                std::fabs(steps - std::round(steps)) > 1e-3f)
                return "frame " + std::to_string(i / 2) + ": " + std::to_string(stereo[i]) + " / " +
                       std::to_string(stereo[i + 1]);
        }
        return {};
    }

    // One step of the churn: a clip, a one-shot and a looping renderer on it join the mix;
    // the clip is freed, re-allocated or kept while they play; the looping renderer of the
    // step before is removed and destroyed with its clip. Answers the one-shot.
    OboevaleHandle ChurnStep(int step) {
        const int32_t frames = kBurst + (step % 4) * kBurst / 2;
        OboevaleHandle clip = MakeClip(std::vector<float>(static_cast<size_t>(frames), kLevel), 1);
        OboevaleHandle oneShot = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);
        OboevaleHandle looping = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
        OboeAudioClipRenderer_SetVolume(oneShot, step % 2 ? 0.5f : 1.0f);
        OboeAudioSource_AddRenderer(source, oneShot);
        OboeAudioSource_AddRenderer(source, looping);
        if (step % 3 == 0) OboeAudioClip_Free(clip);
        if (step % 3 == 1) OboeAudioClip_Alloc(clip, frames * 2, 1);  // zeros from now on
        if (m_looping) {
            OboeAudioSource_RemoveRenderer(source, m_looping);
            OboeAudioClipRenderer_Dtor(m_looping);
            OboeAudioClip_Dtor(m_clip);
        }
        m_looping = looping;
        m_clip = clip;
        return oneShot;
    }

    void EndChurn() {
        if (!m_looping) return;
        OboeAudioClipRenderer_Dtor(m_looping);
        OboeAudioClip_Dtor(m_clip);
        m_looping = nullptr;
    }

    OboevaleHandle source = nullptr;
    OboevaleHandle base = nullptr;

  private:
    OboevaleHandle m_looping = nullptr;
    OboevaleHandle m_clip = nullptr;
};

TEST_F(DeviceThreadTest, MixStaysTheSumOfTheClipsWhileTheMainThreadChangesThem) {
    constexpr int kSteps = 120;
    int bursts = 0;
    for (int step = 0; step < kSteps; ++step) {
        OboevaleHandle oneShot = ChurnStep(step);
        std::vector<float> burst = LastBurst();
        if (!burst.empty()) ++bursts;
        ASSERT_EQ("", WrongSample(burst)) << "step " << step;
        // Paced by the device: a one-shot on a freed clip ends at once, others within bursts.
        ASSERT_TRUE(Eventually([&] { return OboeAudioClipRenderer_GetRendering(oneShot) == 0; }))
            << "step " << step;
        OboeAudioClipRenderer_Dtor(oneShot);
    }
    EndChurn();
    EXPECT_GT(bursts, 0);

    // Only the long-lived renderer is left, and the device plays exactly its clip.
    EXPECT_TRUE(Eventually([&] { return OboeAudioSource_GetRendererCount(source) == 1; }));
    EXPECT_TRUE(Eventually([&] {
        std::vector<float> burst = LastBurst();
        return burst.size() == 2 * kBurst &&
               std::all_of(burst.begin(), burst.end(), [](float s) { return s == kBase; });
    }));
    // A clip added now is heard on top of it.
    OboevaleHandle clip = MakeClip(std::vector<float>(480, kLevel), 1);
    OboeAudioSource_AddRenderer(source, OboeAudioClipRenderer_Ctor(clip, 1, 1, 0));
    EXPECT_TRUE(Eventually([&] {
        std::vector<float> burst = LastBurst();
        return burst.size() == 2 * kBurst &&
               std::all_of(burst.begin(), burst.end(), [](float s) { return s == kBase + kLevel; });
    }));
}

TEST_F(DeviceThreadTest, BurstOnTheDeviceThreadNeitherAllocatesNorFrees) {
    // The counter sees another thread's allocations, so a zero below means something.
    AllocationCounter::Arm();
    std::thread([] {
        std::atomic<int*> kept{new int(1)};  // kept in an atomic, so it is not elided
        delete kept.exchange(nullptr);
    }).join();
    AllocationCounter::Disarm();
    ASSERT_GE(AllocationCounter::Allocations(), 1);
    ASSERT_GE(AllocationCounter::Frees(), 1);
    // The device has mixed since the tap started.
    ASSERT_TRUE(Eventually([&] { return !LastBurst().empty(); }));

    AllocationCounter::Arm();
    for (int step = 0; step < 40; ++step) {
        OboevaleHandle oneShot = ChurnStep(step);
        ASSERT_TRUE(Eventually([&] { return OboeAudioClipRenderer_GetRendering(oneShot) == 0; }));
        OboeAudioClipRenderer_Dtor(oneShot);
    }
    EndChurn();
    AllocationCounter::Disarm();

    EXPECT_EQ(0, AllocationCounter::Allocations());
    EXPECT_EQ(0, AllocationCounter::Frees());
    OboeAudioSource_Dtor(source);
}

}  // namespace

#pragma once
#include <array>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/scenekit/SceneKitData.h"

namespace engine {
class LineRenderer;
}

namespace Game {

class BPMController;

// Scales its object by the beat phase: local scale = (1, 1, 1) x scaleCurve(BPMProgress).
class ScaleByBeat : public engine::Behaviour {
  public:
    engine::AnimationCurve scaleCurve;
    void Update() override;
};

// Draws the spectrum as a line: point i = ((i - n/2) / n x scaleRatio.x, s[i] x scaleRatio.y, 0).
class SpectrumLine : public engine::Behaviour {
  public:
    engine::Handle<BPMController> bpmController;
    engine::Vector3 scaleRatio{1, 1, 1};
    void Awake() override;
    void Update() override;

  private:
    engine::LineRenderer* m_line = nullptr;
    std::vector<engine::Vector3> m_points;
};

// Common part of the spectrum followers: the mean of a band of bins, and a frame-rate independent
// approach to a target.
class SpectrumFollower : public engine::Behaviour {
  public:
    enum class CapType : int { None = 0, HighCap = 1, LowCap = 2 };

    engine::Handle<BPMController> bpmController;
    float smoothFactor = 0.5f;  // 0.01..1: share of the gap left after a 60th of a second; 1 jumps
    float amplifyScale = 1.0f;
    SpectrumRange spectrumChannelRange{0, 0};
    float lastSpectrum = 0.0f;
    CapType captype = CapType::None;

    // The band's mean of `spectrum` (the range as checked at wake).
    float BandMean(const std::array<float, 64>& spectrum) const;
    // Share of the gap to the target closed in dt seconds.
    float Step(float dt) const;

  protected:
    void CheckData();
};

// Scales its object towards originScale + scaleDiff x v x amplifyScale, v the band's mean.
// The cap setting is not applied.
class SpectrumScaler : public SpectrumFollower {
  public:
    engine::Vector3 originScale{1, 1, 1};
    engine::Vector3 scaleDiff;
    void Awake() override;
    void Update() override;
    void Tick(float dt, const std::array<float, 64>& spectrum);
};

// Moves its object towards originPos + posDiff x v x amplifyScale. With HighCap v never falls
// from frame to frame, with LowCap it never rises.
class SpectrumVibrater : public SpectrumFollower {
  public:
    engine::Vector3 originPos;
    engine::Vector3 posDiff;
    void Awake() override;
    void Update() override;
    void Tick(float dt, const std::array<float, 64>& spectrum);
};

}  // namespace Game

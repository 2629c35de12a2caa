/*
 * Drives transforms and a line from the music, frame by frame: ScaleByBeat reads the beat phase,
 * the other classes read the spectrum of their BPMController and skip the frame without one.
 * SpectrumLine draws all bins, while the scaler and the vibrater reduce a band to its mean and
 * move part of the way to a target. Their Awake has to run before Tick, because it checks the band
 * and stores the rest pose that the targets are measured from.
 */
#include "game/scenekit/BeatVisuals.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/audio/BPMController.h"

namespace Game {

void ScaleByBeat::Update() {
    float s = scaleCurve.Evaluate(BPMController::BPMProgress());
    transform()->SetLocalScale({s, s, s});
}

void SpectrumLine::Awake() {
    m_line = GetComponent<engine::LineRenderer>();
}

void SpectrumLine::Update() {
    auto* bpm = bpmController.Get();
    if (!bpm || !m_line) return;
    const auto& s = bpm->GetSpectrum();
    constexpr int n = BPMController::kSpectrumBins;
    m_points.resize(n);
    // The bins are centred on x: with n = 64, bin 0 lies at -0.5 and bin 63 at 31/64, about 0.48,
    // each times scaleRatio.x.
    for (int i = 0; i < n; ++i) {
        m_points[static_cast<size_t>(i)] = {static_cast<float>(i - n / 2) / n * scaleRatio.x,
                                            s[static_cast<size_t>(i)] * scaleRatio.y, 0.0f};
    }
    m_line->SetPositions(m_points);
}

void SpectrumFollower::CheckData() {
    spectrumChannelRange = SceneKitData::ClampSpectrumRange(spectrumChannelRange, GetName());
}

float SpectrumFollower::BandMean(const std::array<float, 64>& spectrum) const {
    float sum = 0.0f;
    // Both ends belong to the band, hence the + 1 in the divisor: 2..5 averages four bins. The
    // indices are not checked here; they rely on CheckData.
    for (int i = spectrumChannelRange.x; i <= spectrumChannelRange.y; ++i) {
        sum += spectrum[static_cast<size_t>(i)];
    }
    return sum / static_cast<float>(spectrumChannelRange.y - spectrumChannelRange.x + 1);
}

float SpectrumFollower::Step(float dt) const {
    return std::clamp(std::pow(smoothFactor, 60.0f * dt), 0.0f, 1.0f);
}

void SpectrumScaler::Awake() {
    CheckData();
    originScale = transform()->localScale();
}

void SpectrumScaler::Update() {
    if (auto* bpm = bpmController.Get()) Tick(engine::Time::deltaTime(), bpm->GetSpectrum());
}

void SpectrumScaler::Tick(float dt, const std::array<float, 64>& spectrum) {
    float v = BandMean(spectrum);
    engine::Vector3 target = originScale + scaleDiff * (v * amplifyScale);
    engine::Vector3 scale = transform()->localScale();
    transform()->SetLocalScale(scale + (target - scale) * Step(dt));
    lastSpectrum = v;
}

void SpectrumVibrater::Awake() {
    CheckData();
    originPos = transform()->localPosition();
}

void SpectrumVibrater::Update() {
    if (auto* bpm = bpmController.Get()) Tick(engine::Time::deltaTime(), bpm->GetSpectrum());
}

void SpectrumVibrater::Tick(float dt, const std::array<float, 64>& spectrum) {
    float v = BandMean(spectrum);
    // lastSpectrum holds the value after capping, so with HighCap the means 0.2, 0.5, 0.3 are used
    // as 0.2, 0.5, 0.5.
    if (captype == CapType::HighCap) v = std::max(v, lastSpectrum);
    if (captype == CapType::LowCap) v = std::min(v, lastSpectrum);
    engine::Vector3 target = originPos + posDiff * (v * amplifyScale);
    engine::Vector3 pos = transform()->localPosition();
    transform()->SetLocalPosition(pos + (target - pos) * Step(dt));
    lastSpectrum = v;
}

}  // namespace Game

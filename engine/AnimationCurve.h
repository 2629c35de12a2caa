#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// A curve of keyframes evaluated by straight lines between neighbouring keys; before the first
// key it holds the first value, after the last the last value; an empty curve gives 0. Keys
// are kept in time order by the makers below and by AddKey. A plain value.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }

  private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine

#pragma once
#include <functional>
#include <utility>

#include "engine/Vector.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// A punch: the value swings away from where it stood by `punch`, back past it and out again,
// `vibrato` half swings in all, shrinking linearly to nothing by the end, where it is back at its
// start. The swings back past the start are `elasticity` (0 to 1) times as far as the outward
// ones: 0 never goes past the start, 1 as far the other way. The start is read when the tween
// starts; the tween's eased fraction of the way is the position along the swings.
class PunchTrack : public TweenTrack {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    PunchTrack(Getter get, Setter set, const Vector3& punch, int vibrato, float elasticity);

    // The offset from the start at fraction `f` (0..1) of the way.
    static Vector3 Offset(const Vector3& punch, int vibrato, float elasticity, float f);

    void Capture() override;
    // A punch has no end to come from: it runs as it would.
    void MakeFrom() override { Capture(); }
    // Always relative to the start.
    void SetRelative(bool) override {}
    void Apply(float eased) override;

  private:
    Getter m_get;
    Setter m_set;
    Vector3 m_punch;
    int m_vibrato;
    float m_elasticity;
    Vector3 m_start;
    bool m_captured = false;
};

}  // namespace engine

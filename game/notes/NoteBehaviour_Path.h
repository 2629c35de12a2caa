#pragma once
#include "game/notes/NoteBehaviourBase.h"

namespace Game {

class PathRoad;

// A note of a path road, every 0.1 s of beat time along it. It is hit when the rider is away
// from the centre (farther than `input_l`) and within `inputAngle` degrees of the note's
// direction around the z axis; a hit always rates Perfect, adds a hundredth of the note's
// score, one combo step and one hit, and keeps the rider surfing.
class NoteBehaviour_Path : public NoteBehaviourBase {
  public:
    float input_l = 0.33f;
    float inputAngle = 30.0f;  // degrees
    engine::Handle<engine::GameObject> vfxStart;
    engine::Handle<engine::GameObject> vfxEnd;
    bool isEnd = false;

    float GetAddScore(NoteRating& rating) override;
    bool IsCollideWhenOnBeat() const override;
    void OnHitPlayer() override;
    void OnRecovery() override;

    void SetIsFirst(bool value);
    void SetIsLast(bool value);
    void SetParentPathRoad(PathRoad* road);
    PathRoad* parentPathRoad() const;

    // The path rule for a rider at `rider` and a note at `note`.
    static bool IsOnPath(const engine::Vector3& rider, const engine::Vector3& note, float minLength,
                         float maxDegrees);

  private:
    bool m_isProcessed = false;
    engine::Handle<PathRoad> m_parentPathRoad;
};

}  // namespace Game

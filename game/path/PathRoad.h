#pragma once
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/render/LineRenderer.h"
#include "game/songs/ChartEnums.h"
#include "game/songs/PathNoteData.h"
#include "utility/components/nobjectpool/PoolableObject.h"

namespace Game {

class MainGamePlayData;
class NoteAgent_Path;
class NoteBehaviour_Path;

// A curved road that the rider surfs: one group of path records (start, middles, end) as a
// smoothed line on a tube of radius `r` around the z axis (z = seconds of beat time x the run's
// approach speed), with a path note every `spawnTimeInterval` seconds along it. Every frame it
// moves toward the rider with the run clock and opens up as it nears. Main thread only.
class PathRoad : public QuillbeamGames::PoolableObject {
  public:
    using PathStat = Game::PathStat;
    // Largest turn between two neighbouring line points, degrees.
    static constexpr float unit_angle = 10.0f;

    engine::Handle<engine::LineRenderer> lineRenderer;
    float spawnTimeInterval = 0.1f;  // seconds
    QuillbeamGames::PoolableObject* noteBehaviour_Path_Template = nullptr;
    engine::Handle<engine::GameObject> viewRoot;
    float minShowTime = 1.5f;  // seconds
    engine::AnimationCurve stretchXYCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float r = 5.0f;
    MainGamePlayData* mainGamePlayData = nullptr;

    std::vector<PathNoteData> noteDatas;
    bool isForTutorial = false;
    std::vector<engine::Vector3> linePositionCache;

    float far() const;
    // The first record (a default record when the road has none).
    PathNoteData firstNote() const {
        return noteDatas.empty() ? PathNoteData{} : noteDatas.front();
    }

    // Builds the line from the records (in beat order) and returns the agents of its notes.
    std::vector<std::shared_ptr<NoteAgent_Path>> Init(const std::vector<PathNoteData>& noteDatas_);
    // The tutorial's form: the note objects are taken from their pool at once.
    std::vector<NoteBehaviour_Path*> Init_ForTutorial(const std::vector<PathNoteData>& noteDatas_);

    void Tick();
    // The run clock from which the road may show: its first record less its show time.
    float WakeTime() const { return firstNote().beatTime - minShowTime; }
    // From its next step in which it waits hidden, the road sleeps (dormant) until Wake.
    void SleepWhileWaiting() { m_sleepWhileWaiting = true; }
    void Wake();
    // Back in the pool: awake again, and no longer sleeping while it waits.
    void OnRecovery() override;
    // Adds in-between points so that no two neighbours turn more than `unit_angle` apart.
    // `minDistance` is not used.
    static std::vector<engine::Vector3> SmoothPoints(const std::vector<engine::Vector3>& points,
                                                     float minDistance = 0);
    void RefreshPoints();
    bool IsShouldDestroy() const;
    engine::Vector3 GetDestinationByPathTrack(float pathAngle) const;
    engine::Vector3 GetCurrentCurvePos() const;

    // The smoothed line's point at the given z (ordered by z), or false when z lies at or beyond
    // the last point.
    static bool LinePositionAt(const std::vector<engine::Vector3>& points, float z,
                               engine::Vector3& out);

  protected:
    void Update() override { Tick(); }

  private:
    struct NotePlacement {
        float beatTime;
        engine::Vector3 position;
        bool isFirst;
        bool isLast;
    };
    // Steps 1 to 5 of both forms: the line and the places of the notes, first to last.
    std::vector<NotePlacement> Build(const std::vector<PathNoteData>& noteDatas_, bool tutorial);
    float Clock() const;

    bool m_sleepWhileWaiting = false;
};

}  // namespace Game

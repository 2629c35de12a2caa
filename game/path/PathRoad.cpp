/*
 * Turns a group of path records into a smoothed line and a row of path notes, then carries the
 * line toward the rider. Build makes both: the line stays in linePositionCache in the road's own
 * space, and the notes go out as agents through Init or as pooled objects through
 * Init_ForTutorial. Tick moves the whole road along z by the run clock, and RefreshPoints redraws
 * the line from the cache for its new distance. One of the two Init forms has to run first, since
 * a road without records stays hidden.
 */
#include "game/path/PathRoad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/notes/NoteAgent_Path.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/run/MainGamePlayData.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace Game {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// More notes than this on one road means the spacing cannot advance; the walk stops there.
constexpr int kMaxNotesPerRoad = 1000000;

engine::Vector3 NormalisedOrZero(const engine::Vector3& p) {
    float m = p.Magnitude();
    return m < 0.00001f ? engine::Vector3::Zero() : p / m;
}

// Spherical interpolation of two directions in the x-y plane along the shorter arc, the length
// moving linearly.
engine::Vector2 SlerpXY(const engine::Vector2& a, const engine::Vector2& b, float f) {
    float la = a.Magnitude(), lb = b.Magnitude();
    float len = la + (lb - la) * f;
    // A point on the axis has no direction: atan2(0, 0) would give angle 0 and swing the line
    // toward +x, so a straight mix is used.
    if (la < 0.00001f || lb < 0.00001f) return engine::Vector2::LerpUnclamped(a, b, f);
    float aa = std::atan2(a.y, a.x), ab = std::atan2(b.y, b.x);
    // Wrapped to at most half a turn either way: from 170 to -170 degrees the raw difference is
    // -340, which becomes +20 and keeps the line from going the long way round.
    float delta = ab - aa;
    while (delta > std::numbers::pi_v<float>) delta -= 2.0f * std::numbers::pi_v<float>;
    while (delta < -std::numbers::pi_v<float>) delta += 2.0f * std::numbers::pi_v<float>;
    float angle = aa + delta * f;
    return engine::Vector2(std::cos(angle) * len, std::sin(angle) * len);
}
}  // namespace

float PathRoad::far() const {
    return mainGamePlayData ? mainGamePlayData->note_far() : 0.0f;
}

float PathRoad::Clock() const {
    return mainGamePlayData ? mainGamePlayData->gameTimeCounter : -9999.0f;
}

std::vector<engine::Vector3> PathRoad::SmoothPoints(const std::vector<engine::Vector3>& points,
                                                    float /*minDistance*/) {
    std::vector<engine::Vector3> out;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3& p = points[i];
        out.push_back(p);
        if (i + 1 >= points.size()) continue;
        const engine::Vector3& q = points[i + 1];
        engine::Vector3 u = NormalisedOrZero(p), v = NormalisedOrZero(q);
        float dot = std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f);
        float angle = std::fabs(std::acos(dot)) * kDegrees;
        // The tolerance keeps float noise in arccos from adding a point to an exact multiple.
        int n = static_cast<int>(std::ceil(angle / unit_angle - 1e-4f));
        // An angle of 25 degrees gives n = 3 and two points between, at one and two thirds of the
        // way; 10 degrees or less gives n of at most 1 and adds none.
        for (int j = 1; j < n; ++j) {
            float f = static_cast<float>(j) / static_cast<float>(n);
            engine::Vector2 xy = SlerpXY(engine::Vector2(p.x, p.y), engine::Vector2(q.x, q.y), f);
            out.emplace_back(xy.x, xy.y, p.z + (q.z - p.z) * f);
        }
    }
    return out;
}

bool PathRoad::LinePositionAt(const std::vector<engine::Vector3>& points, float z,
                              engine::Vector3& out) {
    if (points.empty()) return false;
    std::vector<engine::Vector3> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.z < b.z; });
    // Ends as the index of the last point at or before z. For z before the first point it stays 0,
    // and the clamp below yields the first point. With points at z 0, 10 and 20, z = 15 gives a =
    // 1 and f = 0.5.
    size_t a = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].z > z) break;
        a = i;
    }
    if (a + 1 >= sorted.size()) return false;
    const engine::Vector3& pa = sorted[a];
    const engine::Vector3& pb = sorted[a + 1];
    float span = pb.z - pa.z;
    float f = span != 0 ? std::clamp((z - pa.z) / span, 0.0f, 1.0f) : 0.0f;
    out = engine::Vector3::LerpUnclamped(pa, pb, f);
    return true;
}

std::vector<PathRoad::NotePlacement> PathRoad::Build(const std::vector<PathNoteData>& noteDatas_,
                                                     bool tutorial) {
    isForTutorial = tutorial;
    noteDatas = noteDatas_;
    std::vector<NotePlacement> placements;
    if (noteDatas.empty()) {
        linePositionCache.clear();
        if (auto* line = lineRenderer.Get()) line->SetPositions({});
        return placements;
    }
    const float speed = far();
    // The first record sits at z 0 of the road, so moving the road to (first beat - clock) x far
    // brings each record's point to the rider's plane on its own beat.
    const float first = firstNote().beatTime;
    std::vector<engine::Vector3> raw;
    raw.reserve(noteDatas.size());
    for (const auto& d : noteDatas) {
        raw.emplace_back(r * std::cos(d.path_angle), r * std::sin(d.path_angle),
                         (d.beatTime - first) * speed);
    }
    linePositionCache = SmoothPoints(raw);
    if (auto* line = lineRenderer.Get()) line->SetPositions(linePositionCache);

    float t0 = noteDatas.front().beatTime, tLast = noteDatas.front().beatTime;
    for (const auto& d : noteDatas) {
        t0 = std::min(t0, d.beatTime);
        tLast = std::max(tLast, d.beatTime);
    }
    // A spacing of zero or less (or a standing road, far = 0) would never leave the start: only
    // the first interval note is made then.
    const bool advances = spawnTimeInterval > 0 && speed > 0;
    // On a moving road, records at beats 10 and 10.25 with a spacing of 0.1 give notes at 10, 10.1
    // and 10.2; the step to 10.3 lies past the line and ends the loop. The end note at 10.25 is
    // then added separately, so the road's end has a note whatever the spacing.
    float s = 0.0f;
    for (int count = 0; count < kMaxNotesPerRoad; ++count) {
        engine::Vector3 at;
        if (!LinePositionAt(linePositionCache, s * speed, at)) break;
        placements.push_back({t0 + s, engine::Vector3(at.x, at.y, 0.0f), false, false});
        if (!advances) break;
        s += spawnTimeInterval;
    }
    const engine::Vector3& last = raw.back();
    placements.push_back({tLast, engine::Vector3(last.x, last.y, 0.0f), false, true});
    // Set after the end note is added, so placements cannot be empty here: a road of one record
    // has a single note that is both first and last.
    placements.front().isFirst = true;
    return placements;
}

std::vector<std::shared_ptr<NoteAgent_Path>> PathRoad::Init(
    const std::vector<PathNoteData>& noteDatas_) {
    std::vector<std::shared_ptr<NoteAgent_Path>> agents;
    for (const auto& p : Build(noteDatas_, false)) {
        agents.push_back(std::make_shared<NoteAgent_Path>(p.beatTime, p.position,
                                                          noteBehaviour_Path_Template, this,
                                                          p.isFirst, p.isLast, isForTutorial));
    }
    return agents;
}

std::vector<NoteBehaviour_Path*> PathRoad::Init_ForTutorial(
    const std::vector<PathNoteData>& noteDatas_) {
    std::vector<NoteBehaviour_Path*> notes;
    for (const auto& p : Build(noteDatas_, true)) {
        auto* note = QuillbeamGames::ObjectPoolManager::GetObject<NoteBehaviour_Path>(
            noteBehaviour_Path_Template, engine::Vector3::Zero(), engine::Quaternion::Identity(),
            nullptr);
        // A note the pool does not supply is left out, so the result can be shorter than the
        // placements.
        if (!note) continue;
        note->Init(p.beatTime, p.position);
        note->SetIsTutorialUse(true);
        note->SetParentPathRoad(this);
        if (p.isLast) note->SetIsLast(true);
        if (p.isFirst) note->SetIsFirst(true);
        notes.push_back(note);
    }
    return notes;
}

bool PathRoad::IsShouldDestroy() const {
    const float t = Clock();
    // An empty road compares the clock with itself, so age alone does not retire it; other roads
    // go once the clock is more than one second past their last record.
    float last = noteDatas.empty() ? t : noteDatas.back().beatTime;
    if (t - last > 1.0f) return true;
    // No run is on: the run data the road was given has no application controller, or it says
    // the game is not in a run.
    auto* app = mainGamePlayData ? mainGamePlayData->applicationController() : nullptr;
    if (!app || !app->IsInGame()) return true;
    return isForTutorial && !MainGamePlayData::isGameReady;
}

void PathRoad::Tick() {
    if (IsShouldDestroy()) RecoverSelf();
    const float t = Clock();
    engine::GameObject* view = viewRoot.Get();
    if (MainGamePlayData::isGameReady && !noteDatas.empty() &&
        firstNote().beatTime - t <= minShowTime) {
        if (view && !view->activeSelf()) {
            view->SetActive(true);
            transformCache()->SetPosition(engine::Vector3(0.0f, 0.0f, 10000.0f));
            transformCache()->SetRotation(engine::Quaternion::Identity());
        }
        // Reaches 0 on the first record's beat: at far 20 with 1.5 seconds left the road stands at
        // z 30, and after the beat z is negative.
        transformCache()->SetPosition(
            engine::Vector3(0.0f, 0.0f, (firstNote().beatTime - t) * far()));
        RefreshPoints();
    } else {
        if (view && view->activeSelf()) view->SetActive(false);
        // Sleep comes after the view is hidden. A dormant road is left out of the frame and cannot
        // open its own show window, so PathRoadSchedule has to call Wake in time.
        if (m_sleepWhileWaiting && gameObject()->activeSelf()) gameObject()->SetDormant(true);
    }
}

void PathRoad::Wake() {
    // Without this, the next step that still waits hidden would send the road back to sleep.
    m_sleepWhileWaiting = false;
    if (auto* go = gameObject()) go->SetDormant(false);
}

void PathRoad::OnRecovery() {
    Wake();
    PoolableObject::OnRecovery();
}

void PathRoad::RefreshPoints() {
    const float zr = transformCache()->position().z;
    const float showDistance = far() * minShowTime;
    // Starts from the full-size cache every time; scaling the points drawn last would shrink them
    // again and again.
    std::vector<engine::Vector3> shaped = linePositionCache;
    for (auto& p : shaped) {
        // A show distance of 0 leaves every point behind or on the rider's plane.
        float k = showDistance != 0 ? 1.0f - (zr + p.z) / showDistance : 1.0f;
        // k is 0 at the show distance and 1 at the rider's plane. With far 20 and minShowTime 1.5
        // the show distance is 30, so a point at world z 15 has k = 0.5 and, on the default curve,
        // half its radius. Points farther off collapse onto the axis; points behind the rider keep
        // their full size.
        if (k < 0.0f) {
            p.x = 0.0f;
            p.y = 0.0f;
        } else if (k <= 1.0f) {
            float c = stretchXYCurve.Evaluate(k);
            p.x *= c;
            p.y *= c;
        }
    }
    if (auto* line = lineRenderer.Get()) line->SetPositions(shaped);
}

engine::Vector3 PathRoad::GetDestinationByPathTrack(float pathAngle) const {
    return engine::Vector3(r * std::cos(pathAngle), r * std::sin(pathAngle), 0.0f);
}

// Gives a point in the road's own space at full radius, without the stretch that RefreshPoints
// draws with. Before the road's start reaches the rider's plane, and once its end has reached it,
// the result is the last line point.
engine::Vector3 PathRoad::GetCurrentCurvePos() const {
    if (linePositionCache.empty()) return engine::Vector3::Zero();
    const float zr = const_cast<PathRoad*>(this)->transformCache()->position().z;
    // World z of point i is zr + p.z; find the last point behind (or on) the rider's plane.
    int behind = -1;
    for (size_t i = 0; i < linePositionCache.size(); ++i) {
        if (zr + linePositionCache[i].z <= 0.0f) behind = static_cast<int>(i);
    }
    if (behind < 0 || behind + 1 >= static_cast<int>(linePositionCache.size()))
        return linePositionCache.back();
    const auto& a = linePositionCache[static_cast<size_t>(behind)];
    const auto& b = linePositionCache[static_cast<size_t>(behind) + 1];
    float za = zr + a.z, zb = zr + b.z;
    float f = zb != za ? std::clamp((0.0f - za) / (zb - za), 0.0f, 1.0f) : 0.0f;
    return engine::Vector3::LerpUnclamped(a, b, f);
}

}  // namespace Game

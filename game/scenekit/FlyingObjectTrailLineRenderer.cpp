/*
 * Keeps a list of positions, newest first, and gives it to the line renderer each frame. Tick
 * places the head on the object and may lay a new point behind it; CutAndDraw then moves the older
 * points, trims the list by length and draws it. OnSpawnPoints and ClearAllPoints change the same
 * list between frames.
 */
#include "game/scenekit/FlyingObjectTrailLineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/scenekit/SceneKitData.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace Game {

void FlyingObjectTrailLineRenderer::Awake() {
    m_line = GetComponent<engine::LineRenderer>();
    addPointDelta = SceneKitData::PositiveDistance(addPointDelta, 0.1f, "addPointDelta", GetName());
    cutDistance = SceneKitData::PositiveDistance(cutDistance, 10.0f, "cutDistance", GetName());
}

void FlyingObjectTrailLineRenderer::Update() {
    Tick(QuillbeamGames::GlobalTimer::deltaTime());
}

void FlyingObjectTrailLineRenderer::Tick(float dt) {
    // A new or cleared list is filled up to three points at the head, which makes the accesses to
    // points[0] and points[1] below valid.
    engine::Vector3 head = transform()->position();
    while (points.size() < 3) points.insert(points.begin(), head);
    points[0] = head;
    // The line as drawn last frame decides whether the head moved far enough for a new point.
    engine::Vector3 second = points[1];
    if (m_line && m_line->positionCount() >= 2) second = m_line->positions()[1];
    if (engine::Vector3::Distance(head, second) > addPointDelta) {
        points.insert(points.begin() + 1, head);
    }
    CutAndDraw(dt);
}

void FlyingObjectTrailLineRenderer::OnSpawnPoints(const engine::Vector3& point) {
    // On an empty list the point goes in at index 0, and the fill in Tick later puts two head
    // points before it.
    points.insert(points.begin() + std::min<size_t>(1, points.size()), point);
}

void FlyingObjectTrailLineRenderer::ClearAllPoints() {
    points.clear();
    // With no points the loop does nothing; the call is there to hand the empty list to the line
    // at once.
    CutAndDraw(0.0f);
}

void FlyingObjectTrailLineRenderer::CutAndDraw(float dt) {
    const float follow = std::clamp(std::pow(lerpParam, 60.0f * dt), 0.0f, 1.0f);
    float length = 0.0f;
    bool cut = false;
    m_removed.clear();
    // Starts at 1, so the head stays on the object. points[i - 1] already has its new position,
    // while points[i + 1] still has the old one.
    for (size_t i = 1; i < points.size(); ++i) {
        if (cut) {
            m_removed.push_back(points[i]);
            continue;
        }
        engine::Vector3 q = points[i] + flyingDeltaSpeed;
        if (i + 1 < points.size()) q = engine::Vector3::LerpUnclamped(q, points[i + 1], follow);
        const engine::Vector3& previous = points[i - 1];
        float next = length + engine::Vector3::Distance(q, previous);
        // With cutDistance 10, length 9.5 and a segment of 2, next is 11.5: the point is put 0.5
        // from the previous one and all later points are removed.
        if (next > cutDistance) {
            // The segment is shortened so that the line ends at exactly cutDistance.
            q = previous + (q - previous).Normalized() * std::fabs(cutDistance - length);
        }
        points[i] = q;
        cut = next > cutDistance;
        length = next;
    }
    for (const auto& gone : m_removed) {
        auto it = std::find(points.begin(), points.end(), gone);
        if (it != points.end()) points.erase(it);
    }
    if (m_line) m_line->SetPositions(points);
}

}  // namespace Game

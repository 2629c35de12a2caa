/*
 * Judges path notes by direction instead of by lane: the rider must be off centre and on the
 * note's side of the circle. The base Tick still does the timing and calls these overrides. A hit
 * is guarded by this class's own processed flag, which SetIsLast and OnRecovery clear, and the
 * rider takes over returning the note to its pool.
 */
#include "game/notes/NoteBehaviour_Path.h"

#include <cmath>
#include <numbers>

#include "game/path/PathRoad.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/tutorial/TutorialManager.h"

namespace Game {

float NoteBehaviour_Path::GetAddScore(NoteRating& rating) {
    rating = NoteRating::Perfect;
    return 0.01f * noteScore();
}

bool NoteBehaviour_Path::IsOnPath(const engine::Vector3& rider, const engine::Vector3& note,
                                  float minLength, float maxDegrees) {
    // A rider near the centre has no clear direction, so the angle test is skipped.
    if (!(rider.Magnitude() > minLength)) return false;
    engine::Vector2 a = engine::Vector2(rider.x, rider.y).Normalized();
    engine::Vector2 b = engine::Vector2(note.x, note.y).Normalized();
    // For 30 degrees the limit is about 0.866. A rider straight up and a note at 45 degrees give
    // 0.707, so there is no hit.
    return engine::Vector2::Dot(a, b) > std::cos(maxDegrees * std::numbers::pi_v<float> / 180.0f);
}

bool NoteBehaviour_Path::IsCollideWhenOnBeat() const {
    return IsOnPath(RiderPosition(), Position(), input_l, inputAngle);
}

void NoteBehaviour_Path::OnHitPlayer() {
    if (m_isProcessed) return;
    m_isProcessed = true;
    if (mainGamePlayData) {
        mainGamePlayData->AddScore(0.01f * noteScore());
        mainGamePlayData->AddPathHit(isCountHit);
        mainGamePlayData->AddCombo(NoteRating::Perfect);
    }
    if (auto* tutorial = Tutorial()) tutorial->AddTutorialMissionValue();
    if (player && engine::IsAlive(player)) {
        player->OnHitPathNote(this, true);  // returns the note to its pool
    } else {
        // With no live rider to return the note, it has to recover itself.
        RecoverSelf();
    }
}

void NoteBehaviour_Path::OnRecovery() {
    m_isProcessed = false;
    isEnd = false;
    if (auto* v = vfxStart.Get()) v->SetActive(false);
    if (auto* v = vfxEnd.Get()) v->SetActive(false);
    NoteBehaviourBase::OnRecovery();
}

void NoteBehaviour_Path::SetParentPathRoad(PathRoad* road) {
    m_parentPathRoad.Reset(road);
}

PathRoad* NoteBehaviour_Path::parentPathRoad() const {
    return m_parentPathRoad.Get();
}

void NoteBehaviour_Path::SetIsFirst(bool value) {
    // False leaves the effect as it is; OnRecovery is what switches it off.
    if (value) {
        if (auto* v = vfxStart.Get()) v->SetActive(true);
    }
}

void NoteBehaviour_Path::SetIsLast(bool value) {
    if (value) {
        if (auto* v = vfxEnd.Get()) v->SetActive(true);
    }
    isEnd = value;
    m_isProcessed = false;
}

}  // namespace Game

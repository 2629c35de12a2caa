/*
 * Controls the look and the hit range of a lane note between spawn and return to the pool. Init
 * restores the plain look, so it has to run before SetNextNote, which may replace the centre mark
 * with an arrow towards the next note. Tick then drives the colour and the beat hint from the
 * note's depth. On recovery the note marks its successor through that note's agent, which passes
 * the hint along the chain.
 */
#include "game/notes/NoteBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/SettingController.h"
#include "game/audio/BPMController.h"
#include "game/notes/NoteAgent_Normal.h"
#include "game/songs/NormalNoteData.h"

namespace Game {

void NoteBehaviour::Init(float beatTime_, const engine::Vector3& destinationPos_) {
    NoteBehaviourBase::Init(beatTime_, destinationPos_);
    // Undoes what MarkNextNoteHint and SetNextNote changed during an earlier use of this object.
    if (auto* r = viewRenderer.Get()) r->material = normalMaterial;
    if (auto* c = centerIndicater.Get()) c->SetActive(true);
    if (auto* a = indicadeTransform.Get()) a->gameObject()->SetActive(false);
}

void NoteBehaviour::Init(const NormalNoteData& data) {
    NoteBehaviourBase::Init(data.beatTime, data.destinationPos);
}

bool NoteBehaviour::IsCollideWhenOnBeat() const {
    engine::Vector3 p = Position();
    float range = std::sqrt(p.x * p.x + p.y * p.y) > kOffCentreDistance
                      ? hit_square_range * kOffCentreScale
                      : hit_square_range;
    return IsInSquare(range);
}

void NoteBehaviour::Tick() {
    NoteBehaviourBase::Tick();
    if (!gameObject()->activeSelf()) return;  // went back to its pool in this step
    float z = Position().z;
    // k is 0 at beatHintFar beyond z_offset and reaches 1 at z_offset: with 20 and 0, a note at z
    // 5 gives 0.75. The test for 0 avoids a division by zero.
    float k = beatHintFar != 0 ? 1.0f - (z - z_offset) / beatHintFar : 0.0f;
    float c = curve.Evaluate(std::clamp(k, 0.0f, 1.0f));
    if (auto* r = colorDyeRenderer.Get()) r->SetEnabled(std::fabs(c) > 1e-6f);
    if (auto* t = colorDyeTransform.Get()) t->SetLocalScale(engine::Vector3(1.0f, c, 1.0f));
    UpdateBeatHint(beatHintRenderer.Get(), isPending, curve, z, beatHintFar, sizeMin, sizeMax);
}

void NoteBehaviour::SetNextNote(const std::shared_ptr<NoteAgent_Normal>& next) {
    // Stored before the early returns, so recovery can mark the next note even when no arrow is
    // shown.
    m_nextNote = next;
    if (!next) return;
    if (!SettingController::GetSetting(SettingController::BoolSetting::ArrowHint)) return;
    const float bpm = BPMController::BPM();
    // The arrow needs a gap shorter than one beat: at 120 BPM a gap of 0.4 passes and 0.5 does
    // not. Written as negations, the tests also reject NaN.
    if (!(bpm > 0) || !(next->beatTime - beatTime < 60.0f / bpm)) return;
    engine::Vector3 d = next->destinationPos - destinationPos;
    if (d.Magnitude() <= 0.1f) return;
    if (auto* a = indicadeTransform.Get()) a->gameObject()->SetActive(true);
    if (auto* c = centerIndicater.Get()) c->SetActive(false);
    float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // Snaps to the nearest of eight directions. A next note up and to the right has angle 45, so q
    // is 1 and e is 225, a diagonal, turned to 270 with the corner mesh. One straight up has q 2
    // and e 270, and keeps 270 with the edge mesh.
    float q = std::nearbyint(angle / 45.0f);  // halves to even under the default rounding mode
    float e = q * 45.0f + 180.0f;
    bool diagonal = std::fmod(std::fabs(e), 90.0f) != 0.0f;
    if (auto* f = indicatorMeshFilter.Get()) f->mesh = diagonal ? conerMesh : edgeMesh;
    if (auto* a = indicadeTransform.Get()) {
        a->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, diagonal ? e + 45.0f : e));
    }
}

void NoteBehaviour::MarkNextNoteHint() {
    if (auto* r = viewRenderer.Get()) r->material = nextHintMaterial;
}

void NoteBehaviour::OnRecovery() {
    // The link does not own the next agent, so lock gives nothing once that agent is gone. It is
    // dropped afterwards so the pooled object does not carry it into its next use.
    if (auto next = m_nextNote.lock()) next->MarkNextNoteHint();
    m_nextNote.reset();
    NoteBehaviourBase::OnRecovery();
}

}  // namespace Game

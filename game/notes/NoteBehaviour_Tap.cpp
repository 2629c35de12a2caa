/*
 * Lets a touch, rather than the rider's position, hit a note. Init enters each note in a shared
 * list, Tap searches that list for the nearest beat, and OnRecovery takes the note out again. Tick
 * adds spin and shake on top of the base movement.
 */
#include "game/notes/NoteBehaviour_Tap.h"

#include <algorithm>
#include <cmath>

#include "engine/RandomGeometry.h"
#include "game/songs/TapNoteData.h"
#include "utility/utilitys/EaseUtility.h"

namespace Game {

std::vector<engine::Handle<NoteBehaviour_Tap>> NoteBehaviour_Tap::allTapBehaviours;

namespace {
float InSine(float t) {
    return QuillbeamGames::EaseUtility::SineEaseIn()(t, 0.0f, 1.0f, 1.0f);
}
}  // namespace

void NoteBehaviour_Tap::Init(float beatTime_, const engine::Vector3& destinationPos_) {
    NoteBehaviourBase::Init(beatTime_, destinationPos_);
    allTapBehaviours.emplace_back(this);
}

void NoteBehaviour_Tap::Init(const TapNoteData& data) {
    Init(data.beatTime, engine::Vector3::Zero());
}

float NoteBehaviour_Tap::GetMinShowTime() const {
    // GetFar keeps using the unscaled time, so a run show time of 2 s gives a 3 s approach over
    // 37.5 units, at the same average speed as other notes.
    return 1.5f * NoteBehaviourBase::GetMinShowTime();
}

bool NoteBehaviour_Tap::IsInTime() const {
    return std::fabs(Clock() - beatTime) <= hit_time_range;
}

void NoteBehaviour_Tap::Tick() {
    NoteBehaviourBase::Tick();
    if (!gameObject()->activeSelf()) return;
    engine::Vector3 p = Position();
    UpdateBeatHint(beatHintRenderer.Get(), isPending, sizeCurve, p.z, beatHintFar, sizeMin,
                   sizeMax);
    if (p.z <= 0.0f) {
        float a = InSine(std::clamp(std::fabs(timeDiff()) / missTimeOut, 0.0f, 1.0f));
        engine::Vector2 r = engine::RandomGeometry::insideUnitCircle();
        // The base step rewrites x and y beforehand, so the shake does not build up. At 0.2 s from
        // the beat, a is about 0.29 and the offset at most 0.15. Fixing z at 0 stops the note from
        // flying past the rider.
        transformCache()->SetPosition(
            engine::Vector3(p.x + shakeOffset * a * r.x, p.y + shakeOffset * a * r.y, 0.0f));
        transformCache()->SetRotation(engine::Quaternion::Identity());
    } else {
        // The spin unwinds to 0 at the plane, where the upright rotation takes over; at z = 10 it
        // is about 105 degrees.
        float spin = rotateAmount * InSine(p.z / 20.0f);
        transformCache()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, spin));
    }
}

void NoteBehaviour_Tap::OnRecovery() {
    allTapBehaviours.erase(
        std::remove_if(allTapBehaviours.begin(), allTapBehaviours.end(),
                       [&](const auto& h) { return !h.Get() || h.Get() == this; }),
        allTapBehaviours.end());
    NoteBehaviourBase::OnRecovery();
}

bool NoteBehaviour_Tap::Tap() {
    NoteBehaviour_Tap* nearest = nullptr;
    float best = 0.0f;
    for (auto& handle : allTapBehaviours) {
        NoteBehaviour_Tap* note = handle.Get();
        if (!note) continue;
        float d = std::fabs(note->beatTime - note->Clock());
        if (!nearest || d < best) {
            nearest = note;
            best = d;
        }
    }
    if (!nearest || !nearest->IsInTime()) return false;
    // Called after the loop because recovery erases the note from the list being walked.
    nearest->OnHitPlayer();
    return true;
}

}  // namespace Game

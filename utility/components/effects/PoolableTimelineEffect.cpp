/*
 * Maps the pooled effect's play, stop and playing checks onto the timeline director of the same
 * object.
 */
#include "utility/components/effects/PoolableTimelineEffect.h"

#include "engine/GameObject.h"

namespace QuillbeamGames {

engine::PlayableDirector* PoolableTimelineEffect::timelineDirector() {
    if (auto* cached = m_timelineDirector.Get()) return cached;
    m_timelineDirector.Reset(GetComponent<engine::PlayableDirector>());
    return m_timelineDirector.Get();
}

void PoolableTimelineEffect::StopVfx() {
    if (auto* d = timelineDirector()) d->Stop();
}

void PoolableTimelineEffect::PlayVfx() {
    if (auto* d = timelineDirector()) d->Play();
}

bool PoolableTimelineEffect::IsVfxPlaying() {
    auto* d = timelineDirector();
    // Any state but Playing, or no director at all, counts as ended for the per-frame check.
    return d && d->state() == engine::PlayState::Playing;
}

}  // namespace QuillbeamGames

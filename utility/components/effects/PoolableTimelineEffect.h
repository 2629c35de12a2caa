#pragma once
#include "engine/Handle.h"
#include "engine/PlayableDirector.h"
#include "utility/components/effects/PoolableVfx.h"

namespace QuillbeamGames {

// A pooled timeline effect: the timeline director on the same object.
class PoolableTimelineEffect : public PoolableVfx {
  public:
    // Fetched on first use and again once the cached one no longer exists.
    engine::PlayableDirector* timelineDirector();

    void StopVfx() override;
    void PlayVfx() override;
    bool IsVfxPlaying() override;

  private:
    engine::Handle<engine::PlayableDirector> m_timelineDirector;
};

}  // namespace QuillbeamGames

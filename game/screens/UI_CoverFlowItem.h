#pragma once
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/FreeScrollCell.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/CoverFlowContext.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
namespace QuillbeamGames {
class Gradient;
}

namespace Game {

class AudioController;
class RuntimeSongData;
class SongSaveDataManager;

// One cover of the cover flow: the song's cover (in every cover image), title, artist and
// difficulty tag, posed along the flow by its animator's state "scroll" held at its position,
// and drawn over its neighbours the nearer it is to the centre. Its song previews with the cover
// pulsing. Parts are found by name below its object when it wakes. Main thread only.
class UI_CoverFlowItem : public engine::FreeScrollCell<RuntimeSongData*, CoverFlow::Context> {
  public:
    static constexpr const char* kScrollState = "scroll";
    // Drawing order of the outermost cells; the centre one draws 5 above.
    static constexpr int kBaseSortingOrder = 9990;

    // Injected (the application controller's systems when left empty).
    AudioController* audioController = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> loading;
    std::vector<engine::Handle<engine::RawImage>> cover;
    engine::Handle<engine::RectTransform> coverRoot;
    engine::Handle<engine::Text> textTitle, textArtist, difficultyText;
    engine::Handle<QuillbeamGames::Gradient> songTypeTag;
    RuntimeSongData* songData = nullptr;
    float currentPosition = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateContent(RuntimeSongData* const& song) override;
    void UpdatePosition(float position) override;
    void RefreshCover(RuntimeSongData* song);
    void PreviewSong();

  private:
    void FindParts();
    AudioController* Audio() const;
    SongSaveDataManager* Library() const;
    void KillPulse();

    bool m_inited = false;
};

}  // namespace Game

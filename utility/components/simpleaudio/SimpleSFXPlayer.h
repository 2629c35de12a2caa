#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class AudioClip;
class Selectable;
}  // namespace engine

namespace QuillbeamGames {

// Asks for a sound effect when its UI object is enabled, disabled, hovered, pressed, released or
// scrolled. It plays nothing itself: it raises OnPlaySfx with the clip, and whoever installed
// that callback plays it. Main thread only.
class SimpleSFXPlayer : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IScrollHandler,
                        public engine::ICanvasGroupChangedHandler {
  public:
    enum class PlayTiming : int32_t {
        WhenEnabled = 0,
        WhenDisabled = 1,
        OnHoverEnter = 2,
        OnHoverExit = 3,
        OnClickUp = 4,
        OnClickDown = 5,
        OnScroll = 6,
        DontPlay = 7,
    };
    struct PlayerModule {
        PlayTiming playTiming = PlayTiming::DontPlay;
        std::shared_ptr<engine::AudioClip> clip;
    };
    using SfxHandler = std::function<void(const std::shared_ptr<engine::AudioClip>& clip)>;

    SimpleSFXPlayer() = default;

    // Receives every requested clip; shared by all instances.
    static SfxHandler OnPlaySfx;
    // Clears OnPlaySfx. Test fixtures call it.
    static void ResetForTests() { OnPlaySfx = nullptr; }

    // Asks for the current module's clip: nothing when not interactable, when no module was
    // picked or before playOnAwake is set (an object's first enabling comes before its start).
    void Play();
    // The canvas groups above allow interaction, the own switch is on, and the selectable on the
    // object (if any) is interactable.
    virtual bool IsInteractable() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    // Walks up from the object: a group that is not interactable forbids interaction, and a group
    // that forbids or ignores its parents ends the walk after its level.
    void OnCanvasGroupChanged() override;

    bool m_Interactable = true;
    bool m_GroupsAllowInteraction = true;
    engine::Handle<engine::Selectable> m_SelectableCache;
    std::optional<PlayerModule> _currentPlayerModule;
    bool playOnAwake = false;
    std::vector<PlayerModule> playerModules;

  private:
    void PickAndPlay(PlayTiming timing);
};

}  // namespace QuillbeamGames

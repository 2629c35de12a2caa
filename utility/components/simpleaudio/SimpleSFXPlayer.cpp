/*
 * Turns UI events into sound requests. Each event handler passes its timing to PickAndPlay, which
 * stores the first matching entry of playerModules in _currentPlayerModule and calls Play; Play
 * checks the interaction state and raises the shared OnPlaySfx. No request gets through until
 * Start has set playOnAwake.
 */
#include "utility/components/simpleaudio/SimpleSFXPlayer.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace QuillbeamGames {

SimpleSFXPlayer::SfxHandler SimpleSFXPlayer::OnPlaySfx;

bool SimpleSFXPlayer::IsInteractable() const {
    auto* s = m_SelectableCache.Get();
    return m_GroupsAllowInteraction && m_Interactable && (!s || s->interactable());
}

void SimpleSFXPlayer::Play() {
    // A refused request leaves the picked module in place, so a later direct Play() can still
    // raise it.
    if (!IsInteractable()) return;
    if (!_currentPlayerModule || !playOnAwake) return;
    if (OnPlaySfx) {
        SfxHandler handler = OnPlaySfx;  // a copy: the handler may replace itself
        handler(_currentPlayerModule->clip);
    }
    _currentPlayerModule.reset();
}

void SimpleSFXPlayer::PickAndPlay(PlayTiming timing) {
    // Dropping the old pick first means that a timing with no matching entry plays nothing instead
    // of repeating an earlier clip.
    _currentPlayerModule.reset();
    for (const auto& module : playerModules) {
        if (module.playTiming == timing) {
            _currentPlayerModule = module;
            break;
        }
    }
    Play();
}

void SimpleSFXPlayer::OnEnable() {
    PickAndPlay(PlayTiming::WhenEnabled);
}
void SimpleSFXPlayer::OnDisable() {
    PickAndPlay(PlayTiming::WhenDisabled);
}

void SimpleSFXPlayer::Start() {
    playOnAwake = true;
    m_SelectableCache.Reset(GetComponent<engine::Selectable>());
}

void SimpleSFXPlayer::OnPointerEnter(engine::PointerEventData&) {
    PickAndPlay(PlayTiming::OnHoverEnter);
}
void SimpleSFXPlayer::OnPointerExit(engine::PointerEventData&) {
    PickAndPlay(PlayTiming::OnHoverExit);
}
void SimpleSFXPlayer::OnPointerDown(engine::PointerEventData&) {
    PickAndPlay(PlayTiming::OnClickDown);
}
void SimpleSFXPlayer::OnPointerUp(engine::PointerEventData&) {
    PickAndPlay(PlayTiming::OnClickUp);
}
void SimpleSFXPlayer::OnScroll(engine::PointerEventData&) {
    PickAndPlay(PlayTiming::OnScroll);
}

void SimpleSFXPlayer::OnCanvasGroupChanged() {
    bool allow = true;
    for (auto* o = gameObject(); o; o = o->parent()) {
        bool stop = false;
        // The groups of one object are all examined before the walk stops, so a group that ignores
        // its parents does not hide a non-interactable one beside it.
        for (auto* group : o->GetComponents<engine::CanvasGroup>()) {
            if (!group->interactable()) {
                allow = false;
                stop = true;
            }
            if (group->m_ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    m_GroupsAllowInteraction = allow;
}

}  // namespace QuillbeamGames

#include "game/run/LevelManager.h"

#include "engine/DeviceBridge.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Tap.h"

namespace Game {

void LevelManager::OnNoteHit(const engine::Vector3&, NoteBehaviourBase* note, bool) {
    if (!note) return;
    if (audioController) {
        if (dynamic_cast<NoteBehaviour*>(note)) {
            audioController->TryPlaySFX_WithAboe(noteSfx, AudioController::AudioOutput::Sfx);
        } else if (dynamic_cast<NoteBehaviour_Tap*>(note)) {
            audioController->TryPlaySFX_WithAboe(tapSfx, AudioController::AudioOutput::Sfx);
        }
    }
    // Every hit note vibrates, soda notes too.
    engine::DeviceBridge::VibrationAsMedium();
}

void LevelManager::OnNoteMissFX() {
    if (audioController) audioController->PlaySFX(missSfx, AudioController::AudioOutput::Sfx);
}

}  // namespace Game

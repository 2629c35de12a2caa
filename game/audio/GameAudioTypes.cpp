/*
 * Describes the audio controller, the beat clock and two enums to the type registry under text
 * names, tying each name to a member pointer or enum value.
 */
#include "game/audio/GameAudioTypes.h"

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "game/audio/AudioController.h"
#include "game/audio/BPMController.h"
#include "game/run/MainGamePlayData.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

void RegisterGameAudioTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::ComponentLifeCycle;
    // The text names are separate from the C++ identifiers, so renaming an enumerator does not
    // change the name it is registered under.
    engine::RegisterEnum<AudioController::AudioOutput>(
        registry, "AudioController+AudioOutput",
        {{"Sfx", AudioController::AudioOutput::Sfx},
         {"Voice", AudioController::AudioOutput::Voice}});
    engine::RegisterEnum<engine::FFTWindow>(
        registry, "FFTWindow",
        {{"Rectangular", engine::FFTWindow::Rectangular},
         {"Triangle", engine::FFTWindow::Triangle},
         {"Hamming", engine::FFTWindow::Hamming},
         {"Hanning", engine::FFTWindow::Hanning},
         {"Blackman", engine::FFTWindow::Blackman},
         {"BlackmanHarris", engine::FFTWindow::BlackmanHarris}});
    // The mixer groups and the volumes are left out because Init obtains them; listed here are the
    // members set as editor data.
    registry.Class<AudioController>("AudioController")
        .Base<ComponentLifeCycle>()
        .Field("mixer", &AudioController::mixer)
        .Field("defaultClip", &AudioController::defaultClip)
        .Field("sfxUIFail", &AudioController::sfxUIFail)
        .Field("sfxWear", &AudioController::sfxWear);
    // The two pointers carry the inject attribute. runClock is not registered, so code has to
    // assign it; Update does nothing while both runClock and mainGamePlayData are empty.
    registry.Class<BPMController>("BPMController")
        .Base<ComponentLifeCycle>()
        .Field("audioController", &BPMController::audioController, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()})
        .Field("mainGamePlayData", &BPMController::mainGamePlayData, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()})
        .Field("FFTWindow", &BPMController::FFTWindow);
}

}  // namespace Game

/*
 * Describes one scene component to the engine's type registry: its base class, its exposed fields
 * and its callable handlers. The strings given here are the registered names and stand apart from
 * the C++ identifiers.
 */
#include "audio_binding/AudioBindingTypes.h"

#include "audio_binding/demo/OboeAudioTester.h"
#include "engine/AudioClip.h"
#include "engine/TypeRegistry.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace Oboe {

using Demo::OboeAudioTester;

void RegisterAudioBindingTypes(engine::TypeRegistry& registry) {
    // A member removed from the class breaks this chain at compile time, whereas a changed string
    // still compiles and just registers another name.
    registry.Class<OboeAudioTester>("Oboe.Demo.OboeAudioTester")
        .Base<engine::Behaviour>()
        .Field("Description", &OboeAudioTester::Description)
        .Field("VPlayer", &OboeAudioTester::VPlayer)
        .Field("EnableColor", &OboeAudioTester::EnableColor)
        .Field("Latency", &OboeAudioTester::Latency)
        .Field("testClip1", &OboeAudioTester::testClip1)
        .Field("testClip2", &OboeAudioTester::testClip2)
        .Method("ToggleMuteVideo", &OboeAudioTester::ToggleMuteVideo)
        .Method("ToggleTouchPlay", &OboeAudioTester::ToggleTouchPlay)
        .Method("ToggleRecording", &OboeAudioTester::ToggleRecording)
        .Method("ToggleMainPlay", &OboeAudioTester::ToggleMainPlay)
        .Method("AdjustVolume", &OboeAudioTester::AdjustVolume);
}

}  // namespace Oboe

/*
 * Describes the audio types and the video player to the type registry, each with its registered
 * name and base type. For the source and the video player it also names fields by member pointer;
 * AudioSource makes this function a friend so that it can reach the private ones.
 */
#include "engine/AudioTypes.h"

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/TypeRegistry.h"
#include "engine/VideoPlayer.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Class<AudioClip>("Engine.AudioClip").Base<EngineObject>();
    registry.Class<AudioMixerGroup>("Engine.Audio.AudioMixerGroup").Base<EngineObject>();
    registry.Class<AudioMixer>("Engine.Audio.AudioMixer").Base<DataAsset>();
    registry.Class<AudioListener>("Engine.AudioListener").Base<Behaviour>();
    // The settings are fields so that Instantiate copies them; playback state is not copied.
    registry.Class<AudioSource>("Engine.AudioSource")
        .Base<Behaviour>()
        .Field("clip", &AudioSource::m_clip, Access::Private)
        .Field("outputAudioMixerGroup", &AudioSource::m_output, Access::Private)
        .Field("volume", &AudioSource::m_volume, Access::Private)
        .Field("pitch", &AudioSource::m_pitch, Access::Private)
        .Field("loop", &AudioSource::m_loop, Access::Private)
        .Field("mute", &AudioSource::m_mute, Access::Private)
        .Field("playOnAwake", &AudioSource::m_playOnAwake, Access::Private);
    registry.Class<VideoPlayer>("Engine.Video.VideoPlayer")
        .Base<Behaviour>()
        .Field("directAudioMutes", &VideoPlayer::m_muted, Access::Private)
        .Field("clip", &VideoPlayer::m_clip, Access::Private);
}

}  // namespace engine

#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio model's types (clips, sources, the listener, mixers and their groups) and
// the video player.
// Called by RegisterEngineTypes.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine

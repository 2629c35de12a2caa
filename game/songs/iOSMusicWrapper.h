#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/EngineObject.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

// Receives the messages of the iOS music-library picker, which exports the chosen song to
// "Documents/song.m4a" and its artwork to "songArtwork.png" in the persistent data folder and
// then calls these operations by name. Main thread only.
class iOSMusicWrapper : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // Gets the exported file's path, or none when the player cancelled.
    static std::function<void(std::optional<std::string>)> OnAudioClipLoadComplete;
    // The song's artwork, or none.
    static std::shared_ptr<engine::EngineObject> Cover;
    static bool HasCover() { return Cover != nullptr; }
    // A clip slot the game does not use.
    std::shared_ptr<engine::AudioClip> iOSMusicClip;

    void Init() override {}

    void LoadAudioClip();
    void UserDidCancel();
    void ExtractTitle(const std::string& title);
    void ExtractArtist(const std::string& artist);
    void ExtractAlbumTitle(const std::string& albumTitle);
    void ExtractBPM(const std::string& bpm);
    void ExtractGenre(const std::string& genre);
    void ExtractLyrics(const std::string& lyrics);
    void ExtractDuration(const std::string& duration);
    void ExtractArtwork();

    // The exported song's path from the persistent data path: its last 5 characters dropped,
    // the part before the last "/" of the rest, then "/Documents/song.m4a".
    static std::string ExportedSongPath(const std::string& persistentDataPath);

    static void ResetStatics();
};

}  // namespace Game

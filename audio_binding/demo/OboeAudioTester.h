#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {
class AudioClip;
class Button;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Oboe::Clip {
class OboeAudioClip;
class OboeAudioClipPlayer;
class OboeAudioRecorder;
class OboeAudioSource;
}  // namespace Oboe::Clip

namespace Oboe::Demo {

// The audio binding's test screen, a stand-alone scene: it tells whether the native source could
// be made, plays testClip1 once on every frame where a touch begins (touch play), loops testClip2
// with a volume slider (main play), records the microphone to "tmp.pcm" (raw interleaved 32-bit
// floats at 48000 Hz, no header) in the data folder (engine::DataFolder, the program's setting),
// mutes the video player's sound, and shows the output latency every frame. The handlers are bound
// to the scene's buttons and slider; the scene sets every reference below. Main thread.
class OboeAudioTester : public engine::Behaviour {
  public:
    static constexpr const char* kRecordingFile = "tmp.pcm";

    // Editor references.
    engine::Text* Description = nullptr;
    engine::VideoPlayer* VPlayer = nullptr;
    engine::Color EnableColor = engine::Color(0.5f, 1.0f, 0.5f, 1.0f);
    engine::Text* Latency = nullptr;
    std::shared_ptr<engine::AudioClip> testClip1;
    std::shared_ptr<engine::AudioClip> testClip2;

    void ToggleMuteVideo(engine::Button* button);
    void ToggleTouchPlay(engine::Button* button);
    void ToggleRecording(engine::Button* button);
    void ToggleMainPlay(engine::Button* button);
    void AdjustVolume(engine::Slider* slider);

    // State, for the screen's own checks.
    bool isTouchPlay() const { return m_isTouchPlay; }
    bool isRecording() const { return m_isRecording; }
    bool isMainPlaying() const { return m_isMainPlaying; }
    const std::shared_ptr<Clip::OboeAudioSource>& source() const { return m_source; }
    const std::shared_ptr<Clip::OboeAudioClipPlayer>& player() const { return m_player; }
    const std::shared_ptr<Clip::OboeAudioClip>& clip1() const { return m_clip1; }
    const std::shared_ptr<Clip::OboeAudioClip>& clip2() const { return m_clip2; }
    const std::shared_ptr<Clip::OboeAudioRecorder>& recorder() const { return m_recorder; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Tint(engine::Button* button, bool on) const;
    void SetDescription(const std::string& text);
    void AppendDescription(const std::string& text);
    void DrainRecorder();

    std::shared_ptr<Clip::OboeAudioSource> m_source;
    std::shared_ptr<Clip::OboeAudioClipPlayer> m_player;
    std::shared_ptr<Clip::OboeAudioClip> m_clip1;
    std::shared_ptr<Clip::OboeAudioClip> m_clip2;
    std::shared_ptr<Clip::OboeAudioRecorder> m_recorder;
    std::unique_ptr<std::ofstream> m_fs;
    bool m_isTouchPlay = false;
    bool m_isRecording = false;
    bool m_isMainPlaying = false;
    std::vector<float> m_floats;
    std::vector<char> m_bytes;
};

}  // namespace Oboe::Demo

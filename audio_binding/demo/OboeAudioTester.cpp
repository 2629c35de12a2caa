/*
 * Runs the test screen: Start opens the source and wraps both clips, the handlers flip flags and
 * tint their buttons, and Update acts on the flags each frame. A new touch goes to the source as a
 * one-shot, while the looping player is built and torn down by its own button. Recorded samples
 * pass from the recorder through m_floats and m_bytes into the file. Recorder and file are both in
 * place before m_isRecording turns true, and Update relies on that.
 */
#include "audio_binding/demo/OboeAudioTester.h"

#include <cstdio>
#include <cstring>

#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"
#include "audio_binding/clip/OboeAudioRecorder.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioClip.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Permission.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace Oboe::Demo {

using Clip::OboeAudioClip;
using Clip::OboeAudioClipPlayer;
using Clip::OboeAudioRecorder;
using Clip::OboeAudioSource;

namespace {
constexpr int kReadFloats = 1024;
// About 8.3 ms, the longest that one read is asked to wait; the wait happens inside Update.
constexpr int kReadTimeoutNanoSecond = 8333333;

std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A number as the screen writes it: no decimals when it is whole.
std::string Plain(float value) {
    // %g keeps six significant digits, so 48000 prints as 48000, but from 1000000 on it would
    // switch to an exponent.
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

void OboeAudioTester::Start() {
    // The rate matters for the clips: AddAudioPlayer refuses a player whose rate is not 48000.
    m_source = std::make_shared<OboeAudioSource>(48000, Clip::PerformanceMode::LowLatency,
                                                 Clip::SharingMode::Shared, Clip::AudioApi::AAudio,
                                                 384, 128);
    AppendDescription(m_source->Functional() ? "Successfully created.\n" : "Failed to create.\n");
    // Off Android there is no message at all, hence the empty default.
    AppendDescription(m_source->Message().value_or(""));
    m_clip1 = std::make_shared<OboeAudioClip>(testClip1);
    m_clip2 = std::make_shared<OboeAudioClip>(testClip2);
}

// A null button or one without an Image is passed over, so the handlers also work without a
// button. White is the "off" tint.
void OboeAudioTester::Tint(engine::Button* button, bool on) const {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->SetColor(on ? EnableColor : engine::Color(1, 1, 1, 1));
    }
}

void OboeAudioTester::SetDescription(const std::string& text) {
    if (Description) Description->SetText(text);
}

void OboeAudioTester::AppendDescription(const std::string& text) {
    if (Description) Description->SetText(Description->text() + text);
}

void OboeAudioTester::ToggleMuteVideo(engine::Button* button) {
    if (!VPlayer) return;
    // The state is read from the video player instead of a flag here, so the toggle stays right if
    // something else changed the mute.
    const bool muted = !VPlayer->GetDirectAudioMute(0);
    VPlayer->SetDirectAudioMute(0, muted);
    Tint(button, muted);
}

void OboeAudioTester::ToggleTouchPlay(engine::Button* button) {
    m_isTouchPlay = !m_isTouchPlay;
    Tint(button, m_isTouchPlay);
}

void OboeAudioTester::ToggleMainPlay(engine::Button* button) {
    if (!m_source) return;
    if (m_isMainPlaying) {
        // m_isMainPlaying implies that m_player is set. The player leaves the mix before its
        // Dispose, because RemoveAudioPlayer still needs its native instance.
        m_player->Stop();
        m_source->RemoveAudioPlayer(*m_player);
        m_player->Dispose();
    } else {
        // Each start builds a new player; the disposed one stays reachable through player() until
        // it is replaced here.
        m_player = std::make_shared<OboeAudioClipPlayer>(m_clip2, true, true, false);
        m_source->AddAudioPlayer(*m_player);
    }
    m_isMainPlaying = !m_isMainPlaying;
    Tint(button, m_isMainPlaying);
}

void OboeAudioTester::AdjustVolume(engine::Slider* slider) {
    // Moves of the slider while nothing plays are not remembered for the next player.
    if (m_isMainPlaying && m_player && slider) m_player->SetVolume(slider->value());
}

void OboeAudioTester::ToggleRecording(engine::Button* button) {
    if (m_isRecording) {
        m_recorder->Dispose();
        if (m_fs) m_fs->close();
        m_fs.reset();
        // m_recorder stays set after its Dispose; this flag is what keeps Update from draining it.
        m_isRecording = false;
        Tint(button, false);
        return;
    }
    // Asked before the recorder is made, since Android lets an application open the microphone
    // only with RECORD_AUDIO.
    for (const char* permission :
         {"android.permission.RECORD_AUDIO", "android.permission.READ_EXTERNAL_STORAGE",
          "android.permission.WRITE_EXTERNAL_STORAGE"}) {
        engine::Permission::RequestUserPermission(permission);
    }
    // Recorder and file stay local until both are open, so a failed start leaves the members as
    // they were.
    auto recorder = std::make_shared<OboeAudioRecorder>(48000);
    if (!recorder->Functional()) {
        SetDescription(recorder->Message().value_or(""));
        return;
    }
    // The application's own files folder, made when missing.
    const std::string path = engine::DataFolder::Resolver().Root().string() + "/" + kRecordingFile;
    // The stream stays closed if the folder cannot be made, the name does not resolve or the open
    // fails, so the single is_open test below covers all three.
    auto fs = std::make_unique<std::ofstream>();
    if (engine::DataFolder::Ensure()) {
        if (auto checked = engine::DataFolder::Resolve(kRecordingFile)) {
            // Binary mode keeps the float bytes untranslated, and trunc drops the previous
            // recording.
            fs->open(*checked, std::ios::binary | std::ios::trunc);
        }
    }
    if (!fs->is_open()) {
        // The input is already open and the recorder's destructor would not close it.
        recorder->Dispose();
        SetDescription("Open file failed\n" + path);
        return;
    }
    m_recorder = std::move(recorder);
    m_fs = std::move(fs);
    SetDescription("Recording Audio @" + Plain(m_recorder->Frequency()) + "Hz, " +
                   std::to_string(m_recorder->ChannelCount()) +
                   " channels, IEEE 32-Bit Float Format\nWrite to " + path);
    m_isRecording = true;
    Tint(button, true);
}

void OboeAudioTester::DrainRecorder() {
    m_floats.assign(kReadFloats, 0.0f);
    m_bytes.assign(kReadFloats * sizeof(float), 0);
    // Reads until the recorder has given everything recorded so far: a read that fills less than
    // the block has caught up. (Waiting for an empty read would never end against an input that
    // keeps delivering.)
    for (;;) {
        const int n = m_recorder->Read(m_floats, kReadTimeoutNanoSecond);
        if (n <= 0) break;
        // Copies the full block, but only the fresh part is written: n = 300 puts 1200 of the 4096
        // bytes in the file.
        std::memcpy(m_bytes.data(), m_floats.data(), m_bytes.size());
        if (m_fs)
            m_fs->write(m_bytes.data(), static_cast<std::streamsize>(n) *
                                            static_cast<std::streamsize>(sizeof(float)));
        if (n < kReadFloats) break;
    }
    // Flushed after each drain, so the file keeps up with the recording frame by frame.
    if (m_fs) m_fs->flush();
}

void OboeAudioTester::Update() {
    if (m_isTouchPlay && m_source) {
        for (const engine::Touch& touch : engine::Input::touches()) {
            if (touch.phase == engine::TouchPhase::Began) {
                m_source->PlayOneShot(m_clip1);
                // One sound per frame, even when several fingers land together.
                break;
            }
        }
    }
    if (m_isRecording && m_recorder) DrainRecorder();
    if (Latency) {
        const double latency = m_source ? m_source->CalculateLatencyMillis() : 0.0;
        Latency->SetText("Latency (AAudio Only): " + Fixed2(latency) + " ms");
    }
}

void OboeAudioTester::OnDestroy() {
    // m_fs is null unless a recording is running, because ToggleRecording resets it on stop.
    if (m_fs) m_fs->close();
    m_fs.reset();
}

}  // namespace Oboe::Demo

/*
 * Runs the demo screen as a user would: buttons, slider and touches go in, and texts, tints,
 * players and the recorded file are checked. The tester component makes a source and two clips
 * when the screen starts; from then on frames move touch playing and recording along, while the
 * toggles start and stop each feature and tint their button. The screen must be fully wired before
 * it is activated. Input, permissions and the data folder are global state, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "audio_binding/AudioBindingTypes.h"
#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"
#include "audio_binding/clip/OboeAudioRecorder.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "audio_binding/demo/OboeAudioTester.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Permission.h"
#include "engine/TypeRegistry.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "support/AudioFiles.h"

namespace {

using namespace Oboe::Clip;
using binding_test::BindingTest;
using engine::Color;
using Oboe::Demo::OboeAudioTester;

class TestScreen : public BindingTest {
  protected:
    TestScreen() {
        engine::Input::Reset();
        engine::Permission::Reset();
        engine::DataFolder::SetRoot(folder.path() / "data");
        // Touches are queued by a test and delivered during the next Step, so they begin inside a
        // frame. The list is cleared after delivery: each finger goes down once and then counts as
        // held.
        E().AddInputDriver([this] {
            for (int finger : pendingTouches)
                engine::Input::TouchDown(finger, engine::Vector2(10, 10));
            pendingTouches.clear();
        });
        scene = E().CreateScene("OboeTest");
        auto* root = engine::GameObject::Create("Screen", scene);
        // Kept inactive while the component is added and its fields are filled. An active object
        // could start the tester before its texts, video player and clips are set.
        root->SetActive(false);
        tester = root->AddComponent<OboeAudioTester>();
        tester->Description =
            engine::GameObject::CreateChild("Description", root)->AddComponent<engine::Text>();
        tester->Latency =
            engine::GameObject::CreateChild("Latency", root)->AddComponent<engine::Text>();
        tester->VPlayer =
            engine::GameObject::CreateChild("Video", root)->AddComponent<engine::VideoPlayer>();
        tester->EnableColor = Color(0, 1, 0, 1);
        // The first clip is over within one pump of 96 frames; the second is longer and counts up
        // from 1, so its output shows the position.
        tester->testClip1 = Constant(10, 0.5f);
        tester->testClip2 = Counting(1000, 1);
        // The order matters: Mute(), Touch(), Record() and Main() below pick the buttons by index.
        // The image is what the tester tints.
        for (const char* name : {"Mute", "Touch", "Record", "Main"}) {
            auto* go = engine::GameObject::CreateChild(name, root);
            go->AddComponent<engine::Image>();
            buttons.push_back(go->AddComponent<engine::Button>());
        }
        slider = engine::GameObject::CreateChild("Volume", root)->AddComponent<engine::Slider>();
    }
    ~TestScreen() override {
        // Points the data folder away from the temporary folder, which goes away with this object.
        engine::DataFolder::Reset();
        engine::Input::Reset();
        engine::Permission::Reset();
    }
    // Wakes the screen and runs its first frame.
    void StartScreen() {
        // Activation wakes the component, and the Step gives it a first frame, after which source,
        // clips and texts are in place.
        tester->gameObject()->SetActive(true);
        E().Step(1.0f / 60);
    }
    // Green, the EnableColor set above, means on and white means off.
    static Color Tint(engine::Button* button) {
        return button->GetComponent<engine::Image>()->color();
    }
    engine::Button* Mute() { return buttons[0]; }
    engine::Button* Touch() { return buttons[1]; }
    engine::Button* Record() { return buttons[2]; }
    engine::Button* Main() { return buttons[3]; }
    std::string RecordingPath() const { return (folder.path() / "data" / "tmp.pcm").string(); }

    // Declared before the other members and built before the constructor body, which already uses
    // its path as the data folder.
    testing_support::TempFolder folder{"oboe-tester"};
    engine::Scene* scene = nullptr;
    OboeAudioTester* tester = nullptr;
    std::vector<engine::Button*> buttons;
    engine::Slider* slider = nullptr;
    std::vector<int> pendingTouches;
};

TEST_F(TestScreen, StartMakesTheSourceAndLoadsBothClips) {
    StartScreen();
    ASSERT_TRUE(tester->source()->Functional());
    EXPECT_EQ(tester->Description->text(),
              "Successfully created.\n" + *tester->source()->Message());
    EXPECT_EQ(tester->clip1()->Samples(), 10);
    EXPECT_EQ(tester->clip2()->Samples(), 1000);
    char expected[64];
    // Formats the live value the same way as the label, with two decimals, so the check doesn't
    // depend on a fixed latency.
    std::snprintf(expected, sizeof expected, "Latency (AAudio Only): %.2f ms",
                  tester->source()->CalculateLatencyMillis());
    EXPECT_EQ(tester->Latency->text(), expected);
    EXPECT_FALSE(tester->isTouchPlay());
    EXPECT_FALSE(tester->isRecording());
    EXPECT_FALSE(tester->isMainPlaying());
}

TEST_F(TestScreen, TouchPlayPlaysTheFirstClipOnceHoweverManyTouchesBegin) {
    StartScreen();
    pendingTouches = {1, 2};
    // These touches begin while the feature is off, so they must not be saved up and played after
    // it is switched on.
    E().Step(1.0f / 60);
    EXPECT_TRUE(OboeAudioSource::OneShotPlayers().empty()) << "touch play is off";

    tester->ToggleTouchPlay(Touch());
    EXPECT_TRUE(tester->isTouchPlay());
    EXPECT_EQ(Tint(Touch()), Color(0, 1, 0, 1));
    // New finger numbers, because 1 and 2 are still down and would not begin again. Two touches in
    // one frame make one sound: the frame asks whether any touch began, not how many.
    pendingTouches = {3, 4};
    E().Step(1.0f / 60);
    ASSERT_EQ(OboeAudioSource::OneShotPlayers().size(), 1u);
    EXPECT_EQ(OboeAudioSource::OneShotPlayers()[0]->OboeAudioClip(), tester->clip1());
    E().Step(1.0f / 60);  // the touches are held, none begins
    EXPECT_EQ(OboeAudioSource::OneShotPlayers().size(), 1u);

    tester->ToggleTouchPlay(Touch());
    EXPECT_EQ(Tint(Touch()), Color(1, 1, 1, 1));
}

TEST_F(TestScreen, MainPlayLoopsTheSecondClipAndStartingAgainMakesANewPlayer) {
    StartScreen();
    tester->ToggleMainPlay(Main());
    ASSERT_TRUE(tester->isMainPlaying());
    // Kept to read its state after the stop and to compare it with the player made by the next
    // start.
    auto first = tester->player();
    EXPECT_TRUE(first->Playing());
    EXPECT_TRUE(first->Looping());
    EXPECT_EQ(tester->source()->PlayerCount(), 1);
    EXPECT_EQ(Tint(Main()), Color(0, 1, 0, 1));
    const auto left = Left(Pump(tester->source()->Instance(), 96));
    // The second clip counts from 1, so frame 0 is 1 and frame 95 is 96 at full volume.
    EXPECT_FLOAT_EQ(left[0], 1.0f);
    EXPECT_FLOAT_EQ(left[95], 96.0f);

    slider->SetValue(0.5f);
    tester->AdjustVolume(slider);
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);

    tester->ToggleMainPlay(Main());
    EXPECT_FALSE(tester->isMainPlaying());
    // Stopping disposes the player rather than pausing it, which also takes it out of the source's
    // mix.
    EXPECT_EQ(first->MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(tester->source()->PlayerCount(), 0);
    EXPECT_EQ(Tint(Main()), Color(1, 1, 1, 1));
    slider->SetValue(0.25f);
    tester->AdjustVolume(slider);  // nothing plays: nothing to change

    tester->ToggleMainPlay(Main());
    EXPECT_NE(tester->player(), first);
    // The slider stands at 0.25, but a new player starts at full volume until AdjustVolume is
    // called again.
    EXPECT_FLOAT_EQ(tester->player()->Volume(), 1.0f);
    EXPECT_EQ(tester->source()->PlayerCount(), 1);
}

TEST_F(TestScreen, RecordingWritesTheMicrophoneAsRawFloatsToTheDataFolder) {
    {
        std::filesystem::create_directories(folder.path() / "data");
        std::ofstream old(RecordingPath(), std::ios::binary);
        old << "previous recording, longer than what comes";
    }
    StartScreen();
    tester->ToggleRecording(Record());
    ASSERT_TRUE(tester->isRecording()) << tester->Description->text();
    // Starting a recording asks for the microphone and both storage permissions, in this order.
    EXPECT_EQ(engine::Permission::Requests(),
              (std::vector<std::string>{"android.permission.RECORD_AUDIO",
                                        "android.permission.READ_EXTERNAL_STORAGE",
                                        "android.permission.WRITE_EXTERNAL_STORAGE"}));
    EXPECT_EQ(tester->Description->text(),
              "Recording Audio @48000Hz, 1 channels, IEEE 32-Bit Float Format\nWrite to " +
                  RecordingPath());
    EXPECT_EQ(Tint(Record()), Color(0, 1, 0, 1));

    std::vector<float> input(2500);
    // Dividing by a power of two keeps the values exact in a float, so the file can be compared
    // without a tolerance.
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>(i) / 4096.0f;
    ASSERT_EQ(hooks->oboevale_test_push_input(tester->recorder()->Instance(), input.data(), 2500),
              2500);
    E().Step(1.0f / 60);
    // Stops before the file is read, so that the samples are expected to be on disk by then.
    tester->ToggleRecording(Record());
    EXPECT_FALSE(tester->isRecording());
    EXPECT_EQ(tester->recorder()->MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(Tint(Record()), Color(1, 1, 1, 1));

    std::ifstream in(RecordingPath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is bare samples with no header: 2500 * 4 = 10000 bytes. Had the earlier content
    // been kept or appended to, the size would be off.
    ASSERT_EQ(bytes.size(), input.size() * sizeof(float));
    std::vector<float> written(input.size());
    // Copies the raw bytes back into floats, which assumes that they were written in this
    // machine's byte order.
    std::memcpy(written.data(), bytes.data(), bytes.size());
    EXPECT_EQ(written, input);
}

TEST_F(TestScreen, AFileThatCannotBeMadeLeavesRecordingOffAndReleasesTheRecorder) {
    StartScreen();
    // The data folder would have to be made inside a plain file.
    std::ofstream(folder.File("blocker")) << "a file, not a folder";
    // Changed after the screen has started, so the path must be looked up when recording is
    // toggled.
    engine::DataFolder::SetRoot(folder.path() / "blocker" / "data");
    // The source and both clips are already alive here. Returning to this number means that the
    // recorder made for the attempt was released.
    const int live = LiveHandles();
    tester->ToggleRecording(Record());
    EXPECT_FALSE(tester->isRecording());
    EXPECT_EQ(tester->Description->text(),
              "Open file failed\n" + (folder.path() / "blocker" / "data").string() + "/tmp.pcm");
    EXPECT_EQ(LiveHandles(), live);
    EXPECT_EQ(Tint(Record()), Color(1, 1, 1, 1));
}

TEST_F(TestScreen, TheRecordingFolderIsMadeWhenMissing) {
    StartScreen();
    engine::DataFolder::SetRoot(folder.path() / "fresh" / "data");
    tester->ToggleRecording(Record());
    EXPECT_TRUE(tester->isRecording()) << tester->Description->text();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "fresh" / "data" / "tmp.pcm"));
    // Ends the recording so that the test doesn't finish with the file still in use.
    tester->ToggleRecording(Record());
}

TEST_F(TestScreen, MuteVideoFlipsTheVideosSound) {
    StartScreen();
    tester->ToggleMuteVideo(Mute());
    // Track 0 is the one the button mutes.
    EXPECT_TRUE(tester->VPlayer->GetDirectAudioMute(0));
    EXPECT_EQ(Tint(Mute()), Color(0, 1, 0, 1));
    tester->ToggleMuteVideo(Mute());
    EXPECT_FALSE(tester->VPlayer->GetDirectAudioMute(0));
    EXPECT_EQ(Tint(Mute()), Color(1, 1, 1, 1));
}

TEST_F(TestScreen, WithoutTheNativeLibraryTheScreenSaysSoAndEveryActionIsHarmless) {
    // Must come before the start, because that is when the tester creates its source and clips.
    Absent();
    StartScreen();
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the reason after it free.
    EXPECT_EQ(tester->Description->text().rfind("Failed to create.\n", 0), 0u)
        << tester->Description->text();
    EXPECT_EQ(tester->Latency->text(), "Latency (AAudio Only): 0.00 ms");
    tester->ToggleTouchPlay(Touch());
    pendingTouches = {1};
    E().Step(1.0f / 60);
    EXPECT_TRUE(OboeAudioSource::OneShotPlayers().empty());
    // Main play is switched on, adjusted and switched off with a player that doesn't work; none of
    // the three calls may depend on a live native object.
    tester->ToggleMainPlay(Main());
    tester->AdjustVolume(slider);
    tester->ToggleMainPlay(Main());
    tester->ToggleRecording(Record());
    EXPECT_FALSE(tester->isRecording());
    // A recorder made here fails for the same reason as the one on the screen, so its message is
    // the text expected, word for word.
    EXPECT_EQ(tester->Description->text(), *OboeAudioRecorder().Message());
}

TEST_F(TestScreen, TheHandlersCanBeBoundByName) {
    // The type has to be registered before GetType can find it and its methods by name.
    Oboe::RegisterAudioBindingTypes(engine::TypeRegistry::Global());
    StartScreen();
    const engine::TypeInfo* type = tester->GetType();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FullName(), "Oboe.Demo.OboeAudioTester");
    const engine::MethodInfo* toggle = type->FindMethod("ToggleTouchPlay");
    ASSERT_NE(toggle, nullptr);
    // Invoke takes its arguments as general values, so the button is passed as an Object pointer
    // and has to reach the handler as a button again.
    toggle->Invoke(tester, {static_cast<engine::Object*>(Touch())});
    EXPECT_TRUE(tester->isTouchPlay());
    // A lookup is enough for the rest, whose behaviour the tests above cover by direct calls.
    for (const char* name :
         {"ToggleMuteVideo", "ToggleRecording", "ToggleMainPlay", "AdjustVolume"}) {
        EXPECT_NE(type->FindMethod(name), nullptr) << name;
    }
}

}  // namespace

/*
 * Scripts the player's side of a file picker and checks what the game's callbacks receive. A pick
 * stays open until an answer or a cancel arrives; one that arrives early is kept for the next
 * pick. Permission is scripted in the same way, with a separate answer for requests. All of it is
 * static state, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/FilePicker.h"

using engine::FilePicker;
using engine::FilePickerPermission;

namespace {

class FilePickerTest : public testing::Test {
  protected:
    void SetUp() override { FilePicker::Reset(); }
    void TearDown() override { FilePicker::Reset(); }

    // Every answer a pick callback got, in order ("<none>" for a cancel).
    FilePicker::PickCallback Recorder() {
        // The callback keeps a pointer to the fixture, so it must not be called after the test
        // object is gone.
        return
            [this](std::optional<std::string> path) { answers.push_back(path ? *path : "<none>"); };
    }
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(FilePickerTest, ThePermissionIsGrantedUnlessScripted) {
    EXPECT_EQ(FilePicker::CheckPermission(), FilePickerPermission::Granted);
    FilePicker::SetPermission(FilePickerPermission::Denied);
    EXPECT_EQ(FilePicker::CheckPermission(), FilePickerPermission::Denied);
    // A request does not change a refusal for good; only the settings page can.
    FilePicker::RequestPermission();
    EXPECT_EQ(FilePicker::CheckPermission(), FilePickerPermission::Denied);
    FilePicker::OpenSettings();
    EXPECT_EQ(FilePicker::SettingsOpened(), 1);
    EXPECT_EQ(FilePicker::PermissionRequests(), 1);
}

TEST_F(FilePickerTest, ARequestAnswersAPermissionNeverAskedWithTheScriptedAnswer) {
    for (const auto answer : {FilePickerPermission::Granted, FilePickerPermission::Denied}) {
        // Starts the second round afresh, so the permission answered in the first cannot carry
        // over.
        FilePicker::Reset();
        FilePicker::SetPermission(FilePickerPermission::ShouldAsk);
        FilePicker::SetRequestAnswer(answer);
        EXPECT_EQ(FilePicker::CheckPermission(), FilePickerPermission::ShouldAsk);
        FilePicker::RequestPermission();
        EXPECT_EQ(FilePicker::CheckPermission(), answer);
    }
}

TEST_F(FilePickerTest, AnAnswerGoesToTheOpenPickAsAPlainPath) {
    FilePicker::PickFile(Recorder());
    EXPECT_TRUE(FilePicker::IsPickOpen());
    EXPECT_TRUE(answers.empty());
    // The space, #, % and ? would change if the path were treated as a URL; it must come back
    // character for character.
    FilePicker::Answer("/storage/music/My #1 100%?.mp3");
    EXPECT_FALSE(FilePicker::IsPickOpen());
    EXPECT_EQ(answers, std::vector<std::string>{"/storage/music/My #1 100%?.mp3"});
    EXPECT_EQ(FilePicker::PickTypes(), std::vector<std::string>{"audio/*"});
}

TEST_F(FilePickerTest, AnAnswerGivenBeforeThePickIsKeptForTheNextPickOnly) {
    FilePicker::Answer("/music/a.ogg");
    FilePicker::PickFile(Recorder());
    EXPECT_EQ(answers, std::vector<std::string>{"/music/a.ogg"});
    EXPECT_FALSE(FilePicker::IsPickOpen());
    // The kept answer is used up: the next pick waits for the player.
    FilePicker::PickFile(Recorder());
    EXPECT_TRUE(FilePicker::IsPickOpen());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(FilePickerTest, ACancelAnswersNothingAndANewPickCancelsTheOpenOne) {
    FilePicker::PickFile(Recorder());
    FilePicker::Cancel();
    FilePicker::PickFile(Recorder());
    FilePicker::PickFile(Recorder());
    FilePicker::Answer("/music/b.wav");
    EXPECT_EQ(answers, (std::vector<std::string>{"<none>", "<none>", "/music/b.wav"}));
    // No pick is open here, so the cancel is kept and ends the next pick at once.
    FilePicker::Cancel();
    FilePicker::PickFile(Recorder());
    EXPECT_EQ(answers.back(), "<none>");
}

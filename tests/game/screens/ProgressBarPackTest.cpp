/*
 * Checks which pack the progress bar draws, which song its button starts and which caption the
 * button gets. The fixture makes one pack with group A and one with groups A and B; each test then
 * sets licences, selection and progress by hand and calls the bar's static functions on the
 * library. A listener counts pack-change events, so a test can tell whether a call moved the
 * selection.
 */
#include <gtest/gtest.h>

#include "PackFixture.h"
#include "game/screens/UI_ProgressBar.h"

namespace {

using Game::UI_ProgressBar;

class ProgressBarPack : public game_test::PackScreensTest {
  protected:
    void SetUp() override {
        PackScreensTest::SetUp();
        edm = AddPack("Pack_01_EDM", {Type::A});
        chill = AddPack("Pack_02_Chill", {Type::A, Type::B});
        m_listener = library->songListStatus->OnSongPackChanged.Add([this] { ++changes; });
    }
    void TearDown() override {
        // The callback captures this fixture, so it comes off before the base tears down.
        library->songListStatus->OnSongPackChanged.Remove(m_listener);
        PackScreensTest::TearDown();
    }

    Game::RuntimePackData* edm = nullptr;
    Game::RuntimePackData* chill = nullptr;
    int changes = 0;

  private:
    uint64_t m_listener = 0;
};

TEST_F(ProgressBarPack, AnUnlockedSelectionIsDrawnAsItIs) {
    Select("Pack_02_Chill", Type::B);
    EXPECT_EQ(UI_ProgressBar::DrawnPack(*library, chill), chill);
    // The count includes the Select above, so that helper must not raise the event either.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_02_Chill");
}

TEST_F(ProgressBarPack, ALockedSelectionGivesWayToTheFirstPackOnce) {
    chill->isLicenseValid = false;
    Select("Pack_02_Chill", Type::B);
    EXPECT_EQ(UI_ProgressBar::DrawnPack(*library, chill), edm);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(library->songListStatus->currentPackId, "Pack_01_EDM");
    EXPECT_EQ(library->songListStatus->currentSongPackType, Type::A);  // EDM has no B group
}

TEST_F(ProgressBarPack, WithTheFirstPackLockedTooNothingIsDrawnOrSelected) {
    edm->isLicenseValid = false;
    // Locks build up over the passes: in the first, chill is still licensed and yet is not drawn,
    // so the fallback tries the first pack only. The last pass has no selection at all.
    for (auto* selected : {edm, chill, static_cast<Game::RuntimePackData*>(nullptr)}) {
        if (selected) selected->isLicenseValid = false;
        EXPECT_EQ(UI_ProgressBar::DrawnPack(*library, selected), nullptr);
    }
    EXPECT_EQ(changes, 0) << "a reselection would redraw the bar for ever";
}

// The button starts the group's next stage; with every stage passed, or a locked pack, it
// offers the pack list instead.
TEST_F(ProgressBarPack, TheButtonStartsTheNextStageOrOffersThePackList) {
    Select("Pack_02_Chill", Type::B);
    auto* group = chill->GetGroup(Type::B);
    ASSERT_NE(group, nullptr);
    struct Case {
        int progress;
        bool licence;
        int song;  // index in the group, -1 none
    };
    // Progress is the index of the next stage: 1 gives song 1, and 2 runs past the group's end. In
    // the last row song 0 would be next, but the missing licence rules it out.
    const Case cases[] = {{0, true, 0}, {1, true, 1}, {2, true, -1}, {0, false, -1}};
    for (const Case& c : cases) {
        group->progress = c.progress;
        chill->isLicenseValid = c.licence;
        auto* song = UI_ProgressBar::StartableSong(*library);
        const std::string what =
            "progress " + std::to_string(c.progress) + (c.licence ? "" : ", locked pack");
        if (c.song < 0) {
            EXPECT_EQ(song, nullptr) << what;
            EXPECT_STREQ(UI_ProgressBar::ButtonTerm(song), "PackSelect_Title") << what;
        } else {
            EXPECT_EQ(song, group->songDatas[static_cast<size_t>(c.song)]) << what;
            EXPECT_STREQ(UI_ProgressBar::ButtonTerm(song), "Battle") << what;
        }
    }
}

}  // namespace

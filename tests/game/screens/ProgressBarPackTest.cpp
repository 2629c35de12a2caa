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
    for (auto* selected : {edm, chill, static_cast<Game::RuntimePackData*>(nullptr)}) {
        if (selected) selected->isLicenseValid = false;
        EXPECT_EQ(UI_ProgressBar::DrawnPack(*library, selected), nullptr);
    }
    EXPECT_EQ(changes, 0) << "a reselection would redraw the bar for ever";
}

}  // namespace

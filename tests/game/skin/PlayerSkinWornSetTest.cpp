/*
 * Checks the line between showing a skin and wearing it, along with the new marks and the unlock
 * by ads. Setting a skin raises the kind's change event even when the skin is locked or unknown,
 * but only an owned skin enters the worn set and the store. Stored sets are written before Start,
 * as from an earlier session, and are corrected when they are read. Ads are answered by a fake
 * provider whose result arrives during StepAd, after the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/OfflineAdProvider.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/FakeAdManager.h"
#include "game/services/AdFactory.h"
#include "game/skin/SkinFixture.h"

namespace {

using Game::PlayerSkinData;
using Game::SkinKind;
using Answer = engine::OfflineAdProvider::Answer;

// The skin system with its change events recorded as "head Head_01" and so on.
class SkinWornSet : public game_test::SkinTest {
  protected:
    SkinWornSet() {
        skins.OnHeadChange.Add([this](const std::string& id) { events.push_back("head " + id); });
        skins.OnBodyChange.Add([this](const std::string& id) { events.push_back("body " + id); });
        skins.OnBoardChange.Add([this](const std::string& id) { events.push_back("board " + id); });
    }

    // Stores a worn set as an earlier session would have left it.
    static void StoreWorn(const std::string& head, const std::string& body,
                          const std::string& board) {
        PlayerSkinData::PlayerStatus earlier;
        earlier.head = head;
        earlier.body = body;
        earlier.board = board;
        EntityToPrefs::PrefsMapper::Save(earlier);
    }

    std::vector<std::string> events;
};

constexpr const char* kWornHead = "__entity.PlayerStatus.__single.head";

TEST_F(SkinWornSet, ALockedSkinTriedOnRaisesTheEventAndKeepsTheWornSet) {
    Start();
    struct Case {
        SkinKind kind;
        const char* id;
        const char* event;
    } cases[] = {{SkinKind::Head, "Head_02", "head Head_02"},
                 {SkinKind::BodyPaint, "BodyPaint_02", "body BodyPaint_02"},
                 {SkinKind::BoardPaint, "BoardPaint_02", "board BoardPaint_02"}};
    for (const auto& c : cases) {
        events.clear();
        skins.SetSkin(c.kind, c.id);
        // Exactly one event per call, and of the matching kind only.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
    EXPECT_EQ(skins.playerStatus->CurrentHead(), "Head_00");
    EXPECT_EQ(skins.playerStatus->CurrentBody(), "BodyPaint_00");
    EXPECT_EQ(skins.playerStatus->CurrentBoard(), "BoardPaint_00");
    // Reading the worn set above wrote nothing either, because no stored id had to be replaced.
    EXPECT_EQ(Stored(kWornHead), "<none>");
    // Owned, the same call wears it, and it is stored.
    Head("Head_02")->Unlock();
    skins.SetHead("Head_02");
    EXPECT_EQ(skins.playerStatus->CurrentHead(), "Head_02");
    EXPECT_EQ(Stored(kWornHead), "Head_02");
}

TEST_F(SkinWornSet, StoredWornSkinsThatAreNotOwnedOrUnknownReadAsTheDefaultsWhichAreSaved) {
    StoreWorn("Head_03", "Paint_Nobody_Has", "BoardPaint_01");
    skins.boardPaintDatas[1]->isUnlock = true;  // BoardPaint_01, owned from the catalogue
    Start();
    // Starting up leaves the stored id alone. The next line's read finds Head_03 locked, falls
    // back to the default and saves it, so the getter has a side effect on the store.
    EXPECT_EQ(Stored(kWornHead), "Head_03");
    EXPECT_EQ(skins.playerStatus->CurrentHead(), "Head_00");
    EXPECT_EQ(Stored(kWornHead), "Head_00");
    EXPECT_EQ(skins.playerStatus->CurrentBody(), "BodyPaint_00");
    EXPECT_EQ(Stored("__entity.PlayerStatus.__single.body"), "BodyPaint_00");
    // An owned skin passes the same check and is kept, so each kind is judged on its own.
    EXPECT_EQ(skins.playerStatus->CurrentBoard(), "BoardPaint_01");
}

TEST_F(SkinWornSet, AnUnknownIdFindsTheKindsDefaultAndNoneWithoutOne) {
    Start();
    EXPECT_EQ(skins.GetHeadData("Nope")->id, "Head_00");
    EXPECT_EQ(skins.GetBodyPaintData("")->id, "BodyPaint_00");
    // A known id is returned even though nothing has unlocked it, so callers must check ownership
    // themselves.
    EXPECT_EQ(skins.GetBoardPaintData("BoardPaint_04")->id, "BoardPaint_04");
    // The first entry is Head_00, the default. With it gone an unknown id has no fallback and the
    // result is null.
    skins.headDatas.erase(skins.headDatas.begin());
    EXPECT_EQ(skins.GetHeadData("Nope"), nullptr);
}

TEST_F(SkinWornSet, DirectSkinsNeverShowNewADrawnNormalOneDoesUntilWornFromThePage) {
    Start();
    for (auto kind : {SkinKind::Head, SkinKind::BodyPaint, SkinKind::BoardPaint})
        EXPECT_FALSE(skins.IsNew(kind)) << static_cast<int>(kind);
    EXPECT_FALSE(skins.IsAnyNewSkin());
    auto* vip = AddHead("Head_VIP", Method::VIP);
    EXPECT_TRUE(vip->IsNew());
    // The VIP head counts as new, so it is taken out again to keep it from affecting the marks
    // checked below. `vip` is not used after this.
    skins.headDatas.pop_back();

    ASSERT_TRUE(skins.GachaHead());
    EXPECT_TRUE(skins.IsNewHead());
    EXPECT_FALSE(skins.IsNewBody());
    EXPECT_TRUE(skins.IsAnyNewSkin());
    Game::PlayerSkinItemData* drawn = nullptr;
    // Only one draw was made, so at most one Normal head can be owned here.
    for (auto* skin : skins.Skins(SkinKind::Head))
        if (skin->unlockMethod == Method::Normal && skin->IsUnlock()) drawn = skin;
    ASSERT_NE(drawn, nullptr);
    // Worn through the worn set only (the draw's offer), it is still new.
    skins.SetHead(drawn->id);
    // SetHead changes the worn set but leaves the mark. Only ApplySkin on an owned skin clears it
    // and stores the change.
    EXPECT_TRUE(drawn->IsNew());
    drawn->ApplySkin();
    EXPECT_FALSE(drawn->IsNew());
    EXPECT_FALSE(skins.IsNewHead());
    EXPECT_EQ(Stored("__entity.PlayerSkinItemData_Head." + drawn->id + ".isNew"), "__bool.False");
    // A locked skin put on from the page is only tried on and keeps its mark.
    auto* locked = skins.GetOneNotOwnedHeadData();
    ASSERT_NE(locked, nullptr);
    locked->ApplySkin();
    // The raw field is read, since it is the mark itself that has to survive the try-on.
    EXPECT_TRUE(locked->isNew);
    EXPECT_EQ(skins.playerStatus->CurrentHead(), drawn->id);
}

TEST_F(SkinWornSet, ARefusedAdLeavesTheCountAndStillCompletes) {
    Start();
    auto* head = Head("Head_01");
    for (Answer answer : {Answer::Declined, Answer::Faild, Answer::Error}) {
        game_test::FakeAds().SetAnswer(answer);
        int completed = 0;
        head->UnlockByAd([&] { ++completed; });
        StepAd();
        // The callback must run exactly once whatever the answer is, so that whoever waits for it
        // is released.
        EXPECT_EQ(completed, 1) << static_cast<int>(answer);
        EXPECT_EQ(head->watchAdTimes, 0) << static_cast<int>(answer);
    }
    // The count is written only when it changes, so three refusals leave no entry.
    EXPECT_EQ(Stored("__entity.PlayerSkinItemData_Head.Head_01.watchAdTimes"), "<none>");
    EXPECT_EQ(Game::AdFactory::Instance()->lastRewardAdAnalysicData(), "UnlockSkin");
}

TEST_F(SkinWornSet, OnlyNormalSkinsAskForAnAd) {
    Start();
    auto* vip = AddHead("Head_VIP", Method::VIP);
    // The head is added after Start, so its link to the skin system is set by hand. The refusal
    // then comes from its unlock method.
    vip->playerSkinData = &skins;
    int completed = 0;
    vip->UnlockByAd([&] { ++completed; });
    StepAd();
    // Here the callback does not run at all, unlike after a refused ad, so a caller must not wait
    // for it on such skins.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(game_test::FakeAds().shownPlacements().empty());
}

TEST_F(SkinWornSet, TheThirdWatchedAdOwnsTheSkinAndWearsIt) {
    Start();
    auto* head = Head("Head_04");
    game_test::FakeAds().SetAnswer(Answer::Success);
    int completed = 0;
    for (int ad = 1; ad <= 2; ++ad) {
        head->UnlockByAd([&] { ++completed; });
        StepAd();
        EXPECT_EQ(head->watchAdTimes, ad);
        // Below three ads progress is only counted and stored: the skin stays locked and no change
        // event is raised.
        EXPECT_FALSE(head->IsUnlock());
    }
    EXPECT_EQ(Stored("__entity.PlayerSkinItemData_Head.Head_04.watchAdTimes"), "<int 2>");
    EXPECT_TRUE(events.empty());
    head->UnlockByAd([&] { ++completed; });
    StepAd();
    // Each watched ad completes once, including the one that unlocks the skin.
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(head->IsUnlock());
    EXPECT_FALSE(head->isUnlock);  // owned by its ads, not by a draw
    // Without the overlay's page the overlay closes at once: the skin is put on.
    EXPECT_EQ(events, std::vector<std::string>{"head Head_04"});
    EXPECT_EQ(skins.playerStatus->CurrentHead(), "Head_04");
}

}  // namespace

namespace {

TEST_F(SkinWornSet, AnIdThatNamesNoSkinIsNeverStoredAsWorn) {
    Start();
    skins.SetHead("Head_Nobody_Has");
    EXPECT_EQ(events, std::vector<std::string>{"head Head_Nobody_Has"});
    // The raw field is read on purpose. CurrentHead would replace an unknown id with the default
    // and so hide that it had been kept.
    EXPECT_EQ(skins.playerStatus->head, "Head_00");
    EXPECT_EQ(Stored(kWornHead), "<none>");
}

}  // namespace

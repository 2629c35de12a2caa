/*
 * Drives the ways a song or a pack opens (coins, ads, lucky draw, licence, passing a song) and
 * checks balance, stored flags, callbacks and analytics after each. The fixture builds one pack by
 * hand with three songs sharing one coin purse, and collects callbacks and analytics lines in a
 * single list, so their order can be compared. Ad tests set the fake provider's answer first,
 * start the ad, then step frames until the answer has arrived. Other tests cover group progress,
 * the reward pop-ups and the cover shown during an ad.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/localization/LocalizationManager.h"
#include "game/FakeAdManager.h"
#include "game/SongFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/AdFactory.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"

namespace {

using Game::AdFactory;
using Game::AnalyticsManager;
using Game::Currency;
using Game::DataBase;
using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::RuntimeSongDataTypeDetail;
using Game::SongPackType;
using Game::SongPackUnlockMethod;
using Answer = engine::OfflineAdProvider::Answer;

// Read back after a purchase to prove that the new balance was saved and not just changed in
// memory.
constexpr const char* kCoinKey = "__entity.Currency.__single.amount";

// A pack "P" with group A of three songs (not licensed), a coin purse and a scene for the ad
// routine; analytics events are recorded as "name key=value ...", callbacks as words.
class SongUnlock : public game_test::SongTest {
  protected:
    // The order matters: the purse has its coin before Init, the group is in the pack before songs
    // are added to it, and LoadPackComplete comes last because it limits the stored progress to
    // the number of songs in the group.
    SongUnlock() {
        E().RegisterScene("Empty", [](engine::Scene&) {});
        E().LoadScene("Empty");
        Currency coin;
        coin.type = Currency::Type::Coin;
        currency.datas.push_back(coin);
        currency.Init();
        engine::LanguageTable english;
        english.Set("LockMessage_Ad", "Watch ads {[time]}");
        english.Set("LockMessage_Coin", "Costs {[coin]} coins");
        english.Set("LockMessage_SongId", "Pass a song");
        engine::LocalizationManager::SetTable("English", english);
        pack.id = "P";
        pack.currencySystem = &currency;
        group = std::make_shared<RuntimeSongDataTypeDetail>();
        group->type = SongPackType::A;
        pack.songDatas.push_back(group);
        for (int i = 0; i < 3; ++i) {
            auto song = std::make_unique<RuntimeSongData>();
            // Ids follow the position in the group, so S3 is position 3, which the progress tests
            // rely on.
            song->id = "S" + std::to_string(i + 1);
            song->title = "Title" + std::to_string(i + 1);
            song->currencySystem = &currency;
            song->SetParentPack(&pack, SongPackType::A);
            pack.AddSongToGroup(SongPackType::A, song.get());
            songs.push_back(std::move(song));
        }
        pack.LoadPackComplete();
        AnalyticsManager::LogCustomEventImpl = [this](const std::string& name,
                                                      const AnalyticsManager::Parameters& p) {
            std::string line = name;
            for (const auto& [key, value] : p) {
                line += " " + key + "=";
                // std::any matches the exact type. A value that is neither a std::string nor a
                // SongPackType leaves "key=" with nothing after it.
                if (value.type() == typeid(std::string))
                    line += std::any_cast<std::string>(value);
                else if (value.type() == typeid(SongPackType))
                    line += std::to_string(static_cast<int>(std::any_cast<SongPackType>(value)));
            }
            calls.push_back(line);
        };
        RuntimeSongData::ShowCurrencyNotEnoughBubble = [this] { calls.push_back("bubble"); };
    }

    // Writes the amount straight into the currency without asking for a save, so a stored balance
    // seen later comes from the code under test. The coin must already be registered, because the
    // pointer is used unchecked.
    void SetCoins(int32_t amount) {
        auto* coin = currency.GetCurrency(Currency::Type::Coin);
        coin->amount = amount;
    }
    int32_t Coins() { return currency.GetCurrency(Currency::Type::Coin)->amount; }
    // Steps frames until the ad routine (one real second and the answer) is over.
    void StepAd() {
        // 90 frames of 1/60 s are 1.5 s, half a second more than the ad lasts.
        for (int i = 0; i < 90; ++i) E().Step(1.0f / 60.0f);
    }
    // The word is captured by value, so the callback can run long after this call returns, as the
    // ad callbacks do.
    std::function<void()> Note(const std::string& word) {
        return [this, word] { calls.push_back(word); };
    }

    // Members are destroyed in reverse order, so the purse outlives the pack and the songs that
    // hold its address.
    Game::CurrencySystem currency;
    RuntimePackData pack;
    std::shared_ptr<RuntimeSongDataTypeDetail> group;
    // Owns the songs; the pack is given plain pointers to them.
    std::vector<std::unique_ptr<RuntimeSongData>> songs;
    std::vector<std::string> calls;
};

// One row sets every input the test varies, followed by the two expected answers. The pack method
// is an int so that a row can use the value 2, which is cast to the enum.
struct AvailabilityCase {
    const char* name;
    bool licence, passed, watched, coins, lucky, byDefault, isNew;
    bool packLicence;
    int packMethod;
    bool available, readsNew;
};

TEST_F(SongUnlock, AvailabilityAndNewFollowTheFlagsAndTheLicence) {
    // In these rows a song reads as new just when it is available and its own flag is set: "coins"
    // is available but not flagged, "nothing" is flagged but not available. A valid pack licence
    // opens the song with method 2 but not with 0 or 1. The "passed" row shows that a song's own
    // flag is enough even when the pack's licence is not valid.
    const AvailabilityCase cases[] = {
        {"nothing", false, false, false, false, false, false, true, true, 0, false, false},
        {"licence", true, false, false, false, false, false, true, true, 0, true, true},
        {"passed", false, true, false, false, false, false, true, false, 1, true, true},
        {"ad", false, false, true, false, false, false, true, true, 1, true, true},
        {"coins", false, false, false, true, false, false, false, true, 1, true, false},
        {"lucky draw", false, false, false, false, true, false, true, true, 0, true, true},
        {"by default", false, false, false, false, false, true, true, true, 0, true, true},
        {"open pack of method 2", false, false, false, false, false, false, true, true, 2, true,
         true},
        {"locked pack of method 2", false, false, false, false, false, false, true, false, 2, false,
         false},
        {"open coin pack", false, false, false, false, false, false, true, true, 1, false, false},
    };
    // The same song and pack serve each row, so all flags are assigned every time; a field left
    // out would carry over from the row before.
    for (const auto& c : cases) {
        RuntimeSongData& song = *songs[0];
        song.isLicenseValid = c.licence;
        song.passed = c.passed;
        song.isWatchedAds = c.watched;
        song.isCoinPurchased = c.coins;
        song.isLuckyDrawed = c.lucky;
        song.isUnlockByDefault = c.byDefault;
        song.isNew = c.isNew;
        pack.isLicenseValid = c.packLicence;
        pack.unlockMethod = static_cast<SongPackUnlockMethod>(c.packMethod);
        EXPECT_EQ(song.IsSongAvailableOnList(), c.available) << c.name;
        EXPECT_EQ(song.IsNew(), c.readsNew) << c.name;
    }
}

TEST_F(SongUnlock, APackReadsUnlockedExactlyWhenItsLicenceIsValid) {
    // Both stored values are tried to show that isUnlock has no say in IsUnlock().
    for (bool stored : {false, true}) {
        pack.isUnlock = stored;
        pack.isLicenseValid = false;
        EXPECT_FALSE(pack.IsUnlock()) << "stored " << stored;
        pack.isLicenseValid = true;
        EXPECT_TRUE(pack.IsUnlock()) << "stored " << stored;
    }
}

// 200 coins for A, then 50 more for each following group.
TEST_F(SongUnlock, TheSongPriceGrowsWithTheGroup) {
    RuntimeSongData& song = *songs[0];
    song.SetSongPackType(SongPackType::A);
    EXPECT_EQ(song.UnlockRequireCoin(), 200);
    song.SetSongPackType(SongPackType::B);
    EXPECT_EQ(song.UnlockRequireCoin(), 250);
    song.SetSongPackType(SongPackType::C);
    EXPECT_EQ(song.UnlockRequireCoin(), 300);
}

TEST_F(SongUnlock, ShortCoinsShowTheBubbleAndKeepTheBalance) {
    // One coin below the price of 200 for group A.
    SetCoins(199);
    songs[0]->UnlockByCoin(Note("complete"));
    EXPECT_EQ(calls, std::vector<std::string>{"bubble"});
    EXPECT_EQ(Coins(), 199);
    EXPECT_FALSE(songs[0]->isCoinPurchased);
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.isCoinPurchased"), "<none>");
}

TEST_F(SongUnlock, EnoughCoinsBuyTheSongThenCompleteThenLog) {
    // Exactly the price: a balance equal to it is enough, and 200 - 200 leaves 0.
    SetCoins(200);
    songs[0]->UnlockByCoin(Note("complete"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stored(kCoinKey), "<int 0>");
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.isCoinPurchased"), "__bool.True");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "complete");
    // SongType is the enum's number, 0 for group A. The line comes second because a coin purchase
    // runs the completion before it logs.
    EXPECT_EQ(calls[1],
              "UnlockSong SongId=S1 SongName=Title1 SongType=0 PackID=P UnlockMethod=Currency");
    // Already available now: a second call takes nothing.
    SetCoins(500);
    songs[0]->UnlockByCoin(Note("again"));
    EXPECT_EQ(Coins(), 500);
    // Neither the "again" callback nor a second analytics line was added.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SongUnlock, AnAdUnlocksOnlyOnSuccessAndLogsBeforeCompleting) {
    // The three answers can share one song because none of them unlocks it or adds to `calls`.
    for (Answer answer : {Answer::Declined, Answer::Faild, Answer::Error}) {
        game_test::FakeAds().SetAnswer(answer);
        songs[1]->UnlockByAd(Note("complete"));
        // The answer arrives frames after the call, so checking before this step would prove
        // nothing.
        StepAd();
        EXPECT_FALSE(songs[1]->isWatchedAds) << static_cast<int>(answer);
        EXPECT_TRUE(calls.empty()) << static_cast<int>(answer);
    }
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S2.isWatchedAds"), "<none>");
    game_test::FakeAds().SetAnswer(Answer::Success);
    songs[1]->UnlockByAd(Note("complete"));
    StepAd();
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S2.isWatchedAds"), "__bool.True");
    ASSERT_EQ(calls.size(), 2u);
    // Here the log line precedes the completion, the reverse of the coin purchase.
    EXPECT_EQ(calls[0], "UnlockSong SongId=S2 SongName=Title2 SongType=0 PackID=P UnlockMethod=Ad");
    EXPECT_EQ(calls[1], "complete");
    EXPECT_EQ(AdFactory::Instance()->lastRewardAdAnalysicData(), "UnlockSong");
}

TEST_F(SongUnlock, TheLuckyDrawUnlockIsStored) {
    songs[2]->UnlockByLuckyDraw();
    EXPECT_TRUE(songs[2]->IsSongAvailableOnList());
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S3.isLuckyDrawed"), "__bool.True");
}

TEST_F(SongUnlock, ACoinPackWithEnoughCoinsUnlocksAndShowsTheGetPackPopUp) {
    std::vector<std::string> shown;
    // Stands in for the overlay and closes it at once, so the pop-up is over before Unlock
    // returns.
    RuntimePackData::ShowRewardOverlay = [&](std::vector<RuntimePackData::RewardPrize> prizes,
                                             std::function<void()> onClose) {
        ASSERT_EQ(prizes.size(), 1u);
        shown.push_back(prizes[0].rewardType + " " + prizes[0].text);
        // The get-pack prize carries Last instead of a difficulty group; the pack-complete pop-up
        // carries the group.
        EXPECT_EQ(prizes[0].packType, SongPackType::Last);
        if (onClose) onClose();
    };
    pack.unlockMethod = SongPackUnlockMethod::Coin;
    pack.unlockPrice = 500;
    // Enough coins alone do not open a coin pack; the next test shows the refusal without a valid
    // licence.
    pack.isLicenseValid = true;
    SetCoins(600);
    EXPECT_EQ(pack.Unlock(Note("complete")), DataBase::UnlockResult::Success);
    EXPECT_EQ(Coins(), 100);
    // The fixture's English table has no "SongPack/P" entry, so the term itself stands where the
    // pack's name would.
    EXPECT_EQ(shown, std::vector<std::string>{"Pack t_SongPack - SongPack/P"});
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.isUnlock"), "__bool.True");
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.isGetPackshowed"), "__bool.True");
    // Short coins: Error, nothing taken.
    EXPECT_EQ(pack.Unlock(nullptr), DataBase::UnlockResult::Error);
    EXPECT_EQ(Coins(), 100);
    // The pop-up shows once: a later unlock takes the coins but shows nothing.
    SetCoins(500);
    EXPECT_EQ(pack.Unlock(nullptr), DataBase::UnlockResult::Success);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(calls.empty()) << "a Coin pack never runs OnComplete";
}

TEST_F(SongUnlock, ACoinPackWhoseLicenceIsNotValidAnswersErrorAndTakesNoCoins) {
    pack.unlockMethod = SongPackUnlockMethod::Coin;
    pack.unlockPrice = 500;
    pack.isLicenseValid = false;
    // 600 covers the price of 500, so the licence is the reason for the refusal.
    SetCoins(600);
    EXPECT_EQ(pack.Unlock(Note("complete")), DataBase::UnlockResult::Error);
    EXPECT_EQ(Coins(), 600);
    EXPECT_FALSE(pack.isUnlock);
    EXPECT_FALSE(pack.isGetPackshowed);
    EXPECT_FALSE(pack.IsUnlock());
    EXPECT_TRUE(calls.empty());
}

TEST_F(SongUnlock, ASongIdPackRaisesTheEventCompletesAndAnswersError) {
    RuntimePackData::OnPackUnlock.Add(Note("event"));
    pack.unlockMethod = SongPackUnlockMethod::SongId;
    // The result is Error although the event and the completion both ran, so a caller cannot tell
    // from the result alone that nothing happened. The event comes before the completion.
    EXPECT_EQ(pack.Unlock(Note("complete")), DataBase::UnlockResult::Error);
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "complete"}));
    calls.clear();
    // A method that is neither Coin nor SongId: it gets its own answer and runs no callback.
    pack.unlockMethod = static_cast<SongPackUnlockMethod>(2);
    EXPECT_EQ(pack.Unlock(Note("complete")), DataBase::UnlockResult::NotApplicable);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SongUnlock, WatchingAdsForALicenceValidPackCallsNothing) {
    pack.unlockMethod = SongPackUnlockMethod::Coin;
    pack.isLicenseValid = true;
    int befores = 0;
    // Counts the ads about to be shown. Zero at the end proves that none was started, which an
    // empty `calls` alone would not.
    AdFactory::OnBeforeAdShow.Add([&] { ++befores; });
    pack.UnlockWatchAd(Note("complete"), Note("view"));
    // Gives a late callback the time to show up before the checks.
    StepAd();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(befores, 0);
    EXPECT_EQ(pack.watchAdCount, 0);
}

TEST_F(SongUnlock, WatchingAdsForALockedCoinPackCountsOnlySuccessAndAlwaysCompletes) {
    pack.unlockMethod = SongPackUnlockMethod::Coin;
    pack.isLicenseValid = false;
    // A declined ad still runs "complete" but leaves the count at 0 and writes no key.
    game_test::FakeAds().SetAnswer(Answer::Declined);
    pack.UnlockWatchAd(Note("complete"), Note("view"));
    StepAd();
    EXPECT_EQ(pack.watchAdCount, 0);
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.watchAdCount"), "<none>");
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    game_test::FakeAds().SetAnswer(Answer::Success);
    pack.UnlockWatchAd(Note("complete"), Note("view"));
    StepAd();
    EXPECT_EQ(pack.watchAdCount, 1);
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.watchAdCount"), "<int 1>");
    // Still locked (its licence is not valid): no pop-up, no view completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "complete"}));
    // Pack ads carry their own tag; a song's ad leaves "UnlockSong" here.
    EXPECT_EQ(AdFactory::Instance()->lastRewardAdAnalysicData(), "UnlockSongPack");
}

TEST_F(SongUnlock, LockedMessagesShowThePriceAndTheAdsWatched) {
    pack.unlockMethod = SongPackUnlockMethod::Coin;
    pack.unlockPrice = 500;
    pack.isLicenseValid = false;
    pack.watchAdCount = 4;
    SetCoins(100);
    // True gives the short form with the sprite, false the sentence from the language table. With
    // 100 coins against a price of 500 the number is wrapped in a colour tag.
    EXPECT_EQ(pack.GetLockedMessage(true), "<sprite=0><color=#FF0083>500</color>");
    EXPECT_EQ(pack.GetLockedMessage(false), "Costs <color=#FF0083>500</color> coins");
    // The 4 is watchAdCount, filled into the {[time]} placeholder together with the total of 10.
    EXPECT_EQ(pack.GetLockedAdMessage(), "Watch ads 4/10");
    SetCoins(500);
    // A balance equal to the price counts as enough, so the colour tag is gone.
    EXPECT_EQ(pack.GetLockedMessage(true), "<sprite=0>500");
    pack.unlockMethod = SongPackUnlockMethod::SongId;
    EXPECT_EQ(pack.GetLockedMessage(true), "Pass a song");
    // A pack opened by a song has no ad message, even with watchAdCount still at 4.
    EXPECT_EQ(pack.GetLockedAdMessage(), "");
    pack.isLicenseValid = true;
    // A valid licence means the pack is not locked, so the message is empty whatever the method.
    EXPECT_EQ(pack.GetLockedMessage(true), "");
}

TEST_F(SongUnlock, ProgressMovesToTheFurthestPassedPositionAndSavesEachTime) {
    group->progress = 1;
    const std::string key = "__entity.RuntimeSongDataTypeDetail.P_A.progress";
    pack.UpdateProgress("S3");
    // S3 is the third song, so progress jumps from 1 to 3 without passing through 2.
    EXPECT_EQ(group->progress, 3);
    EXPECT_EQ(Stored(key), "<int 3>");
    // Removing the key makes the next save visible: S1 is position 1 and cannot lower the 3, yet
    // the 3 is written again.
    provider->DeleteKey(key);
    pack.UpdateProgress("S1");
    EXPECT_EQ(group->progress, 3);
    EXPECT_EQ(Stored(key), "<int 3>") << "saved again though unchanged";
    group->ResetProgress();
    EXPECT_EQ(Stored(key), "<int 0>");
}

TEST_F(SongUnlock, TheGroupIsClearWhenEverySongIsPassed) {
    // A group the pack does not have is reported as not clear, rather than as clear for having no
    // unpassed songs.
    EXPECT_FALSE(pack.GetIsPackClear(SongPackType::B)) << "no such group";
    songs[0]->SetSongPassed();
    songs[1]->SetSongPassed();
    // UpdateProgress returns whether the whole group is clear: false with two of three songs
    // passed, true after the third.
    EXPECT_FALSE(songs[1]->UpdateProgress());
    EXPECT_EQ(group->progress, 2);
    songs[2]->SetSongPassed();
    EXPECT_TRUE(songs[2]->UpdateProgress());
    EXPECT_EQ(group->progress, 3);
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S3.passed"), "__bool.True");
}

TEST_F(SongUnlock, TheResultFlagsAreStored) {
    songs[0]->MarkAsFullCombo();
    songs[0]->SetSongShowed();
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.isFullCombo"), "__bool.True");
    // SetSongShowed is saved under getRewardShowed, so the key does not follow the method's name.
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.getRewardShowed"), "__bool.True");
}

TEST_F(SongUnlock, AStoredProgressOutsideTheGroupIsLoggedAndReadAsTheNearestBound) {
    const std::string key = "__entity.RuntimeSongDataTypeDetail.P_A.progress";
    // The group has three songs, so the valid range is 0 to 3: -2 reads as 0, 7 reads as 3, and 2
    // stays as it is without a warning.
    for (auto [stored, read] : {std::pair{-2, 0}, std::pair{7, 3}, std::pair{2, 2}}) {
        provider->SetInt(key, stored);
        // LoadPackComplete reads the store again on each call, so one pack can take all three
        // values in turn.
        pack.LoadPackComplete();
        EXPECT_EQ(group->progress, read) << stored;
        EXPECT_EQ(pack.GetBattleProgress(SongPackType::A), std::make_pair(read, 3)) << stored;
        // The sink keeps earlier warnings. The raw number in the text ties each check to its own
        // pass.
        EXPECT_EQ(log.sink->Contains("Battle progress of P_A is " + std::to_string(stored),
                                     engine::LogLevel::Warning),
                  stored != read)
            << stored;
    }
}

TEST_F(SongUnlock, ARewardedAdMutesAndCoversTheGameForOneSecondAndAnswersOnce) {
    std::vector<std::string> cover;
    AdFactory::InstallGameCover([&](const std::string& page) { cover.push_back("show " + page); },
                                [&](const std::string& page) { cover.push_back("leave " + page); });
    game_test::FakeAds().SetAnswer(Answer::Faild);
    std::vector<AdFactory::RewardResult> results;
    // Starts at -1 so that a callback that never ran cannot pass for a muted game.
    float volumeDuringAd = -1.0f;
    AdFactory::Instance()->ShowRewardedAds(
        [&](AdFactory::RewardResult r) {
            results.push_back(r);
            volumeDuringAd = engine::AudioListener::volume();
        },
        "", "Test");
    // The cover and the mute are in place as soon as the call returns, before any frame is
    // stepped.
    EXPECT_EQ(cover, std::vector<std::string>{"show LazyLoading"});
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Not before one second has passed.
    for (int i = 0; i < 50; ++i) E().Step(1.0f / 60.0f);
    EXPECT_TRUE(results.empty());
    StepAd();
    EXPECT_EQ(results, std::vector<AdFactory::RewardResult>{AdFactory::RewardResult::Faild});
    EXPECT_EQ(volumeDuringAd, 0.0f) << "the answer comes before the cover is undone";
    EXPECT_EQ(cover, (std::vector<std::string>{"show LazyLoading", "leave LazyLoading"}));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(game_test::FakeAds().shownPlacements().size(), 1u);
}

TEST_F(SongUnlock, TheGetPackPopUpMarksThePackAtOnceAndShowsOnlyOnce) {
    std::vector<RuntimePackData::RewardPrize> shown;
    std::function<void()> close;
    // This overlay keeps the close callback instead of running it, so the pack can be examined
    // while the pop-up is still open.
    RuntimePackData::ShowRewardOverlay = [&](std::vector<RuntimePackData::RewardPrize> prizes,
                                             std::function<void()> onClose) {
        shown = std::move(prizes);
        close = std::move(onClose);
    };
    std::vector<bool> completions;
    pack.ShowGetPack([&](bool shownNow) { completions.push_back(shownNow); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "");
    // Marked and saved while the overlay is still up.
    EXPECT_TRUE(completions.empty());
    // Saving does not wait for the player to close the pop-up, so the unlock is already stored if
    // the game ends while it is up.
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.isUnlock"), "__bool.True");
    EXPECT_EQ(Stored("__entity.RuntimePackData.P.isGetPackshowed"), "__bool.True");
    ASSERT_TRUE(close);
    close();
    pack.ShowGetPack([&](bool shownNow) { completions.push_back(shownNow); });
    // True comes from closing the first pop-up. False comes from the second call, which finds the
    // pack already marked.
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
    pack.ShowGetPack(nullptr);  // no completion: nothing to run
}

// With no overlay installed the close callback still runs, so code waiting for it goes on, and the
// log records why nothing was shown.
TEST_F(SongUnlock, WithoutAnOverlayAPopUpClosesAtOnce) {
    bool closed = false;
    pack.ShowCompletePack([&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(log.sink->Contains("has no overlay to show it"));
}

TEST_F(SongUnlock, ThePackCompletePopUpNamesThePackAndItsDifficulty) {
    engine::LanguageTable english;
    english.Set("SongPack/P", "Party");
    // "Easy" is the term for group A and provides the difficulty in brackets below.
    english.Set("Easy", "Easy");
    english.Set("SongPack/Pack_Complete", "Complete!");
    english.Set("SongPack/Pack_Complete_Des", "All songs passed");
    engine::LocalizationManager::SetTable("English", english);
    std::vector<RuntimePackData::RewardPrize> shown;
    RuntimePackData::ShowRewardOverlay = [&](std::vector<RuntimePackData::RewardPrize> prizes,
                                             std::function<void()> onClose) {
        shown = std::move(prizes);
        if (onClose) onClose();
    };
    bool closed = false;
    pack.ShowCompletePack([&] { closed = true; });
    EXPECT_TRUE(closed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Complete!");
    EXPECT_EQ(shown[0].packType, SongPackType::A);
    EXPECT_EQ(shown[0].text,
              "<i>Party <color=#FFFFFF>(Easy)</i></color></size>\n<size=60%>All songs "
              "passed</size>");
}

}  // namespace

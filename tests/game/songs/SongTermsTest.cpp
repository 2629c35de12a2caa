/*
 * Checks that the texts of packs, difficulties, badges and currencies are looked up in the current
 * language at each call. The fixture installs a full English table and a partial French one, and
 * the tests switch between them or go back to the shipped tables. Terms without a translation are
 * followed through both the returned text and the warnings in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/LocalizationManager.h"
#include "game/GameFixture.h"
#include "game/currency/Currency.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongSaveDataManager.h"

namespace {

using engine::LanguageTable;
using engine::LocalizationManager;
using Game::SongPackType;

// French has no entry for Pack_X_KW, Easy, Hard or Currency/Coin. The language-change test depends
// on those gaps, so adding one of them here changes its expected texts.
class SongTermsTest : public game_test::GameTest {
  protected:
    SongTermsTest() {
        LanguageTable english;
        english.Set("SongPack/Pack_X", "Pop hits");
        english.Set("SongPack/Pack_X_KW", "Sing along");
        english.Set("Easy", "Gentle");
        english.Set("Normal", "Medium");
        english.Set("Hard", "Wild");
        english.Set("Badge/Hot", "HOT");
        english.Set("Currency/Coin", "Coins");
        LocalizationManager::SetTable("English", english);
        LanguageTable french;
        french.Set("SongPack/Pack_X", "Tubes pop");
        french.Set("Normal", "Moyen");
        french.Set("Badge/Hot", "CHAUD");
        LocalizationManager::SetTable("French", french);
        // The id is part of the term: "Pack_X" is looked up as "SongPack/Pack_X" for the name and
        // "SongPack/Pack_X_KW" for the key ward.
        pack.id = "Pack_X";
        badge.i2Key = "Badge/Hot";
        coin.type = Game::Currency::Type::Coin;
    }

    Game::RuntimePackData pack;
    Game::SongBadge badge;
    Game::Currency coin;
};

TEST_F(SongTermsTest, PackDifficultyBadgeAndCurrencyTextsComeFromTheLocalisationsCurrentLanguage) {
    EXPECT_EQ(pack.GetLocalizedName(), "Pop hits");
    EXPECT_EQ(pack.GetLocalizedKeyWard(), "Sing along");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::A), "Gentle");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::B), "Medium");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::C), "Wild");
    EXPECT_EQ(badge.DisplayText(), "HOT");
    EXPECT_EQ(coin.displayName(), "Coins");

    // A language change reaches them at the next call; a term the new language lacks shows the
    // term itself.
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(pack.GetLocalizedName(), "Tubes pop");
    EXPECT_EQ(pack.GetLocalizedKeyWard(), "SongPack/Pack_X_KW");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::B), "Moyen");
    // "Hard" is the term itself, not a translation. English has "Wild" for it, so a gap in French
    // does not fall back to English.
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::C), "Hard");
    EXPECT_EQ(badge.DisplayText(), "CHAUD");
    EXPECT_EQ(coin.displayName(), "Currency/Coin");
}

TEST_F(SongTermsTest, AnUnknownSongTermShowsItselfAndIsLoggedOncePerLanguage) {
    pack.id = "Pack_Unknown";
    EXPECT_EQ(pack.GetLocalizedName(), "SongPack/Pack_Unknown");
    // The repeated read returns the same text but must not add a second warning.
    EXPECT_EQ(pack.GetLocalizedName(), "SongPack/Pack_Unknown");
    EXPECT_EQ(log.sink->Count("\"SongPack/Pack_Unknown\"", engine::LogLevel::Warning), 1u);
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(pack.GetLocalizedName(), "SongPack/Pack_Unknown");
    // The sink's count is cumulative: one warning from English and one from French.
    EXPECT_EQ(log.sink->Count("\"SongPack/Pack_Unknown\"", engine::LogLevel::Warning), 2u);
}

TEST_F(SongTermsTest, TheShippedEnglishTableNamesTheDifficultiesAndTheCoin) {
    // Drops the constructor's tables, so group A reads "Easy" here and not "Gentle".
    LocalizationManager::Reset();  // the shipped tables of the content root
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::A), "Easy");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::B), "Normal");
    EXPECT_EQ(Game::SongSaveDataManager::GetSongTypeDisplayName(SongPackType::C), "Hard");
    EXPECT_EQ(coin.displayName(), "Coins");
    EXPECT_EQ(log.sink->Count("Localisation", engine::LogLevel::Warning), 0u);
}

}  // namespace

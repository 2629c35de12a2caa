/*
 * Checks how a coin balance is loaded, changed, saved and announced. A test may preset a saved
 * balance in the provider, which has to happen before Init because the balance is loaded there
 * once. It then acts through the system and compares the amount in memory, the value stored under
 * the coin key, the log and the recorded events. Listeners are attached after Init, and both kinds
 * of event go into one list, so their order can be checked as well as their number.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data_editor/attribute/NodeDescriptionAttribute.h"
#include "data_editor/attribute/NodeIconAttribute.h"
#include "data_editor/utilities/MarkerPlacement.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/LocalizationManager.h"
#include "game/GameFixture.h"
#include "game/SettingController.h"
#include "game/currency/CurrencySystem.h"

namespace {

using Game::Currency;
using Game::CurrencySystem;
using Type = Currency::Type;

// Spelled out in full, so a change of the key used for saving, which would orphan existing
// balances, fails these tests.
constexpr const char* kCoinKey = "__entity.Currency.__single.amount";

class CurrencyTest : public game_test::GameTest {
  protected:
    CurrencyTest() {
        Currency coin;
        coin.type = Type::Coin;
        system.datas.push_back(coin);
    }

    // Dereferences the lookup without a check, relying on the Coin record the constructor adds;
    // GetCurrency gives null for a type that has no record.
    Currency& Coin() { return *system.GetCurrency(Type::Coin); }

    // Record events as +N / -N and system events as "S".
    void Listen() {
        // std::to_string writes no plus sign, so a gain of 100 is recorded as "100" and a spend of
        // 30 as "-30".
        Coin().OnCurrencyChange.Add(
            [this](int32_t change) { events.push_back(std::to_string(change)); });
        // The balance is read while the event is being raised, so the entry also proves that the
        // amount was updated before listeners were told.
        system.OnCurrencyChange.Add(
            [this] { events.push_back("S:" + std::to_string(Coin().amount)); });
    }

    CurrencySystem system;
    std::vector<std::string> events;
};

TEST_F(CurrencyTest, OnAFreshInstallTheBalanceIsZeroAndTheFirstAddCreatesTheKey) {
    system.Init();
    EXPECT_EQ(Coin().amount, 0);
    // Loading a missing balance gives 0 without writing it, so the key stays absent until a change
    // is saved.
    EXPECT_FALSE(provider->HasKey(kCoinKey));
    system.AddCurrency(Type::Coin, 25, "soda");
    EXPECT_EQ(Stored(kCoinKey), "<int 25>");
    EXPECT_GE(provider->saves, 1);
}

TEST_F(CurrencyTest, InitLoadsTheSavedBalanceOnce) {
    provider->SetInt(kCoinKey, 300);
    system.Init();
    EXPECT_EQ(Coin().amount, 300);
    // A different stored value between the two calls exposes a second load: the balance would drop
    // from 300 to 1.
    provider->SetInt(kCoinKey, 1);
    system.Init();
    EXPECT_EQ(Coin().amount, 300);
    EXPECT_TRUE(system.init);
}

TEST_F(CurrencyTest, ANegativeSavedBalanceIsLoggedAndReadAsZero) {
    provider->SetInt(kCoinKey, -40);
    system.Init();
    EXPECT_EQ(Coin().amount, 0);
    EXPECT_TRUE(
        log.sink->Contains("The saved balance of currency Coin is negative (-40); it is read as 0",
                           engine::LogLevel::Error));
    EXPECT_FALSE(system.VerifyCurrencyEnough(Type::Coin, 1));
    // The 5 is added to 0 and not to -40, so 5 is stored and not -35.
    system.AddCurrency(Type::Coin, 5, "soda");
    EXPECT_EQ(Stored(kCoinKey), "<int 5>");
}

TEST_F(CurrencyTest, TheRegistryShowsTheDataEditorMarkersOfTheIconsAndTheDisplayName) {
    using BrindleCollections::DataEditor::NodeDescriptionAttribute;
    using BrindleCollections::DataEditor::NodeIconAttribute;
    const engine::TypeInfo* type = engine::TypeRegistry::Global().FindByName("Currency");
    ASSERT_NE(type, nullptr);
    for (const char* icon : {"Icon", "BigIcon"}) {
        ASSERT_NE(type->FindMember(icon), nullptr) << icon;
        EXPECT_NE(type->FindMember(icon)->GetAttribute<NodeIconAttribute>(), nullptr) << icon;
    }
    const auto* name = type->FindMember("displayName");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->GetAttribute<NodeDescriptionAttribute>(), nullptr);
    EXPECT_EQ(name->GetAttribute<NodeIconAttribute>(), nullptr);
    for (const char* plain : {"type", "richTextSpriteIndex", "amount"}) {
        EXPECT_EQ(type->FindMember(plain)->GetAttribute<NodeIconAttribute>(), nullptr) << plain;
        EXPECT_EQ(type->FindMember(plain)->GetAttribute<NodeDescriptionAttribute>(), nullptr)
            << plain;
    }
    EXPECT_TRUE(BrindleCollections::DataEditor::MarkerPlacement::Check(*type).empty());

    // The marked property reads the translated name of the currency's term.
    Currency coin;
    coin.type = Type::Coin;
    // The empty table leaves the term untranslated, and the getter then returns the term itself.
    // Reading the same coin again after the table is replaced shows that the name is looked up at
    // each read.
    engine::LocalizationManager::SetTable("English", engine::LanguageTable{});
    EXPECT_EQ(std::any_cast<std::string>(name->Get(&coin)), "Currency/Coin");
    engine::LanguageTable english;
    english.Set("Currency/Coin", "Coins");
    engine::LocalizationManager::SetTable("English", english);
    EXPECT_EQ(std::any_cast<std::string>(name->Get(&coin)), "Coins");
}

TEST_F(CurrencyTest,
       EarningAndSpendingRaiseTheSignedRecordEventThenTheSystemEventWithTheNewBalance) {
    system.Init();
    Listen();
    system.AddCurrency(Type::Coin, 100, "result");
    EXPECT_TRUE(system.ConsumeCurrency(Type::Coin, 30, ""));
    // The balance goes 0 + 100 = 100, then 100 - 30 = 70, and each change puts its record event
    // ahead of the system event.
    EXPECT_EQ(events, (std::vector<std::string>{"100", "S:100", "-30", "S:70"}));
    EXPECT_EQ(Stored(kCoinKey), "<int 70>");
}

TEST_F(CurrencyTest, ConsumingExactlyTheBalanceLeavesZeroAndOneMoreIsRefused) {
    provider->SetInt(kCoinKey, 50);
    system.Init();
    Listen();
    EXPECT_FALSE(system.ConsumeCurrency(Type::Coin, 51, ""));
    EXPECT_TRUE(
        log.sink->Contains("Target currency Coin is not enough for this consume, amount; 51",
                           engine::LogLevel::Error));
    EXPECT_EQ(Coin().amount, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"S:50"}));  // system event once, no record event
    // Equality is enough to pay: 50 - 50 leaves 0, which is stored as a value like any other.
    EXPECT_TRUE(system.ConsumeCurrency(Type::Coin, 50, ""));
    EXPECT_EQ(Coin().amount, 0);
    EXPECT_EQ(Stored(kCoinKey), "<int 0>");
}

TEST_F(CurrencyTest, AddingZeroSavesAndRaisesBothEvents) {
    system.Init();
    Listen();
    // Zero is not refused as a negative amount is; it takes the whole path of save and events
    // though the balance stays the same.
    system.AddCurrency(Type::Coin, 0, "");
    EXPECT_EQ(events, (std::vector<std::string>{"0", "S:0"}));
    EXPECT_TRUE(provider->HasKey(kCoinKey));
}

TEST_F(CurrencyTest, NegativeAmountsAndOverflowAreRefusedWithoutChangeOrRecordEvent) {
    provider->SetInt(kCoinKey, 10);
    system.Init();
    Listen();
    system.AddCurrency(Type::Coin, -5, "");
    EXPECT_TRUE(
        log.sink->Contains("Trying to Add a value less then 0 on currency Coin is no available",
                           engine::LogLevel::Error));
    EXPECT_FALSE(system.ConsumeCurrency(Type::Coin, -5, ""));  // would otherwise add
    Coin().amount = std::numeric_limits<int32_t>::max() - 1;
    // The sum would be one past the largest int32_t, so Add must leave the amount alone. It is
    // called on the record itself, so no system event follows.
    Coin().Add(2);
    EXPECT_EQ(Coin().amount, std::numeric_limits<int32_t>::max() - 1);
    Coin().amount = 10;
    // The two entries come from the refused add and the refused consume: a refusal still raises
    // the system event, with the balance unchanged.
    EXPECT_EQ(events, (std::vector<std::string>{"S:10", "S:10"}));
    EXPECT_EQ(Stored(kCoinKey), "<int 10>");
}

TEST_F(CurrencyTest, AnUnregisteredTypeIsLoggedAndChangesNothing) {
    system.Init();
    Listen();
    EXPECT_EQ(system.GetCurrency(Type::Key), nullptr);
    EXPECT_TRUE(log.sink->Contains("Target Currency not found : Key", engine::LogLevel::Error));
    system.AddCurrency(Type::Key, 5, "");
    EXPECT_FALSE(system.ConsumeCurrency(Type::Key, 5, ""));
    // Without a record even a price of 0 fails, whereas a registered currency with an empty
    // balance can pay it.
    EXPECT_FALSE(system.VerifyCurrencyEnough(Type::Key, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"S:0", "S:0"}));
}

TEST_F(CurrencyTest, VerifyingChecksEachPairAndAMissingListFails) {
    provider->SetInt(kCoinKey, 20);
    system.Init();
    EXPECT_TRUE(system.VerifyCurrencyEnough(Type::Coin, 20));
    EXPECT_FALSE(system.VerifyCurrencyEnough(Type::Coin, 21));
    EXPECT_TRUE(system.VerifyCurrencyEnough(CurrencySystem::CurrencyUsageData{Type::Coin, 5}));
    std::vector<CurrencySystem::CurrencyUsageData> none;
    // An empty list asks for nothing and passes; a null list, checked below, fails.
    EXPECT_TRUE(system.VerifyCurrencyEnough(&none));
    std::vector<CurrencySystem::CurrencyUsageData> two{{Type::Coin, 10}, {Type::Coin, 30}};
    // With 20 coins the pair of 10 fits and the pair of 30 does not, and one failing pair fails
    // the list.
    EXPECT_FALSE(system.VerifyCurrencyEnough(&two));
    EXPECT_FALSE(system.VerifyCurrencyEnough(nullptr));
}

TEST_F(CurrencyTest, AnEmptyPurseIsEnoughForAPriceOfZero) {
    system.Init();
    EXPECT_TRUE(system.VerifyCurrencyEnough(Type::Coin, 0));
}

TEST_F(CurrencyTest, BatchesRunEveryPairInOrder) {
    system.Init();
    Listen();
    system.BatchAddCurrency({{Type::Coin, 5}, {Type::Coin, 7}}, "");
    system.BatchConsumeCurrency({{Type::Coin, 20}, {Type::Coin, 2}}, "");
    // The adds give 5 and 12. Consuming 20 is refused, leaving a lone "S:12", and the batch still
    // goes on to 12 - 2 = 10.
    EXPECT_EQ(events, (std::vector<std::string>{"5", "S:5", "7", "S:12", "S:12", "-2", "S:10"}));
}

TEST_F(CurrencyTest, AUsagePairTimesAFactorRoundsDown) {
    // 7 * 1.5 is 10.5 and becomes 10; further down, 3 * 0.3 is about 0.9 and becomes 0, so the
    // fraction is dropped, not rounded to nearest.
    auto doubled = CurrencySystem::CurrencyUsageData{Type::Coin, 7} * 1.5f;
    EXPECT_EQ(doubled.amount, 10);
    EXPECT_EQ(doubled.type, Type::Coin);
    EXPECT_EQ((CurrencySystem::CurrencyUsageData{Type::Coin, 3} * 0.3f).amount, 0);
}

TEST_F(CurrencyTest, ASecondRecordOfTheSameTypeIsLoggedAndTheFirstServes) {
    Currency twin;
    twin.type = Type::Coin;
    twin.amount = 999;
    system.datas.push_back(twin);
    system.Init();
    EXPECT_TRUE(log.sink->Contains("listed more than once", engine::LogLevel::Error));
    // The result points at the element inside datas, so a later push_back that reallocates the
    // vector would leave such a pointer dangling.
    EXPECT_EQ(system.GetCurrency(Type::Coin), &system.datas[0]);
}

TEST_F(CurrencyTest, TheIdIsTheTypeNameAfterAPrefix) {
    system.Init();
    EXPECT_EQ(Coin().id(), "C_Coin");
}

}  // namespace

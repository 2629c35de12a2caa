/*
 * Named commands are registered in a DebugPanel under a category, listed, and run by name. Run
 * reports an unknown name or a throwing command through its result, so the caller checks ok() and
 * reads why() and needs no try block. Names act as keys, and registration order decides the order
 * of the listings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DebugPanel.h"
#include "support/LogCapture.h"

namespace {

using engine::DebugPanel;

TEST(DebugPanelTest, CommandsAreListedByCategoryAndRunByName) {
    DebugPanel panel;
    std::vector<std::string> ran;
    panel.Add("SignOut", "CloudSave", [&] { ran.push_back("SignOut"); });
    panel.Add("TestPush", "Push", [&] { ran.push_back("TestPush"); });
    panel.Add("CoinZero", "Currency", [&] { ran.push_back("CoinZero"); });
    panel.Add("TestPush2", "Push", [&] { ran.push_back("TestPush2"); });
    // Categories come in order of first use and without repeats: Push has two commands but is
    // listed once.
    EXPECT_EQ(panel.Categories(), (std::vector<std::string>{"CloudSave", "Push", "Currency"}));
    EXPECT_EQ(panel.CommandsIn("Push"), (std::vector<std::string>{"TestPush", "TestPush2"}));
    EXPECT_TRUE(panel.CommandsIn("Ad").empty());
    ASSERT_TRUE(panel.Run("TestPush2").ok());
    ASSERT_TRUE(panel.Run("CoinZero").ok());
    EXPECT_EQ(ran, (std::vector<std::string>{"TestPush2", "CoinZero"}));
}

TEST(DebugPanelTest, AddingANameAgainReplacesTheCommandInItsPlace) {
    DebugPanel panel;
    int version = 0;
    panel.Add("A", "One", [&] { version = 1; });
    panel.Add("B", "One", [] {});
    panel.Add("A", "Two", [&] { version = 2; });
    // The second "A" takes over the first slot with its new category and action, so the size stays
    // 2 and "B" remains behind it.
    ASSERT_EQ(panel.Commands().size(), 2u);
    EXPECT_EQ(panel.Commands()[0].name, "A");
    EXPECT_EQ(panel.Commands()[0].category, "Two");
    ASSERT_TRUE(panel.Run("A").ok());
    EXPECT_EQ(version, 2);
}

TEST(DebugPanelTest, AnUnknownNameFailsNamingTheKnownCommandsOrThatThereAreNone) {
    DebugPanel panel;
    EXPECT_EQ(panel.Run("CoinZero").why(), "unknown debug command 'CoinZero': there are none");
    panel.Add("SignOut", "CloudSave", [] {});
    panel.Add("CoinZero", "Currency", [] {});
    // Lookup is case-sensitive, so this does not find CoinZero, and the message lists the known
    // names in registration order.
    auto run = panel.Run("coinzero");
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.why(), "unknown debug command 'coinzero' (known: SignOut, CoinZero)");
}

TEST(DebugPanelTest, ACommandThatThrowsFailsItsRunAndIsLogged) {
    testing_support::LogCapture log;
    DebugPanel panel;
    // The exception must not leave Run: its text ends up in why(), and an error naming the command
    // is logged.
    panel.Add("Broken", "Test", [] { throw std::runtime_error("no purse"); });
    auto run = panel.Run("Broken");
    ASSERT_FALSE(run.ok());
    EXPECT_NE(run.why().find("no purse"), std::string::npos);
    EXPECT_TRUE(log.sink->Contains("Debug command Broken failed", engine::LogLevel::Error));
}

}  // namespace

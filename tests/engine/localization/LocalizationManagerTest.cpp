/*
 * Drives the static LocalizationManager against small English and French tables written to a
 * temporary folder. The tests change the language, look terms up and then count log messages or
 * events to see how often a problem is reported. The manager's language, folder and listeners are
 * shared by the whole process, so the fixture resets them before and after a test. The captured
 * log is not cleared within a test, so its counts add up from the start of that test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/localization/LanguageTable.h"
#include "engine/localization/LocalizationManager.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalizationManager;

class LocalizationManagerTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running side by side apart, and
    // remove_all clears what an earlier run with the same id left. Reset must come before
    // SetTableFolder, because it puts the default folder back.
    LocalizationManagerTest() {
        folder = fs::temp_directory_path() / ("rider_l10n_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("English", R"({"language":"English","terms":{"Hello":"Hello","Bye":"Bye",)"
                         R"("Blank":""}})");
        Write("French", R"({"language":"French","terms":{"Hello":"Bonjour"}})");
        LocalizationManager::Reset();
        LocalizationManager::SetTableFolder(folder);
    }
    // Reset runs first so that the manager no longer points at the temporary folder, or holds a
    // test's listeners, once the folder is gone.
    ~LocalizationManagerTest() override {
        LocalizationManager::Reset();
        fs::remove_all(folder);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the manager can read it.
    void Write(const std::string& language, const std::string& text) {
        std::ofstream(folder / (language + ".json")) << text;
    }
    size_t Logged(const std::string& fragment) { return log.sink->Count(fragment); }

    fs::path folder;
    testing_support::LogCapture log;
};

TEST_F(LocalizationManagerTest, LooksTermsUpInTheEnglishTableByDefault) {
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Hello");
    EXPECT_EQ(LocalizationManager::TryGetTranslation("Bye"), "Bye");
    EXPECT_TRUE(LocalizationManager::HasTerm("Blank"));
    EXPECT_FALSE(LocalizationManager::HasTerm("Nope"));
}

TEST_F(LocalizationManagerTest, AMissingTermShowsItsOwnTextAndIsReportedOncePerLanguage) {
    EXPECT_EQ(LocalizationManager::GetTranslation("Tutorial/Nope"), "Tutorial/Nope");
    EXPECT_EQ(LocalizationManager::GetTranslation("Tutorial/Nope"), "Tutorial/Nope");
    EXPECT_EQ(LocalizationManager::GetTranslationOr("Tutorial/Nope", "fallback"), "fallback");
    // Two GetTranslation calls and one GetTranslationOr call missed the same term, yet one report
    // is made. The quotes in the fragment tie the count to messages that quote exactly this term.
    EXPECT_EQ(Logged("\"Tutorial/Nope\""), 1u);
    // An empty text counts as none.
    EXPECT_EQ(LocalizationManager::GetTranslation("Blank"), "Blank");
    EXPECT_EQ(Logged("\"Blank\""), 1u);
    // TryGetTranslation has a fallback of its caller's own and says nothing.
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("Other"));
    EXPECT_EQ(Logged("\"Other\""), 0u);

    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(LocalizationManager::GetTranslation("Tutorial/Nope"), "Tutorial/Nope");
    // The total is two: one report from the English table and one from the French. Changing the
    // language lets the same term be reported again.
    EXPECT_EQ(Logged("\"Tutorial/Nope\""), 2u);
    EXPECT_EQ(Logged("French table has no text"), 1u);
}

TEST_F(LocalizationManagerTest, ChangingTheLanguageRaisesTheEventAndLookupsFollowIt) {
    std::vector<std::string> seen;
    // The listener looks a term up while the event is being raised, so the test also shows that
    // the new language is in force before listeners run. It refers to the local list, and the
    // fixture's Reset drops it afterwards.
    LocalizationManager::OnLocalizeEvent().Add([&] {
        seen.push_back(LocalizationManager::CurrentLanguage() + ":" +
                       LocalizationManager::GetTranslation("Hello"));
    });
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Bonjour");
    LocalizationManager::SetCurrentLanguage("French");  // already current: no event
    LocalizationManager::SetCurrentLanguage("English");
    // Three calls give two entries, as the second request for French changes nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"French:Bonjour", "English:Hello"}));
}

TEST_F(LocalizationManagerTest, AMissingOrMalformedTableIsReportedOnceAndTermsShowTheirOwnText) {
    Write("German", R"({"terms":{"Hello":)");
    struct Case {
        const char* language;
        const char* why;
    };
    // German has a file that breaks off in the middle of its JSON, and Klingon has no file at all.
    // Both must behave alike apart from the reason given in the log.
    for (const Case& c : {Case{"German", "malformed"}, Case{"Klingon", "no language table"}}) {
        int events = 0;
        auto token = LocalizationManager::OnLocalizeEvent().Add([&] { ++events; });
        LocalizationManager::SetCurrentLanguage(c.language);
        EXPECT_EQ(events, 1) << c.language;  // the language changes all the same
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.language);
        EXPECT_EQ(LocalizationManager::GetTranslation("Hello"), "Hello") << c.language;
        EXPECT_FALSE(LocalizationManager::HasTerm("Hello")) << c.language;
        const std::string said = std::string("the ") + c.language + " table cannot be used";
        EXPECT_EQ(Logged(said), 1u) << c.language;
        EXPECT_EQ(Logged(c.why), 1u) << c.language;
        // The listener holds a reference to this pass's counter, so it must be removed before the
        // pass ends. The return to English would otherwise also raise the count.
        LocalizationManager::OnLocalizeEvent().Remove(token);
        LocalizationManager::SetCurrentLanguage("English");
    }
    // Coming back to a broken language does not read or report it again.
    LocalizationManager::SetCurrentLanguage("German");
    // The count is still one, although German has now been made current twice.
    EXPECT_EQ(Logged("the German table cannot be used"), 1u);
}

TEST_F(LocalizationManagerTest, ResetGoesBackToEnglishWithoutListeners) {
    LocalizationManager::SetCurrentLanguage("French");
    LocalizationManager::OnLocalizeEvent().Add([] {});
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_FALSE(LocalizationManager::OnLocalizeEvent().HasListeners());
    // The folder goes back to its default as well, not just the language and the listeners.
    EXPECT_EQ(LocalizationManager::TableFolder().filename(), "Localization");
}

TEST_F(LocalizationManagerTest, TablesComeFromTheContentRootByDefault) {
    // The fixture has already pointed the manager at the temporary folder, and this second Reset
    // undoes that.
    LocalizationManager::Reset();
    // The tests run with the content root at the source content.
    auto shipped = engine::LanguageTable::Load(std::string(RIDER_SOURCE_CONTENT) +
                                               "/Localization/English.json");
    ASSERT_TRUE(shipped) << shipped.why();
    ASSERT_TRUE(shipped->Find("Tutorial/complete"));
    // The expected text is read from the source table directly, so rewording the shipped text does
    // not break the test.
    EXPECT_EQ(LocalizationManager::GetTranslation("Tutorial/complete"),
              *shipped->Find("Tutorial/complete"));
    EXPECT_EQ(Logged("Localisation"), 0u);
}

}  // namespace

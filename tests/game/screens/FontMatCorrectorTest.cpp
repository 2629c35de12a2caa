/*
 * Checks the rich-text prefix that gives a label the current language's font and the matching
 * material. The fixture writes three small language tables to a temporary folder and points the
 * static localisation manager at it. Tests then switch language and compare the prefix for labels
 * with different fonts and materials. One test lays a prefixed text out, and the last reads the
 * shipped table instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/screens/FontMatCorrector.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalizationManager;

class FontMatCorrectorTest : public testing_support::EngineTest {
  protected:
    FontMatCorrectorTest() {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("rider_fontmat_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("English", R"({"terms":{"Language/TMPFont":"A","Hi":"Hello"}})");
        Write("Japanese", R"({"terms":{"Language/TMPFont":"B","Hi":"Konnichiwa"}})");
        // Has no Language/TMPFont term on purpose, for the case of a language that names no font.
        Write("Thai", R"({"terms":{"Hi":"Sawasdee"}})");
        LocalizationManager::Reset();
        LocalizationManager::SetTableFolder(folder);
    }
    ~FontMatCorrectorTest() override {
        // The manager is static and outlives the fixture, so it is reset before the tables it
        // reads are deleted.
        LocalizationManager::Reset();
        fs::remove_all(folder);
    }
    void Write(const std::string& language, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the manager can read it.
        std::ofstream(folder / (language + ".json")) << text;
    }
    // Makes a label on an object without a parent. The caller gets a reference and does not own
    // the label.
    engine::Text& Label(const char* font, const char* material) {
        auto* label =
            engine::RectTransform::CreateUIObject("L", nullptr)->AddComponent<engine::Text>();
        label->m_fontAsset = font;
        label->m_sharedMaterial = material;
        return *label;
    }
    fs::path folder;
};

TEST_F(FontMatCorrectorTest, NamesTheLanguagesFontAndTheLabelsMaterialInThatFont) {
    struct Case {
        const char* language;
        const char* font;
        const char* material;
        const char* prefix;
    };
    // In the first row the language's font B replaces A, and the same replacement inside A_Outline
    // gives B_Outline.
    const Case cases[] = {
        {"Japanese", "A", "A_Outline", R"(<font="B" material="B_Outline">)"},
        {"English", "A", "A_Outline", R"(<font="A" material="A_Outline">)"},
        // Every occurrence of the label's font name is replaced.
        {"Japanese", "A", "A_Shadow_A", R"(<font="B" material="B_Shadow_B">)"},
        // A material that does not name the font stays as it is.
        {"Japanese", "A", "Plain", R"(<font="B" material="Plain">)"},
        // A language that names no font keeps the label's own.
        {"Thai", "A", "A_Outline", R"(<font="A" material="A_Outline">)"},
    };
    for (const auto& c : cases) {
        LocalizationManager::SetCurrentLanguage(c.language);
        EXPECT_EQ(Game::FontMatCorrector::GetPrefix(Label(c.font, c.material)), c.prefix)
            << c.language << " " << c.material;
    }
    // Only the Thai row lacks the term, so one message is expected for the whole loop.
    EXPECT_EQ(log.sink->Count("Thai table has no text for the term \"Language/TMPFont\""), 1u);
}

TEST_F(FontMatCorrectorTest, APrefixIsComputedAnewAfterALanguageChange) {
    const auto& label = Label("A", "A_Outline");
    const std::string before = Game::FontMatCorrector::GetPrefix(label);
    LocalizationManager::SetCurrentLanguage("Japanese");
    // The same label gives a new result although nothing on it changed, so a prefix must not be
    // kept across a language change.
    EXPECT_NE(Game::FontMatCorrector::GetPrefix(label), before);
    EXPECT_EQ(Game::FontMatCorrector::GetPrefix(label), R"(<font="B" material="B_Outline">)");
}

TEST_F(FontMatCorrectorTest, APrefixedTranslationShowsOnlyTheTranslationOnARichTextLabel) {
    LocalizationManager::SetCurrentLanguage("Japanese");
    auto* go = engine::RectTransform::CreateUIObject("L", nullptr);
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->m_fontAsset = "A";
    label->m_sharedMaterial = "A_Outline";
    // The prefix goes in front so that its tags apply to the whole translation.
    label->SetText(Game::FontMatCorrector::GetPrefix(*label) +
                   LocalizationManager::GetTranslation("Hi"));
    const auto& info = label->textInfo();
    std::u32string shown;
    // The tags take effect without becoming characters, so joining the laid-out characters gives
    // the bare translation.
    for (const auto& c : info.characterInfo) shown += c.character;
    EXPECT_EQ(shown, U"Konnichiwa");
    // A single entry means that the whole text uses one font and material pair.
    ASSERT_EQ(info.fontInfo.size(), 1u);
    EXPECT_EQ(info.fontInfo[0].fontName, "B");
    EXPECT_EQ(info.fontInfo[0].materialName, "B_Outline");
}

TEST_F(FontMatCorrectorTest, TheShippedEnglishTableNamesTheDefaultLabelFont) {
    // Drops the fixture's folder, so the tables come from the default place.
    LocalizationManager::Reset();
    auto* label = engine::RectTransform::CreateUIObject("L", nullptr)->AddComponent<engine::Text>();
    EXPECT_EQ(Game::FontMatCorrector::GetPrefix(*label),
              R"(<font="DejaVuSans" material="DejaVuSans Material">)");
    EXPECT_EQ(log.sink->Count("Localisation"), 0u);
}

}  // namespace

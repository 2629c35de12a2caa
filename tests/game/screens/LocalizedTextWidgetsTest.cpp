/*
 * Checks how text widgets follow the current language. Each test puts a localising component on a
 * plain label, switches LocalizationManager to French and reads the label's text again. The switch
 * itself must refresh the text, as no test asks a widget to update after it. The language is
 * shared through LocalizationManager, so it has to be switched after the English checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "game/screens/AutoFontMatCorrector.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/screens/LocalizeStringCombine.h"

namespace {

using engine::LocalizationManager;
using widget_test::WidgetTest;

class LocalizedTextWidgetsTest : public WidgetTest {
  protected:
    // The font and material names set here are the ones the tests expect in the English font tag.
    engine::GameObject* LabelObject() {
        auto* go = Rect("Label", 0, 0, 200, 50);
        auto* text = go->AddComponent<engine::Text>();
        text->m_fontAsset = "A";
        text->m_sharedMaterial = "A_Outline";
        return go;
    }
};

TEST_F(LocalizedTextWidgetsTest, SetTextShowsTheStringInEveryLanguageAndAddsTheParameterSet) {
    auto* go = LabelObject();
    auto* label = go->AddComponent<engine::Localize>();
    label->SetTerm("Yes");
    // Checked first, so that the component found after SetText must have been added by that call.
    ASSERT_EQ(go->GetComponent<engine::LocalizationParamsManager>(), nullptr);
    Game::LocalizeExtensions::SetText(label, "x");
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "x");
    EXPECT_EQ(label->Term(), "Param");
    ASSERT_NE(go->GetComponent<engine::LocalizationParamsManager>(), nullptr);
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "x");
    Game::LocalizeExtensions::SetText(label, "<sprite=0> 250");
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "<sprite=0> 250");
    // A null label must be tolerated: the test passes if this call returns.
    Game::LocalizeExtensions::SetText(nullptr, "ignored");
}

TEST_F(LocalizedTextWidgetsTest, ACombinedLabelJoinsTranslationsAfterTheFontPrefix) {
    auto* go = LabelObject();
    auto* combine = go->AddComponent<Game::LocalizeStringCombine>();
    combine->terms = {"Yes", " / ", "Tab", "Menu/None"};
    // Forgets the language last composed for, so that Set cannot take the text as up to date.
    combine->lastLanguage.clear();
    combine->Set();
    auto* text = go->GetComponent<engine::Text>();
    // Entries are joined with nothing between them, so " / " is an entry of its own, and
    // "Menu/None" comes out as written. The font tag is left open.
    EXPECT_EQ(text->text(), R"(<font="A" material="A_Outline">Yes / TabMenu/None)");
    // Composed for English already: nothing changes.
    text->SetText("touched");
    combine->Set();
    EXPECT_EQ(text->text(), "touched");
    // French: "Tab" has an empty text there, so the entry itself stands.
    LocalizationManager::SetCurrentLanguage("French");
    // The language change recomposed the label, replacing "touched" without a call to Set.
    EXPECT_EQ(text->text(), R"(<font="B" material="B_Outline">Oui / TabMenu/None)");
    combine->needFontMatPrefix = false;
    EXPECT_EQ(Game::LocalizeStringCombine::Combine(*text, combine->terms, false, ""),
              "Oui / TabMenu/None");
}

TEST_F(LocalizedTextWidgetsTest, ADestroyedCombinedLabelIsNotCalledOnALanguageChange) {
    auto* go = LabelObject();
    go->AddComponent<Game::LocalizeStringCombine>()->terms = {"Yes"};
    auto* kept = LabelObject();
    kept->AddComponent<Game::LocalizeStringCombine>()->terms = {"Yes"};
    // Destroyed before the switch, so a callback left registered would reach a dead component. The
    // second label shows that the others are still told.
    engine::EngineObject::DestroyImmediate(go);
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(kept->GetComponent<engine::Text>()->text(), R"(<font="B" material="B_Outline">Oui)");
}

TEST_F(LocalizedTextWidgetsTest, AnAutoCorrectedLabelIsWrappedInTheFontOfEachLanguage) {
    auto* go = LabelObject();
    // Kept inactive until the term and the corrector are both in place, so activation finds them
    // ready.
    go->SetActive(false);
    auto* label = go->AddComponent<engine::Localize>();
    label->mTerm = "Yes";
    go->AddComponent<Game::AutoFontMatCorrector>();
    go->SetActive(true);
    auto* text = go->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), R"(<font="A" material="A_Outline">Yes</font>)");
    LocalizationManager::SetCurrentLanguage("French");
    // The new tag replaces the old one rather than nesting around it.
    EXPECT_EQ(text->text(), R"(<font="B" material="B_Outline">Oui</font>)");
}

}  // namespace

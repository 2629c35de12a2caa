/*
 * Checks how a Localize component fills the Text beside it: it looks up its term, puts in
 * parameters, adds prefix and suffix, and does so again when the language changes. The labels are
 * built on a scene of the test engine, with tables in a temporary folder. Other cases cover
 * disabled and destroyed labels, whose link to the static language event must not outlive them,
 * and a WeakListener guarding a destroyed component.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/WeakListener.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalizationManager;
using engine::Localize;

class LocalizeTest : public testing_support::EngineTest {
  protected:
    // The tables and their folder are in place before a test makes its first label, because
    // setting a term already looks it up.
    LocalizeTest() {
        folder = fs::temp_directory_path() / ("rider_localize_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("English", R"({"terms":{"Hi":"Hello {[who]}","Param":"{[Param]}"}})");
        Write("French", R"({"terms":{"Hi":"Salut {[who]}","Param":"{[Param]}"}})");
        LocalizationManager::Reset();
        LocalizationManager::SetTableFolder(folder);
        E().CreateScene("Labels");
    }
    ~LocalizeTest() override {
        LocalizationManager::Reset();
        fs::remove_all(folder);
    }
    void Write(const std::string& language, const std::string& text) {
        std::ofstream(folder / (language + ".json")) << text;
    }
    // A label object with a text label and a localised label on it.
    Localize* Label(const std::string& term) {
        auto* go = engine::RectTransform::CreateUIObject("Label", nullptr);
        go->AddComponent<engine::Text>();
        auto* l = go->AddComponent<Localize>();
        l->SetTerm(term);
        return l;
    }
    static std::string Shown(Localize* l) { return l->target()->text(); }
    fs::path folder;
};

TEST_F(LocalizeTest, ShowsPrefixTranslationWithParametersAndSuffixAndFollowsTheLanguage) {
    auto* l = Label("Hi");
    auto* params = l->gameObject()->AddComponent<engine::LocalizationParamsManager>();
    params->SetParameterValue("who", "Ann");
    l->SetTermPrefix("<b>");
    l->SetTermSuffix("</b>");
    // The explicit call applies the parameter, prefix and suffix that were set after the term. The
    // later change to French needs no such call, since the language event brings it about.
    l->OnLocalize();
    EXPECT_EQ(Shown(l), "<b>Hello Ann</b>");
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(Shown(l), "<b>Salut Ann</b>");
    EXPECT_EQ(l->lastLanguage(), "French");
}

TEST_F(LocalizeTest, AnUnknownTermShowsItselfAndIsLoggedOnce) {
    auto* a = Label("Menu/Nowhere");
    auto* b = Label("Menu/Nowhere");
    a->OnLocalize();
    EXPECT_EQ(Shown(a), "Menu/Nowhere");
    EXPECT_EQ(Shown(b), "Menu/Nowhere");
    // The two labels and the repeated OnLocalize all miss the same term, and the log holds one
    // message for them.
    EXPECT_EQ(log.sink->Count("Menu/Nowhere"), 1u);
}

TEST_F(LocalizeTest, APrefixSetByAListenerOfTheLocalizeEventShowsInTheSamePass) {
    auto* l = Label("Hi");
    int events = 0;
    // The listener changes the label that is being localised. The new prefix must reach the text
    // of this pass without starting another, which is why the event count has to stay at one.
    l->onLocalize.AddListener([&] {
        ++events;
        l->SetTermPrefix("[" + LocalizationManager::CurrentLanguage() + "]");
    });
    LocalizationManager::SetCurrentLanguage("French");
    // The label has no parameters component, so the placeholder stays in the text as written.
    EXPECT_EQ(Shown(l), "[French]Salut {[who]}");
    EXPECT_EQ(events, 1);
}

TEST_F(LocalizeTest, ADisabledLabelCatchesUpWhenItIsEnabledAgain) {
    auto* l = Label("Hi");
    l->SetEnabled(false);
    LocalizationManager::SetCurrentLanguage("French");
    // The old English text stays while the label is disabled, and enabling it fetches the current
    // language without a new event.
    EXPECT_EQ(Shown(l), "Hello {[who]}");
    l->SetEnabled(true);
    EXPECT_EQ(Shown(l), "Salut {[who]}");
}

TEST_F(LocalizeTest, ADestroyedLabelIsNeverCalledByTheLanguageEvent) {
    auto* gone = Label("Hi");
    auto* kept = Label("Hi");
    // Destroying the object must also end its subscription, or the next language change would call
    // into a dead component. The second label shows that the remaining listeners are still
    // reached.
    engine::EngineObject::DestroyImmediate(gone->gameObject());
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(Shown(kept), "Salut {[who]}");
}

TEST_F(LocalizeTest, AWeakListenerDoesNothingOnceItsComponentIsDestroyed) {
    auto* go = engine::RectTransform::CreateUIObject("Screen", nullptr);
    auto* text = go->AddComponent<engine::Text>();
    int calls = 0;
    auto listener = engine::WeakListener<engine::Text>(
        text, std::function<void(engine::Text&)>([&](engine::Text&) { ++calls; }));
    listener();
    engine::EngineObject::DestroyImmediate(go);
    // The listener object outlives its Text, and calling it now must neither crash nor run the
    // function, so the count stays at one.
    listener();
    EXPECT_EQ(calls, 1);
}

}  // namespace

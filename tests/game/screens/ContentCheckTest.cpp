/*
 * Compares the shipped UI content with the names the code relies on: pages, event handlers,
 * localisation terms and pictures. Each checker returns a list of readable complaints, so a good
 * result is an empty list and a failure prints exactly what is missing. The first fixture loads
 * the real files; the one derived from it builds small page descriptions as JSON text, to show
 * that the checkers report faults in the expected words and order. View system statics and cached
 * resources are shared by the whole process, so they are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/DataAsset.h"
#include "engine/localization/LanguageTable.h"
#include "engine/localization/LocalizationManager.h"
#include "game/GameScene.h"
#include "game/GameTerms.h"
#include "game/PageNames.h"
#include "game/currency/Currency.h"
#include "game/screens/ScreenPictures.h"
#include "game/screens/UI_MessageBox.h"
#include "game/screens/ViewContent.h"
#include "game/screens/ViewContentCheck.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongDisplayTables.h"
#include "game/songs/SongSaveDataManager.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

using Game::ViewContentCheck;
using Strings = std::vector<std::string>;

// The shipped pages, checked against the names the code uses. Each check lists what is missing,
// so a failure names the page, handler or term.
class ContentCheckTest : public game_test::GameTest {
  protected:
    // Clearing on both sides means that a test neither sees templates loaded earlier nor leaves
    // its own behind. This matters most for the made-up content, which uses short template ids of
    // its own.
    ContentCheckTest() {
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
    }
    ~ContentCheckTest() override {
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
    }

    // ASSERT macros cannot be used in a function that returns a value, so a failed load is
    // recorded here and returned as null. Callers assert on the pointer before using it.
    std::shared_ptr<ViewSystem::ViewSystemSaveData> LoadShipped() {
        auto data = Game::ViewContent::Load(engine::TypeRegistry::Global());
        EXPECT_NE(data, nullptr);
        return data;
    }
    static engine::LanguageTable English() {
        const auto file = engine::LocalizationManager::TableFolder() / "English.json";
        auto table = engine::LanguageTable::Load(file);
        EXPECT_TRUE(table) << file << ": " << table.why();
        // A table that cannot be read is reported above and replaced by an empty one. The term
        // checks then list every term as missing instead of crashing.
        return table ? std::move(table).value() : engine::LanguageTable{};
    }
    // The terms the code builds from the shipped packs, the difficulties and the coin.
    static Strings SongTermsOfTheShippedLibrary() {
        Strings terms;
        for (const auto& pack : Game::GameSceneSettings{}.packs) {
            terms.push_back(Game::RuntimePackData::NameTerm(pack));
            terms.push_back(Game::RuntimePackData::KeyWardTerm(pack));
        }
        for (auto type : {Game::SongPackType::A, Game::SongPackType::B, Game::SongPackType::C})
            terms.push_back(Game::SongSaveDataManager::GetSongTypeTerm(type));
        terms.push_back(Game::Currency::DisplayNameTerm(Game::Currency::Type::Coin));
        return terms;
    }
    Strings Lines(engine::LogLevel level) const { return log.sink->Messages(level); }
};

TEST_F(ContentCheckTest, TheShippedViewDataReadsWithoutAnErrorOrWarningLine) {
    auto data = LoadShipped();
    ASSERT_NE(data, nullptr);
    // The log is compared as a list of messages, so a failure prints the offending lines. Loading
    // can succeed and still log a problem, which the null check alone would not catch.
    EXPECT_EQ(Lines(engine::LogLevel::Error), Strings{});
    EXPECT_EQ(Lines(engine::LogLevel::Warning), Strings{});
}

TEST_F(ContentCheckTest, EveryPageAndOverlayTheCodeNamesIsInTheViewDataWithItsKind) {
    auto data = LoadShipped();
    ASSERT_NE(data, nullptr);
    // Full pages and overlays are passed apart because the kind is checked too: a name found with
    // the other kind also counts as missing.
    EXPECT_EQ(ViewContentCheck::MissingPages(*data, Game::PageNames::kFullPages,
                                             Game::PageNames::kOverlays),
              Strings{});
}

TEST_F(ContentCheckTest, EveryHandlerTheViewDataBindsIsAMarkedHandlerAtAnObjectThatHasTheEvent) {
    auto data = LoadShipped();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ViewContentCheck::BrokenBindings(*data), Strings{});
}

TEST_F(ContentCheckTest, EveryTermTheViewDataAndTheCodeNameHasAnEnglishText) {
    auto data = LoadShipped();
    ASSERT_NE(data, nullptr);
    // The message box's button template is named by the code, so its terms are collected only if
    // it is passed in here.
    const char* const pooled[] = {Game::UI_MessageBox::kButtonTemplate};
    const Strings viewTerms = ViewContentCheck::TermsOf(*data, pooled);
    const auto english = English();
    // The three sources of terms are checked one by one, and the text after each tells which of
    // them a missing term came from.
    EXPECT_EQ(ViewContentCheck::MissingTerms(viewTerms, english), Strings{}) << "view data";
    const Strings codeTerms(Game::GameTerms::kAll.begin(), Game::GameTerms::kAll.end());
    EXPECT_EQ(ViewContentCheck::MissingTerms(codeTerms, english), Strings{}) << "code";
    EXPECT_EQ(ViewContentCheck::MissingTerms(SongTermsOfTheShippedLibrary(), english), Strings{})
        << "song library";
}

// The checks themselves, on content made to fail them.
TEST_F(ContentCheckTest, EveryPictureTheDifficultyTablesNameIsInTheContent) {
    Game::SongContent::Reset();  // the shipped content
    const auto text = Game::SongContent::FetchText(Game::SongDisplayTables::kDefaultFile, true);
    ASSERT_TRUE(text.has_value());
    // The ids are read out of the table's text. The samples looked up next guard against a parser
    // that finds nothing, since an empty list would pass the picture check without testing it.
    const Strings ids = Game::SongDisplayTables::SpriteIds(*text);
    // The tapes, the tape rolls and the backgrounds are named.
    for (const char* id : {"UI/tape_a", "UI/Difficulty/tape_roll_C", "UI/Difficulty/bg_Last"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(Game::ScreenPictures::MissingPictures(ids), Strings{});
}

TEST_F(ContentCheckTest, APictureTheContentLacksIsNamed) {
    Game::SongContent::Reset();
    // Ids with no file, or with a path the resolver refuses, are missing; the others are not.
    const Strings ids = {"UI/Difficulty/bg_A", "UI/Difficulty/bg_D", "UI/dot", "../UI/dot",
                         "UI/Difficulty"};
    // The two existing pictures, bg_A and dot, drop out and the rest keep their order. "../UI/dot"
    // is refused for its path although it leads towards a picture that exists, and "UI/Difficulty"
    // is a folder in the ids, not a picture.
    EXPECT_EQ(Game::ScreenPictures::MissingPictures(ids),
              (Strings{"UI/Difficulty/bg_D", "../UI/dot", "UI/Difficulty"}));
}

// Builds view data from text in layers: Binding makes one event entry, Page puts extra fields into
// a page's single item, and ViewData wraps the pages. The pieces are joined without escaping, so
// names must not contain quotes or backslashes.
class ContentCheckOfBrokenContent : public ContentCheckTest {
  protected:
    // The templates are the same for each test, so a test varies just the pages. As with the
    // shipped data, a failure is recorded here and null is returned.
    std::shared_ptr<ViewSystem::ViewSystemSaveData> Load(const std::string& viewData) {
        auto data =
            Game::ViewContent::LoadTexts(kTemplates, viewData, engine::TypeRegistry::Global());
        EXPECT_NE(data, nullptr);
        return data;
    }
    // Kind 0 makes a full page and 1 an overlay. The page and its item share the name, and the
    // item shows the Box template. The extra text lands inside the item's object after its last
    // field, so it must begin with a comma or be empty.
    static std::string Page(const std::string& name, int kind, const std::string& more = "") {
        return R"({"data": {"viewPage": {"name": ")" + name + R"(", "viewPageType": )" +
               std::to_string(kind) + R"(, "viewPageItems": [{"name": ")" + name +
               R"(", "viewElementObject": "Views/Page/Box")" + more + "}]}}}";
    }
    // Takes the pages already joined by commas, as they go straight into a JSON array.
    static std::string ViewData(const std::string& pages) {
        return R"({"globalSetting": {"ViewControllerObjectPath": "ViewController", "UIRoot": )"
               R"("Views/UIRoot"}, "viewPagesNodeSaveDatas": [)" +
               pages + "]}";
    }
    // The event is fixed to m_OnClick; script, method, path and component are left open so that
    // each can be made wrong on its own.
    static std::string Binding(const std::string& script, const std::string& method,
                               const std::string& path, const std::string& component) {
        return R"({"targetComponentType": ")" + component +
               R"(", "targetPropertyName": "m_OnClick", "scriptName": ")" + script +
               R"(", "methodName": ")" + method + R"(", "targetTransformPath": ")" + path + "\"}";
    }

    // A root canvas and one box: a labelled close button, and a localised title.
    const std::string kTemplates = R"({"templates": [
      {"id": "Views/UIRoot", "template": {"name": "UIRoot", "components": [
        {"type": "Engine.RectTransform"}, {"type": "Engine.Canvas"}]}},
      {"id": "Views/Page/Box", "template": {"name": "Box", "components": [
        {"type": "Engine.RectTransform"}, {"type": "ViewSystem.ViewElement"}], "children": [
        {"name": "Title", "components": [{"type": "Engine.RectTransform"},
          {"type": "Engine.UI.Text"},
          {"type": "Engine.Localization.Localize", "fields": {"mTerm": "Title/Box"}}]},
        {"name": "Close", "components": [{"type": "Engine.RectTransform"},
          {"type": "Engine.UI.Image"}, {"type": "Engine.UI.Button"}]}]}},
      {"id": "Views/Pooled", "template": {"name": "Pooled", "components": [
        {"type": "Engine.RectTransform"}, {"type": "ViewSystem.ViewElement"}], "children": [
        {"name": "Label", "components": [{"type": "Engine.RectTransform"},
          {"type": "Engine.UI.Text"},
          {"type": "Engine.Localization.Localize", "fields": {"mTerm": "Pooled/Label"}}]}]}}
    ]})";
};

TEST_F(ContentCheckOfBrokenContent, APageMissingOrOfTheOtherKindIsNamed) {
    auto data = Load(ViewData(Page("Full", 0) + "," + Page("Over", 1)));
    ASSERT_NE(data, nullptr);
    const char* const full[] = {"Full", "Over", "Gone"};
    const char* const overlays[] = {"Over", "Full"};
    // Each list holds a page of the wrong kind, and the full list also a name that does not exist.
    // Names with the right kind are left out, and the complaints follow the order of the lists,
    // full pages first.
    EXPECT_EQ(ViewContentCheck::MissingPages(*data, full, overlays),
              (Strings{"Over (an overlay page, not a full page)", "Gone",
                       "Full (a full page, not an overlay page)"}));
}

TEST_F(ContentCheckOfBrokenContent, EachBindingThatCannotBeMadeIsNamedWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::string binding;
        const char* expected;  // "" when the binding can be made
    };
    // The first case is the valid one and shows that method names match whatever their letter
    // case. Each of the others spoils one part: class, method, path or component. A method that
    // exists but is not marked as a handler is reported in the same words as one that does not
    // exist.
    const Case cases[] = {
        {"a marked handler, its name in other letter cases",
         Binding("UIManager", "onsettingbackclick", "Close", "Engine.UI.Button"), ""},
        {"an unknown class",
         Binding("NoSuchManager", "OnSettingBackClick", "Close", "Engine.UI.Button"),
         "handler NoSuchManager.OnSettingBackClick bound on page \"P\", item \"P\", at \"Close\": "
         "no class \"NoSuchManager\" is registered"},
        {"an unknown method", Binding("UIManager", "OnNoSuchClick", "Close", "Engine.UI.Button"),
         "handler UIManager.OnNoSuchClick bound on page \"P\", item \"P\", at \"Close\": UIManager "
         "has no handler \"OnNoSuchClick\" taking the clicked component"},
        {"a method that is no handler",
         Binding("UIManager", "OnEnterLobby", "Close", "Engine.UI.Button"),
         "handler UIManager.OnEnterLobby bound on page \"P\", item \"P\", at \"Close\": UIManager "
         "has no handler \"OnEnterLobby\" taking the clicked component"},
        {"no object at the path",
         Binding("UIManager", "OnSettingBackClick", "Shut", "Engine.UI.Button"),
         "handler UIManager.OnSettingBackClick bound on page \"P\", item \"P\", at \"Shut\": the "
         "template has no object \"Shut\""},
        {"no such component there",
         Binding("UIManager", "OnSettingBackClick", "Title", "Engine.UI.Button"),
         "handler UIManager.OnSettingBackClick bound on page \"P\", item \"P\", at \"Title\": the "
         "object has no \"Engine.UI.Button\" to bind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every turn loads the same template ids again, so the resources of the turn before are
        // dropped first.
        engine::Resources::Clear();
        // The page is an overlay named P with one bound event, which is why the expected texts
        // name P both as page and as item.
        auto data = Load(ViewData(Page("P", 1, R"(, "eventDatas": [)" + c.binding + "]")));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(ViewContentCheck::BrokenBindings(*data),
                  *c.expected ? Strings{c.expected} : Strings{});
    }
}

TEST_F(ContentCheckOfBrokenContent,
       TermsComeFromLabelsOverridesAndPooledTemplatesAndMissingOnesAreNamed) {
    // Replaces the term of the box's Title on the page that carries it; other pages with the same
    // template keep "Title/Box".
    const std::string overrideTerm =
        R"(, "overrideDatas": [{"targetTransformPath": "Title", "targetComponentType": )"
        R"("Engine.Localization.Localize", "targetPropertyName": "mTerm", "Value": )"
        R"({"s_Type": 5, "StringValue": "Title/Other"}}])";
    // Page A carries the override, page B uses the template as it is.
    auto data = Load(ViewData(Page("A", 1, overrideTerm) + "," + Page("B", 1)));
    ASSERT_NE(data, nullptr);
    const char* const pooled[] = {"Views/Pooled", "Views/NotThere"};
    const Strings terms = ViewContentCheck::TermsOf(*data, pooled);
    // "Title/Box" belongs to the template behind both pages but is listed once. The override adds
    // its own term, the pooled template comes last, and the pooled id without a template adds
    // nothing.
    EXPECT_EQ(terms, (Strings{"Title/Box", "Title/Other", "Pooled/Label"}));

    engine::LanguageTable table;
    table.Set("Title/Box", "Box");
    table.Set("Title/Other", "");
    // A term set to an empty text counts as missing, just like one the table does not have:
    // "Title/Other" is the first kind, "Pooled/Label" the second.
    EXPECT_EQ(ViewContentCheck::MissingTerms(terms, table),
              (Strings{"Title/Other", "Pooled/Label"}));
}

}  // namespace

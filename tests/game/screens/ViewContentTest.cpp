/*
 * Loads the pages the game ships and checks them against a table of pages it opens, then feeds the
 * loader broken texts and checks what it logs. The type registry has to be filled before a load.
 * The view system's statics and the resource store outlive a single test, so the fixture clears
 * both before and after each one. Load needs only the registry, while LoadTexts takes both texts
 * as arguments, which lets a test spoil one and keep the other good. Failure is seen as a null
 * result and as error lines in the log sink.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/DataAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/screens/ViewContent.h"
#include "game/songs/SongContent.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

using ViewSystem::ViewPage;

class ViewContentTest : public game_test::GameTest {
  protected:
    // The tests hand this same global registry to the loader, which refuses a template whose
    // component type it cannot find, so registration has to happen before the test body runs.
    ViewContentTest() {
        ViewSystem::RegisterViewSystemTypes(engine::TypeRegistry::Global());
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
    }
    // Clears again on the way out, so templates and statics filled by this test do not reach the
    // next one in the process.
    ~ViewContentTest() override {
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
    }
    // Indexes the saved pages by name. The map shares ownership of the pages, so they stay valid
    // beside the save data. If two entries had the same name, the later one would win without a
    // message.
    std::map<std::string, std::shared_ptr<ViewPage>> Pages(
        const ViewSystem::ViewSystemSaveData& data) {
        std::map<std::string, std::shared_ptr<ViewPage>> pages;
        for (const auto& p : data.GetViewPageSaveDatas()) pages[p.viewPage->name] = p.viewPage;
        return pages;
    }
    std::vector<std::string> Warnings() const {
        return log.sink->Messages(engine::LogLevel::Warning);
    }
};

// Every page the run, the song library, the tutorial and the coordinator's handlers open or
// leave, with its kind.
const std::pair<const char*, ViewPage::ViewPageType> kPagesTheGameOpens[] = {
    {"SolidBG_FullPage", ViewPage::ViewPageType::FullPage},
    {"Play", ViewPage::ViewPageType::FullPage},
    {"Result", ViewPage::ViewPageType::FullPage},
    {"Store", ViewPage::ViewPageType::FullPage},
    {"Skin", ViewPage::ViewPageType::FullPage},
    {"SongList_Full", ViewPage::ViewPageType::FullPage},
    {"Battle", ViewPage::ViewPageType::FullPage},
    {"Workshop", ViewPage::ViewPageType::FullPage},
    {"Continue", ViewPage::ViewPageType::Overlay},
    {"LazyLoading", ViewPage::ViewPageType::Overlay},
    {"Loading", ViewPage::ViewPageType::Overlay},
    {"MessageBox", ViewPage::ViewPageType::Overlay},
    {"MessageBubble", ViewPage::ViewPageType::Overlay},
    {"Tutorial_ForceTouch", ViewPage::ViewPageType::Overlay},
    {"Tutorial_NoteTap", ViewPage::ViewPageType::Overlay},
    {"Tutorial_NoteHit", ViewPage::ViewPageType::Overlay},
    {"Tutorial_NotePath", ViewPage::ViewPageType::Overlay},
    {"Tutorial_Skin", ViewPage::ViewPageType::Overlay},
    {"SettingWindow", ViewPage::ViewPageType::Overlay},
    {"PackList", ViewPage::ViewPageType::Overlay},
    {"Credit", ViewPage::ViewPageType::Overlay},
    {"Share", ViewPage::ViewPageType::Overlay},
    {"SongList_Overlay", ViewPage::ViewPageType::Overlay},
    {"SelectMusicSource", ViewPage::ViewPageType::Overlay},
    {"LuckyDrawInfo", ViewPage::ViewPageType::Overlay},
    {"GetReward", ViewPage::ViewPageType::Overlay},
    {"NavigationBar", ViewPage::ViewPageType::Overlay},
    {"UserLevelUp", ViewPage::ViewPageType::Overlay},
};

TEST_F(ViewContentTest, ShippedPagesReadWithoutAWarningAndHoldEveryPageTheGameOpens) {
    auto data = Game::ViewContent::Load(engine::TypeRegistry::Global());
    ASSERT_NE(data, nullptr);
    // Compared with an empty list and not by count, so a failure prints the text of each
    // unexpected warning.
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
    ASSERT_NE(data->globalSetting->UIRoot.Get(), nullptr);
    EXPECT_NE(data->globalSetting->UIRoot->GetComponentInChildren<engine::Canvas>(true), nullptr);
    const auto pages = Pages(*data);
    // The check runs one way: each row must exist in the content, but extra pages in the content
    // pass. A page the game newly opens is covered only once it has a row in the table.
    for (const auto& [name, kind] : kPagesTheGameOpens) {
        SCOPED_TRACE(name);
        auto it = pages.find(name);
        // Stops the test at the first missing page, because the lines below dereference the
        // iterator.
        ASSERT_NE(it, pages.end());
        EXPECT_EQ(it->second->viewPageType, kind);
        ASSERT_FALSE(it->second->viewPageItems.empty());
        for (const auto& item : it->second->viewPageItems) {
            // An item is useful only if its reference resolves to a loaded template and that
            // template carries a ViewElement, so both are checked, the null case first.
            auto* templ = item->viewElementObject.Get();
            ASSERT_NE(templ, nullptr);
            EXPECT_NE(templ->GetComponent<ViewSystem::ViewElement>(), nullptr);
        }
    }
}

TEST_F(ViewContentTest, OverlaysSortAboveTheFullPagesAndTheLoadingOnesAboveTheBoxes) {
    auto data = Game::ViewContent::Load(engine::TypeRegistry::Global());
    ASSERT_NE(data, nullptr);
    // Not const, because the lookups below use operator[]. That operator would insert a null page
    // for a missing name and the comparison would then dereference it, so use only names that the
    // table above already requires.
    auto pages = Pages(*data);
    EXPECT_GT(pages["Continue"]->canvasSortOrder, pages["Play"]->canvasSortOrder);
    EXPECT_GT(pages["MessageBox"]->canvasSortOrder, pages["Tutorial_NoteTap"]->canvasSortOrder);
    EXPECT_GT(pages["LazyLoading"]->canvasSortOrder, pages["MessageBubble"]->canvasSortOrder);
}

TEST_F(ViewContentTest, UnusableContentIsLoggedOnceWithTheFrameworksPrefixAndGivesNoPages) {
    // The shipped texts serve as the good half of each case. With one text spoiled at a time, the
    // logged name can be tied to the text that caused the failure.
    const std::string goodTemplates =
        *Game::SongContent::FetchText(Game::ViewContent::kTemplatesFile, true);
    const std::string goodData =
        *Game::SongContent::FetchText(Game::ViewContent::kViewDataFile, true);
    // Valid JSON whose root component is a known type. The unknown type sits on a child object, so
    // the case also shows that the loader checks types below the root of a template.
    const std::string unknownType =
        R"({"templates": [{"id": "Views/UIRoot", "template": {"name": "R", "components": [)"
        R"({"type": "Engine.RectTransform"}], "children": [{"name": "C", "components": [)"
        R"({"type": "Game.NoSuchScreen"}]}]}}]})";
    struct Case {
        const char* what;
        std::string templates;
        std::string viewData;
        // Text that exactly one error line must contain: the file at fault, or for the unknown
        // type its name in quotes.
        const char* named;
    };
    const Case cases[] = {
        {"templates not JSON", "{\"templates\": [", goodData, "Views/ElementTemplates.json"},
        {"templates without their list", "{\"template\": []}", goodData,
         "Views/ElementTemplates.json"},
        {"a template naming an unknown type", unknownType, goodData, "\"Game.NoSuchScreen\""},
        {"view data not JSON", goodTemplates, "{\"globalSetting\": ", "Views/ViewData.json"},
        {"view data without the UI root", goodTemplates, "{\"viewPagesNodeSaveDatas\": []}",
         "Views/ViewData.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.sink->Clear();
        // Without this, templates stored by an earlier case could still be found by a later one
        // that is meant to fail.
        engine::Resources::Clear();
        EXPECT_EQ(
            Game::ViewContent::LoadTexts(c.templates, c.viewData, engine::TypeRegistry::Global()),
            nullptr);
        // Every error line carries the framework's prefix; the game says once that it runs
        // without its pages.
        EXPECT_GE(log.sink->Count("[View System]", engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.sink->Count("[View System]", engine::LogLevel::Error),
                  log.sink->Count("", engine::LogLevel::Error));
        // The total number of error lines is left open, but the summary line and the line naming
        // the culprit must each appear exactly once. For the unknown type, that means one line
        // with the quoted type name, however many components the text holds.
        EXPECT_EQ(log.sink->Count("runs without its pages", engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.sink->Count(c.named, engine::LogLevel::Error), 1u);
    }
}

}  // namespace

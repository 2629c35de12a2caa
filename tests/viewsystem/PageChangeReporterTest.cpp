#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/PageChangeReporter.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using testing::ElementsAre;

// Two full pages, "Home" and "Shop", and two overlays: "MessageBox" (a label, a button with its
// label, a hidden button and an empty label) and "Help".
class PageReports : public PageFlowTest {
  protected:
    void SetUp() override {
        data = MakeData();
        AddState(*data, "Main");
        AddItem(*AddPage(*data, "Home", "Main"), MakeScreen("HomeScreen"));
        AddItem(*AddPage(*data, "Shop", "Main"), MakeScreen("ShopScreen"));
        auto box = AddPage(*data, "MessageBox");
        box->viewPageType = ViewPage::ViewPageType::Overlay;
        auto* t = MakeScreen("Box");
        Label(t, "Content", "set by the show");
        Label(t, "Empty", "");
        Label(Button(t, "Confirm"), "Label", "Confirm");
        Button(t, "Cancel")->SetActive(false);
        Label(t->Find("Cancel"), "Label", "Cancel");
        AddItem(*box, t);
        auto help = AddPage(*data, "Help");
        help->viewPageType = ViewPage::ViewPageType::Overlay;
        AddItem(*help, MakeScreen("Tip"));
    }
    static engine::GameObject* Label(engine::GameObject* parent, const std::string& name,
                                     const std::string& text) {
        auto* go = engine::GameObject::CreateChild(name, parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Text>()->SetText(text);
        return go;
    }
    static engine::GameObject* Button(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::CreateChild(name, parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Button>();
        return go;
    }
    void ShowBox(const std::string& text) {
        controller->ShowOverlayViewPage("MessageBox", false, nullptr, [this, text] {
            ui.Find("MessageBox", "Box", "Content")->GetComponent<engine::Text>()->SetText(text);
        });
    }

    // Overlay changes are not page transitions: they get a fixed number of frames (1 s).
    void RunFrames(int n = 10) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::shared_ptr<ViewSystemSaveData> data;
};

TEST_F(PageReports, EachPageAndOverlayChangeGivesOneLineInTheOrderItHappened) {
    PageChangeReporter reporter({"MessageBox"});
    EXPECT_TRUE(reporter.Take().empty());  // no controller yet
    Start(data);
    EXPECT_TRUE(reporter.Take().empty());  // a controller with no page
    controller->ChangePage("Home");
    RunUntilIdle();
    EXPECT_THAT(reporter.Take(), ElementsAre("[page] Home"));
    EXPECT_TRUE(reporter.Take().empty());

    // The box is described with the text its show set, and only its active buttons.
    ShowBox("Quit the game?");
    RunFrames();
    EXPECT_THAT(reporter.Take(), ElementsAre("[overlay] MessageBox \"Quit the game?\" [Confirm]"));
    // An overlay not asked to be described gives its name only.
    controller->ShowOverlayViewPage("Help");
    RunFrames();
    controller->LeaveOverlayViewPage("MessageBox");
    RunFrames();
    controller->ChangePage("Shop");
    RunUntilIdle();
    EXPECT_THAT(reporter.Take(),
                ElementsAre("[overlay] Help", "[overlay left] MessageBox", "[page] Shop"));
    EXPECT_THAT(reporter.Live(), ElementsAre("[page] Shop", "[overlay] Help"));
}

TEST_F(PageReports, AReporterMadeWhilePagesAreLiveReportsThemFirst) {
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    ShowBox("Hello");
    RunFrames();
    PageChangeReporter reporter({"MessageBox"});
    EXPECT_THAT(reporter.Take(),
                ElementsAre("[page] Home", "[overlay] MessageBox \"Hello\" [Confirm]"));
    EXPECT_THAT(reporter.Live(),
                ElementsAre("[page] Home", "[overlay] MessageBox \"Hello\" [Confirm]"));
    // A plain reporter names the box only.
    EXPECT_THAT(PageChangeReporter().Live(), ElementsAre("[page] Home", "[overlay] MessageBox"));
}

TEST_F(PageReports, WithoutAControllerNothingIsReportedAndTheLiveViewSaysSo) {
    PageChangeReporter reporter;
    E().StepFrames(3);
    EXPECT_TRUE(reporter.Take().empty());
    EXPECT_THAT(reporter.Live(), ElementsAre("no page controller"));
}

}  // namespace
}  // namespace viewsystem_test

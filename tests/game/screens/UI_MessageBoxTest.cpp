/*
 * Shows the message box through its static calls and inspects the single box instance the
 * controller holds. Each Show replaces the text, picture, layout and buttons of that same
 * instance, so many tests ask whether anything of an earlier show remains. A press runs the
 * button's action and, unless told otherwise, closes the box; an auto-close action adds a last
 * button that counts down and presses itself. Tests let frames pass after a Show, Press or Close
 * before they read the result.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenPictures.h"
#include "game/screens/UI_MessageBox.h"

namespace game_test {
namespace {

using Game::UI_MessageBox;
using Btn = UI_MessageBox::BtnWrapper;

class MessageBoxTest : public ScreensTest {
  protected:
    // The box is fetched once and used for every show in a test, even while it is closed. A fatal
    // failure here keeps the test body from running with a null pointer.
    void SetUp() override {
        Boot();
        box = Controller()->GetInjectionInstance<UI_MessageBox>();
        ASSERT_NE(box, nullptr);
    }
    static Btn Button(const std::string& text, std::function<void()> onClick = nullptr,
                      UI_MessageBox::BtnColor color = UI_MessageBox::BtnColor::Orange) {
        Btn b;
        b.text = text;
        b.OnClick = std::move(onClick);
        b.color = color;
        return b;
    }
    // Captions come in the order of the live buttons, so comparing lists also checks the order.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& b : box->liveButtons())
            out.push_back(b->gameObject()->Find("Text")->GetComponent<engine::Text>()->text());
        return out;
    }
    // Buttons active under the container the current show uses.
    int ActiveButtonsInContainer() const {
        // Counts what is really visible in the container, whatever the box believes is live, so a
        // button left over from an earlier show would raise the number.
        int n = 0;
        auto* container = box->buttonContainer();
        for (int i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i)->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    // The auto-close button is the last live one. There must be at least one live button when this
    // is called.
    std::string CountdownText() const {
        return box->liveButtons()
            .back()
            ->gameObject()
            ->Find("Text")
            ->GetComponent<engine::Text>()
            ->text();
    }
    UI_MessageBox* box = nullptr;
};

TEST_F(MessageBoxTest, ThePictureShowsOnlyForASpriteThatExists) {
    struct Case {
        const char* sprite;
        bool shown;
        bool logged;
    };
    // An empty name means no picture was wanted and logs nothing; a name that does not load also
    // hides the picture but logs one error.
    for (const Case& c : {Case{Game::ScreenPictures::kFirstDeathPicture, true, false},
                          Case{"", false, false}, Case{"UI/no_such_picture", false, true}}) {
        SCOPED_TRACE(c.sprite);
        // The box is not closed between cases, and the log is emptied so that each case counts its
        // own errors.
        log.sink->Clear();
        ASSERT_TRUE(UI_MessageBox::Show("", "Text", {Button("OK")}, c.sprite));
        Settle(0.5f);
        EXPECT_EQ(box->imageRoot()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(box->image()->m_sprite, c.sprite);
        }
        const auto errors = log.sink->Messages(engine::LogLevel::Error);
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u);
        if (c.logged && !errors.empty()) {
            EXPECT_NE(errors[0].find("UI/no_such_picture"), std::string::npos);
        }
    }
}

TEST_F(MessageBoxTest, TheFirstDeathBoxShowsTheRunDatasPicture) {
    Game::MainGamePlayData data;
    // An empty path would just hide the picture, and the test would then say nothing about the run
    // data.
    ASSERT_FALSE(data.tut_die_img.empty());
    QuillbeamGames::RoutineManager::Instance()->StartCoroutine(
        Screens().ShowFirstDeathBox(data.tut_die_img));
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    EXPECT_TRUE(box->imageRoot()->activeInHierarchy());
    EXPECT_EQ(box->image()->m_sprite, data.tut_die_img);
    // The image keeps the path as given, so loading it here shows that a sprite really stands
    // behind it.
    EXPECT_NE(engine::Resources::Load<engine::Sprite>(data.tut_die_img), nullptr);
}

TEST_F(MessageBoxTest, TheTitleRowShowsOnlyWithATitle) {
    struct Case {
        const char* title;
        bool rowActive;
    };
    for (const Case c : {Case{"", false}, Case{"Info", true}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(UI_MessageBox::Show(c.title, "Text", {Button("OK")}));
        Settle();
        // Checks the row's own flag: the label can be found and read even while its row is
        // inactive.
        EXPECT_EQ(ui.Find("MessageBox", "MessageBox", "Panel/TitleRow")->activeSelf(), c.rowActive);
        EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/TitleRow/Title"), c.title);
        EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/Content"), "Text");
    }
}

TEST_F(MessageBoxTest, AColourPastThePalettesTakesPaletteZero) {
    // Three entries, so Pink still falls inside and takes the third, blue, while BlueFB lies past
    // the end and falls back to the first, red.
    box->btnPalette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    UI_MessageBox::Show("", "Text",
                        {Button("A", nullptr, UI_MessageBox::BtnColor::BlueFB),
                         Button("B", nullptr, UI_MessageBox::BtnColor::Pink)});
    Settle();
    ASSERT_EQ(box->liveButtons().size(), 2u);
    EXPECT_EQ(box->liveButtons()[0]->GetComponent<engine::Image>()->color(),
              engine::Color(1, 0, 0, 1));
    EXPECT_EQ(box->liveButtons()[1]->GetComponent<engine::Image>()->color(),
              engine::Color(0, 0, 1, 1));
}

TEST_F(MessageBoxTest, OnlyTheHorizonLayoutUsesTheHorizontalContainer) {
    auto* horizon = box->gameObject()->Find("Panel/HorizonButtons");
    auto* vertical = box->gameObject()->Find("Panel/VerticalButtons");
    ASSERT_NE(horizon, nullptr);
    ASSERT_NE(vertical, nullptr);
    struct Case {
        UI_MessageBox::BtnLayout layout;
        engine::GameObject* container;
        bool horizonActive;
    };
    // Hide shares the vertical container, so the horizontal one is active for just one of the
    // three layouts.
    for (const Case c : {Case{UI_MessageBox::BtnLayout::Hide, vertical, false},
                         Case{UI_MessageBox::BtnLayout::Vertical, vertical, false},
                         Case{UI_MessageBox::BtnLayout::Horizon, horizon, true}}) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        UI_MessageBox::Show("", "Text", {Button("A"), Button("B")}, "", c.layout);
        Settle();
        EXPECT_EQ(box->buttonContainer(), c.container->transform());
        EXPECT_EQ(horizon->activeSelf(), c.horizonActive);
        // The buttons must hang under the container in use, or they would be hidden along with the
        // other one.
        for (const auto& b : box->liveButtons())
            EXPECT_EQ(b->transform()->parent(), c.container->transform());
        UI_MessageBox::Close();
        Settle();
    }
}

TEST_F(MessageBoxTest, AClickRunsItsActionOnceAndClosesTheBoxUnlessToldNotTo) {
    for (const bool closeOnAny : {true, false}) {
        SCOPED_TRACE(closeOnAny);
        int clicks = 0;
        // The null auto-close action adds no countdown button, so exactly the two buttons given
        // are live.
        UI_MessageBox::Show("", "Text", {Button("Do", [&] { ++clicks; }), Button("Nothing")}, "",
                            UI_MessageBox::BtnLayout::Horizon, nullptr, closeOnAny);
        Settle();
        ASSERT_EQ(box->liveButtons().size(), 2u);
        EXPECT_TRUE(box->liveButtons()[0]->Press());
        Settle();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(Live("MessageBox"), !closeOnAny);
        // In the first pass the press has already closed the box. In the second it is still up, so
        // it has to be closed by hand before the shared check at the end.
        if (!closeOnAny) {
            // A button without an action leaves the box open too.
            EXPECT_TRUE(box->liveButtons()[1]->Press());
            Settle();
            EXPECT_TRUE(Live("MessageBox"));
            EXPECT_EQ(clicks, 1);
            UI_MessageBox::Close();
            Settle();
        }
        EXPECT_FALSE(Live("MessageBox"));
    }
}

TEST_F(MessageBoxTest, AReplayedShowOffersOnlyItsOwnButtons) {
    int first = 0, second = 0;
    UI_MessageBox::Show("", "One", {Button("A", [&] { ++first; }), Button("B")});
    Settle();
    ASSERT_EQ(Captions(), (std::vector<std::string>{"A", "B"}));
    // Shown over the first box without closing it, going from two buttons to one, so a surplus
    // button has to be put away.
    UI_MessageBox::Show("", "Two", {Button("C", [&] { ++second; })});
    Settle();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(box->buttonsInUse(), 1);
    EXPECT_EQ(ActiveButtonsInContainer(), 1);
    EXPECT_TRUE(box->liveButtons()[0]->Press());
    Settle();
    // The first show's action must not stay attached to a button that now reads C.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Live("MessageBox"));
}

TEST_F(MessageBoxTest, TheAutoCloseButtonCountsDownAndPressesTwoFramesAfterZero) {
    int autoClosed = 0;
    UI_MessageBox::Show("", "Text", {Button("OK")}, "", UI_MessageBox::BtnLayout::Horizon,
                        [&] { ++autoClosed; });
    ui.StepFrames(1);
    // One button was given and the auto-close action brings the second.
    ASSERT_EQ(box->liveButtons().size(), 2u);
    EXPECT_EQ(CountdownText(), "Closing in 5");
    // A frame delta of 0 holds the countdown.
    for (int i = 0; i < 50; ++i) E().Step(0.0f);
    EXPECT_EQ(CountdownText(), "Closing in 5");
    std::vector<std::string> seen;
    int zeroFrame = -1, pressFrame = -1;
    // The limit of 200 frames is well past the five seconds, so a countdown that never presses
    // ends the loop and fails below instead of hanging.
    for (int frame = 0; frame < 200 && pressFrame < 0; ++frame) {
        ui.StepFrames(1);
        // Asked before the caption is read, since the press closes the box and its last button may
        // no longer be there.
        if (autoClosed) {
            pressFrame = frame;
            break;
        }
        const auto text = CountdownText();
        // Keeps a text only when it changes, so the many frames of each second become one entry
        // and a skipped or repeated number would show.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        if (zeroFrame < 0 && text == "Closing in 0") zeroFrame = frame;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Closing in 5", "Closing in 4", "Closing in 3",
                                              "Closing in 2", "Closing in 1", "Closing in 0"}));
    // Without this, a countdown that never showed zero would leave -1 in zeroFrame and make the
    // difference below meaningless.
    ASSERT_GE(zeroFrame, 0);
    EXPECT_EQ(pressFrame - zeroFrame, 2);
    EXPECT_EQ(autoClosed, 1);
    Settle();
    EXPECT_FALSE(Live("MessageBox"));
}

}  // namespace
}  // namespace game_test

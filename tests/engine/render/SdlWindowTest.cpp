/*
 * Opens a real SDL window and checks both directions of its work: frames presented to it, and SDL
 * events turned into the engine's touches, keys, resolution and quit request. The input tests push
 * made-up events into SDL's queue, and either a step of the engine or a direct call to PumpEvents
 * takes them out. SDL counts rows from the top and the engine from the bottom, so positions are
 * flipped on the way. The fixture's tests are skipped without a display, while the last test takes
 * the display away on purpose.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SdlWindow.h"

// Must come before the header below, which declares the GL functions themselves only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace engine;

// Width and height differ so that swapped axes would show.
constexpr int kWidth = 64;
constexpr int kHeight = 96;

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A window the size of a small screen, with the engine's frames pumping its events.
class SdlWindowTest : public testing_support::EngineTest {
  protected:
    // A skip or a failed assertion here keeps the test's body from running, but TearDown still
    // runs, so that must cope with a window that was never opened.
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no display: DISPLAY is not set (scripts/test runs Xvfb)";
        Input::Reset();
        // Set before opening, because Open takes only a title and gets its size from the screen.
        Screen::SetResolution(kWidth, kHeight);
        auto opened = SdlWindow::Open("SdlWindowTest");
        ASSERT_TRUE(opened) << opened.why();
        window = std::move(*opened);
        // From here on E().Step() takes the window's events by itself. The driver uses the window
        // without a check, so no step may run once TearDown has released it.
        E().AddInputDriver([this] { window->PumpEvents(); });
    }
    void TearDown() override {
        window.reset();
        Input::Reset();
        Screen::Reset();
    }

    // Takes what is already queued (the window's own start-up events) before a test's events.
    void Settle() {
        // The first call moves the system's events into SDL's queue, the second empties that queue
        // through the window, and the reset drops any input they caused.
        SDL_PumpEvents();
        window->PumpEvents();
        Input::Reset();
    }

    // SDL copies the event, so a local one is enough. It returns 1 only when the event was queued;
    // 0 means a filter dropped it. The assertion leaves this helper, not the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Builds a left-button or motion event addressed to this window, with y counted from the top
    // as SDL does.
    SDL_Event Mouse(Uint32 type, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
            e.motion.which = 0;
            // Set even for the test that moves with no button down, so there a touch must depend
            // on a press the window has seen, not on this mask.
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->sdlWindow());
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, measured from its top left, unlike
    // the mouse's pixels.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(window->sdlWindow());
        return e;
    }
    // Returns null when the finger is not there. The pointer leads into Input's own list, so the
    // tests ask again after a step instead of keeping it.
    const Touch* TouchOf(int finger) const {
        for (const Touch& t : Input::touches()) {
            if (t.fingerId == finger) return &t;
        }
        return nullptr;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, OpensAtTheScreensSizeAndShowsFrames) {
    EXPECT_EQ(window->width(), kWidth);
    EXPECT_EQ(window->height(), kHeight);
    EXPECT_TRUE(window->showsFrames());
    EXPECT_NE(window->Describe().find("window 64x96"), std::string::npos) << window->Describe();
    // The GL questions below are answered by the current context, so it has to be this window's.
    EXPECT_TRUE(window->MakeCurrent());
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Joins the version into one number: 3.3 gives 33 and 4.1 gives 41, so a higher major version
    // with a low minor one still passes.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(SdlWindowTest, APresentedFrameIsWhatTheWindowsFramebufferHoldsTheRightWayUp) {
    ASSERT_TRUE(window->MakeCurrent());
    // An offscreen framebuffer plays the part of the engine's finished picture.
    GLuint colour = 0, framebuffer = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // The screen's picture: orange below the middle row, teal from it up (rows from the bottom).
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A clear obeys the scissor box, so the second one paints rows 48 to 95 only. It is turned off
    // afterwards because it would clip later drawing as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight / 2, kWidth, kHeight - kHeight / 2);
    glClearColor(0.0f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    window->Present(framebuffer, kWidth, kHeight);
    GLint drawBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    // The caller's framebuffer must still be bound after presenting, or its next draw would go to
    // the window.
    EXPECT_EQ(drawBinding, static_cast<GLint>(framebuffer)) << "Present keeps the bindings";

    // Framebuffer 0 is the window's own. Only the read binding is changed.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    struct Probe {
        int x, y;
        std::array<int, 3> rgb;
    };
    // Rows 47 and 48 lie on either side of the colour change, so a flipped picture or one shifted
    // by a row is caught.
    const Probe probes[] = {
        {0, 0, {255, 128, 0}},                         // bottom left
        {kWidth - 1, kHeight / 2 - 1, {255, 128, 0}},  // last orange row
        {kWidth / 2, kHeight / 2, {0, 128, 128}},      // first teal row
        {kWidth - 1, kHeight - 1, {0, 128, 128}},      // top right
    };
    for (const Probe& p : probes) {
        std::array<unsigned char, 4> px{};
        glReadPixels(p.x, p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (int c = 0; c < 3; ++c) {
            // A channel of 0.5 is 127.5 in 8 bits and may be stored as 127 or 128, hence the
            // tolerance of 1.
            EXPECT_NEAR(px[c], p.rgb[c], 1) << "channel " << c << " at " << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

TEST_F(SdlWindowTest, TheLeftMouseButtonIsFingerZeroWithRowsCountedFromTheBottom) {
    Settle();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    E().Step(1.0f / 60.0f);
    const Touch* down = TouchOf(0);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(down->position.x, 10.0f);
    // Pixel rows run from 0 to 95, so row 20 from the top is row 75 from the bottom.
    EXPECT_FLOAT_EQ(down->position.y, kHeight - 1 - 20.0f);

    Push(Mouse(SDL_MOUSEMOTION, 30, 5));
    E().Step(1.0f / 60.0f);
    const Touch* moved = TouchOf(0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved->position.x, 30.0f);
    EXPECT_FLOAT_EQ(moved->position.y, kHeight - 1 - 5.0f);

    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 5));
    E().Step(1.0f / 60.0f);
    const Touch* up = TouchOf(0);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->phase, TouchPhase::Ended);
    // An ended touch is reported for one frame; the next step removes it.
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlWindowTest, AMouseMoveWithNoButtonDownIsNoTouch) {
    Settle();
    Push(Mouse(SDL_MOUSEMOTION, 30, 5));
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlWindowTest, FingersOfATouchScreenAreFingersFromOneAtTheirNormalisedPosition) {
    Settle();
    // SDL's finger ids are arbitrary numbers. The window maps them to small ones in order of
    // arrival, starting at 1 because 0 is the mouse.
    Push(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 7002, 0.5f, 1.0f));
    E().Step(1.0f / 60.0f);
    const Touch* first = TouchOf(1);
    const Touch* second = TouchOf(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(first->position.x, 0.25f * kWidth);
    // The fraction is flipped before it is scaled: 0.25 from the top is 0.75 from the bottom, or
    // 72 of 96. The second finger, at 1.0, lands on 0.
    EXPECT_FLOAT_EQ(first->position.y, 0.75f * kHeight);
    EXPECT_FLOAT_EQ(second->position.x, 0.5f * kWidth);
    EXPECT_FLOAT_EQ(second->position.y, 0.0f);

    // Events of two fingers in one step: each must change its own touch and leave the other alone.
    Push(Finger(SDL_FINGERMOTION, 7002, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f));
    E().Step(1.0f / 60.0f);
    ASSERT_NE(TouchOf(2), nullptr);
    EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(TouchOf(2)->position.x, 0.75f * kWidth);
    ASSERT_NE(TouchOf(1), nullptr);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);

    // A new finger takes the lowest free number again.
    Push(Finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f));
    E().Step(1.0f / 60.0f);
    ASSERT_NE(TouchOf(1), nullptr);
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
}

TEST_F(SdlWindowTest, WithTouchInputOffThePointerIsIgnoredAndAHeldButtonIsLetGo) {
    Settle();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    E().Step(1.0f / 60.0f);
    ASSERT_NE(TouchOf(0), nullptr);
    // Called while the button is held. The motion pushed next must not move the touch; the step
    // ends it instead, so the game is not left with a finger that never lifts.
    window->SetTouchInput(false);
    Push(Mouse(SDL_MOUSEMOTION, 30, 5));
    E().Step(1.0f / 60.0f);
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    E().Step(1.0f / 60.0f);
    // The ended touch is gone by now and the new press has made none.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlWindowTest, ClosingTheWindowOrQuittingRequestsTheQuit) {
    Settle();
    EXPECT_FALSE(window->quitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->sdlWindow()) + 1000;  // another window's
    Push(close);
    // Pumped directly, as the quit request is the window's own state and needs no engine step.
    window->PumpEvents();
    EXPECT_FALSE(window->quitRequested());
    close.window.windowID = SDL_GetWindowID(window->sdlWindow());
    Push(close);
    window->PumpEvents();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(SdlWindowTest, EscapeAndTheBackKeyAreTheGamesEscapeKey) {
    Settle();
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        // Without a step here, the frame's key state changes only where the test says so.
        window->PumpEvents();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << key;
        e.type = SDL_KEYUP;
        Push(e);
        window->PumpEvents();
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << key;
        // Ends the frame by hand. Otherwise the first key's GetKeyDown could still be true when
        // the second key is checked.
        Input::BeginFrame();
    }
    // A key with no such mapping must not count as Escape.
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    Push(other);
    window->PumpEvents();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(SdlWindowTest, AQuitEventRequestsTheQuit) {
    Settle();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // This event names no window, unlike the close event, and must be obeyed all the same.
    Push(quit);
    window->PumpEvents();
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(SdlWindowTest, ANewWindowSizeBecomesTheScreensResolution) {
    Settle();
    SDL_SetWindowSize(window->sdlWindow(), 80, 120);
    // The display reports the new size in its own time; the events that say so are taken as
    // they come (a bounded number of round trips to the display, no sleeping).
    for (int i = 0; i < 10000 && Screen::width() != 80; ++i) window->PumpEvents();
    // The loop gives up quietly after its last round; a size that never arrived fails here. Window
    // and screen must agree on it.
    EXPECT_EQ(Screen::width(), 80);
    EXPECT_EQ(Screen::height(), 120);
    EXPECT_EQ(window->width(), 80);
    EXPECT_EQ(window->height(), 120);
}

// A plain test without the fixture, whose SetUp would skip it when there is no display.
TEST(SdlWindowOpen, WithoutADisplayItSaysThereIsNone) {
    // Both variables are taken away, since SDL could otherwise still reach a display through the
    // other one. The object must live until Open has returned.
    testing_support::ScopedEnvironment env({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    auto opened = SdlWindow::Open("no display");
    // The failure comes back as a value and not as an exception. The kind and reason below are
    // read only once it is known to be one.
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.kind(), ErrorKind::NotFound);
    EXPECT_NE(opened.why().find("no display"), std::string::npos) << opened.why();
}

}  // namespace

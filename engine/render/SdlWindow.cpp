/*
 * Opens an SDL window with an OpenGL 3.3 core context, shows finished frames in it and turns its
 * events into engine input. Open prepares the environment, the hints and the display connection
 * before it creates a window, because the driver and SDL read them at start-up. Present blits a
 * framebuffer to the window and swaps. PumpEvents feeds every queued event to HandleEvent, which
 * updates Input, Screen and the quit flag. The mouse state and the finger map remember which
 * touches are down, so each release matches a press that was forwarded.
 */
#include "engine/render/SdlWindow.h"

#include <SDL2/SDL.h>

// Must stand before the GL header, which declares its functions only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Input.h"
#include "engine/Vector.h"
#include "engine/render/detail/DriverThreads.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const std::string& title) {
    if (!HasDisplay()) return Fail("no display (DISPLAY is not set)", ErrorKind::NotFound);
    // Has to run before the GL library is loaded below, since Mesa reads these variables when its
    // driver starts.
    detail::KeepDriverInCallingThread();
    // The window's context comes from EGL as the headless one does: one GL dispatch for both.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // A touch is a touch, not also a mouse click, and a click is not also a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The display connection and its GL library (EGL and Mesa's driver) are opened once and kept
    // for the life of the process: a later window starts without loading the driver again, and
    // what the driver allocates for itself stays attributed to it until the process ends.
    static bool displayOpen = false;
    if (!displayOpen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(std::string("the display cannot be used: ") + SDL_GetError());
        // On failure the video subsystem is shut down again and displayOpen stays false, so a
        // later Open repeats both steps from the start.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Error e = Fail(std::string("the display has no OpenGL library: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return e;
        }
        displayOpen = true;
    }

    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // The message is built before the window is reset: the destructor makes SDL calls of its own,
    // which could replace the text SDL_GetError returns.
    auto fail = [&](const char* what) {
        Error e = Fail(std::string(what) + ": " + SDL_GetError());
        window.reset();
        return e;
    };
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The window needs no depth buffer, as it only receives a colour blit of an already rendered
    // frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window->m_window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Screen::width(),
        Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) return fail("the window cannot be opened");
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) return fail("the window has no OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(window->m_window, window->m_context) != 0)
        return fail("the window's OpenGL context cannot be made current");
    // Frames are paced by the program, never by the display's refresh.
    SDL_GL_SetSwapInterval(0);
    return window;
}

// The context is unbound and deleted before its window is destroyed. Either member may still be
// null when Open failed halfway. The display connection stays open.
SdlWindow::~SdlWindow() {
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
}

bool SdlWindow::MakeCurrent() {
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

// Asks SDL for the drawable size each time, in pixels; on a high-DPI display it can be larger than
// the window size that mouse events use.
int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

// The read and draw bindings are saved separately and put back after the swap, since they may name
// different framebuffers.
void SdlWindow::Present(unsigned screenFramebuffer, int width, int height) {
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    const int w = this->width(), h = this->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes give an exact copy with nearest filtering; otherwise the picture is stretched
    // over the whole window with linear filtering.
    const bool sameSize = w == width && h == height;
    if (!sameSize) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(m_window);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

std::string SdlWindow::Describe() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return "window " + std::to_string(width()) + "x" + std::to_string(height()) + " on " +
           (driver ? driver : "SDL") + " (EGL)";
}

// Scales by screen size over window size, then flips the rows. With an 800x600 window and a
// 1600x1200 screen, the point (100, 50) becomes x = 200 and y = 1200 - 1 - 100 = 1099. A window
// side of 0 uses a factor of 1 to avoid dividing by zero.
void SdlWindow::ToScreen(float windowX, float windowY, float& x, float& y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1.0f;
    x = windowX * sx;
    // Row r from the top is row height - 1 - r from the bottom.
    y = static_cast<float>(Screen::height()) - 1.0f - windowY * sy;
}

// Returns the engine finger already paired with SDL's id, or pairs a new one if allocate is set;
// -1 means the finger is unknown. With engine fingers 1 and 3 in use, the next new finger gets 2.
int SdlWindow::FingerFor(int64_t sdlFinger, bool allocate) {
    if (auto it = m_fingers.find(sdlFinger); it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest engine finger from 1 up that is free.
    int id = 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(),
                       [&](const auto& entry) { return entry.second == id; }))
        ++id;
    m_fingers[sdlFinger] = id;
    return id;
}

// Switching off first releases the mouse and every finger that is down, because HandleEvent will
// then drop their real release events and the touches would stay held.
void SdlWindow::SetTouchInput(bool on) {
    if (!on) {
        if (m_mouseDown) Input::TouchUp(0);
        for (const auto& [sdl, id] : m_fingers) Input::TouchUp(id);
        m_mouseDown = false;
        m_fingers.clear();
    }
    m_touchInput = on;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    float x = 0, y = 0;
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
                         event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    // Only mouse and finger events are dropped here; keys, window changes and quitting still work
    // with touch input off.
    if (pointer && !m_touchInput) return;
    switch (event.type) {
        case SDL_QUIT:
            m_quitRequested = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats are dropped, so a held key gives one KeyDown.
            if (event.key.repeat) break;
            // The desktop's Escape and a device's back key are the game's back key; Left Shift,
            // Left Alt and B make the problem-report hotkey.
            KeyCode key = KeyCode::None;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    key = KeyCode::Escape;
                    break;
                case SDLK_LSHIFT:
                    key = KeyCode::LeftShift;
                    break;
                case SDLK_LALT:
                    key = KeyCode::LeftAlt;
                    break;
                case SDLK_b:
                    key = KeyCode::B;
                    break;
                default:
                    break;
            }
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN)
                Input::KeyDown(key);
            else
                Input::KeyUp(key);
            break;
        }
        case SDL_WINDOWEVENT:
            // Other windows of the process share the event queue, so their events are passed over.
            if (event.window.windowID != SDL_GetWindowID(m_window)) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_quitRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const int w = width(), h = height();
                // An empty drawable never becomes the resolution, and an unchanged size does not
                // set it again.
                if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height()))
                    Screen::SetResolution(w, h);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
            Input::TouchDown(0, Vector2(x, y));
            m_mouseDown = true;
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as a drag only after a forwarded press; a hovering mouse produces no
            // touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
            Input::TouchMove(0, Vector2(x, y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a forwarded press, such as one made while touch input was off, is
            // ignored.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !m_mouseDown)
                break;
            Input::TouchUp(0);
            m_mouseDown = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim an engine finger. Motion or release of an unknown
            // one yields -1 and is skipped.
            const int id = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // Finger positions are normalised to the window.
            x = event.tfinger.x * static_cast<float>(Screen::width());
            // SDL measures down from the top, so the value is flipped: 0.25 on a screen 1080 high
            // gives 810.
            y = (1.0f - event.tfinger.y) * static_cast<float>(Screen::height());
            if (event.type == SDL_FINGERDOWN) {
                Input::TouchDown(id, Vector2(x, y));
            } else if (event.type == SDL_FINGERMOTION) {
                Input::TouchMove(id, Vector2(x, y));
            } else {
                Input::TouchUp(id);
                // Frees the engine finger for the next touch.
                m_fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

}  // namespace engine

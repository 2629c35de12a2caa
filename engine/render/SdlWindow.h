#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/render/GraphicsContext.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A window on the machine's display with an OpenGL 3.3 core context, sized like the device
// screen (engine::Screen). Its context goes through EGL, as the headless one does, so the same GL
// entry points serve both. The graphics device owns it once installed (GraphicsDevice::Install);
// whoever installed it may keep a plain pointer for PumpEvents until the device drops it.
// Main thread only.
class SdlWindow : public GraphicsContext {
  public:
    // Opens the window at Screen::width() x Screen::height() with its context current. Fails,
    // saying why, when there is no display or the display gives no OpenGL 3.3 core context.
    static Result<std::unique_ptr<SdlWindow>> Open(const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool MakeCurrent() override;
    // Copies the screen's framebuffer to the window (scaled to the window when their sizes
    // differ) and swaps; the GL framebuffer bindings are left as they were.
    void Present(unsigned screenFramebuffer, int width, int height) override;
    bool showsFrames() const override { return true; }
    std::string Describe() const override;

    // Handles what happened to the window since the last call; the frame's input driver calls it
    // at the start of every frame. The left mouse button is finger 0 (down, drag, up); each
    // finger of a touch screen is a finger from 1 up; positions are screen pixels with the origin
    // at the bottom left (SDL counts rows from the top). A new window size becomes the screen's
    // resolution; closing the window or quitting sets quitRequested().
    void PumpEvents();
    // Handles one event as PumpEvents does (for events taken from the queue elsewhere).
    void HandleEvent(const SDL_Event& event);
    bool quitRequested() const { return m_quitRequested; }
    // Whether the mouse and the fingers become engine touches (on by default); when off, the
    // events are still taken from the queue and a button held down is let go.
    void SetTouchInput(bool on);
    bool touchInput() const { return m_touchInput; }

    // The window's drawable size in pixels.
    int width() const;
    int height() const;
    SDL_Window* sdlWindow() const { return m_window; }

  private:
    SdlWindow() = default;
    // The screen pixel under a window point (window coordinates, rows from the top).
    void ToScreen(float windowX, float windowY, float& x, float& y) const;
    int FingerFor(int64_t sdlFinger, bool allocate);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    bool m_touchInput = true;
    bool m_mouseDown = false;
    bool m_quitRequested = false;
    std::map<int64_t, int> m_fingers;  // SDL's finger id -> the engine's (1 up)
};

}  // namespace engine

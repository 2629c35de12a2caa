/*
 * Keeps one process-wide screen description in a function-local static, built with its defaults on
 * first use; the getters copy values out of it and the setters overwrite them as given.
 */
#include "engine/ui/Screen.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    float dpi = 160.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
Rect Screen::safeArea() {
    return State().safeArea;
}

void Screen::SetResolution(int width, int height) {
    State().width = width;
    State().height = height;
    State().safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

// Call this after SetResolution, which replaces the safe area with the full screen.
void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
}

float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine

#pragma once
#include "engine/ui/Rect.h"

namespace engine {

// The device screen: its resolution in pixels and its safe area (the part that no notch or
// rounded corner covers), set by the platform layer or by tests. Defaults: 1080 x 1920, safe
// area the whole screen, 160 dots per inch.
class Screen {
  public:
    static int width();
    static int height();
    static Rect safeArea();
    // Sets the resolution; the safe area becomes the whole screen.
    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
    // Dots per inch of the screen.
    static float dpi();
    static void SetDpi(float dpi);
    static void Reset();
};

}  // namespace engine

#pragma once
#include <gtest/gtest.h>

#include "engine/ApplicationPaths.h"
#include "engine/Texture2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "utility/utilitys/TextureAndScreenUtility.h"
#include "utility/utilitys/TextureScale.h"

namespace testing_support {

// Resets the statics of textures, the screen and the texture utilities.
inline void ResetTextureStatics() {
    QuillbeamGames::TextureScale::ResetForTests();
    QuillbeamGames::TextureAndScreenUtility::ResetForTests();
    engine::RenderTexture::ResetForTests();
    engine::GL::ResetForTests();
    engine::ApplicationPaths::Reset();
    engine::Screen::Reset();
    engine::ScreenPixels::Reset();
}

// Pixel (x, y) of a test image: distinct channels that 8-bit formats keep exactly.
inline engine::Color PixelTag(int x, int y) {
    return {static_cast<float>(x % 256) / 255.0f, static_cast<float>(y % 256) / 255.0f,
            static_cast<float>(y / 256) / 255.0f, 1.0f};
}

}  // namespace testing_support

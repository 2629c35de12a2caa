#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Shader.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A fresh pipeline, fresh global shader values, no temporaries and a blank screen picture.
inline void ResetRendering() {
    engine::RenderPipeline::Reset();
    engine::Shader::ResetGlobals();
    engine::CommandBufferPool::Reset();
    engine::ScriptableRenderContext::SetRecording(false);
    engine::ScriptableRenderContext::ClearRecorded();
    engine::RenderTexture::ResetForTests();
    engine::ScreenPixels::Reset();
}

// With RIDER_SCENE_PNG set to a folder, the screen just drawn is written there as NAME.png, to be
// looked at; without it nothing is written.
inline void SaveScreen(const std::string& name) {
    const char* dir = std::getenv("RIDER_SCENE_PNG");
    if (!dir || !*dir) return;
    const auto png = engine::ScreenPixels::EncodeToPNG();
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Steps one frame of `engine` with its screen drawn and fetched.
inline void DrawScreenFrame(engine::Engine& engine) {
    engine::RenderPipeline::RequestScreen();
    engine.Step(1.0f / 60.0f);
}

// The screen of a test that draws the game's pages, for the guard's life: fresh rendering and
// the pages' canvas of 1080 x 1920; both put back afterwards.
struct PageScreen {
    PageScreen() {
        ResetRendering();
        engine::Screen::SetResolution(1080, 1920);
    }
    ~PageScreen() {
        ResetRendering();
        engine::Screen::Reset();
    }
    PageScreen(const PageScreen&) = delete;
    PageScreen& operator=(const PageScreen&) = delete;
};

// An engine test that draws: a small screen, a fresh pipeline and fresh global shader values.
// The OpenGL device is kept between tests (starting one costs more than a test).
class RenderTest : public EngineTest {
  protected:
    RenderTest() {
        ResetRendering();
        engine::Screen::SetResolution(64, 48);
    }
    void SetUp() override {
        ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    }
    ~RenderTest() override {
        ResetRendering();
        engine::Screen::Reset();
    }

    static void ResetRendering() { testing_support::ResetRendering(); }

    // Steps one frame with its screen drawn and fetched.
    void DrawFrame() { DrawScreenFrame(E()); }
};

}  // namespace testing_support

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ResultPageFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "support/RenderFixture.h"

namespace game_test {

// The shipped lobby drawn at the canvas's own 1080 x 1920 (skipped where there is no OpenGL).
class LobbyPictureTest : public ResultPageTest {
  protected:
    LobbyPictureTest() { testing_support::ResetRendering(); }
    ~LobbyPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        ResultPageTest::SetUp();
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    // An element of a page's item, which the test expects to be there.
    engine::GameObject* Get(const std::string& page, const std::string& item,
                            const std::string& path = "") {
        auto* o = ui.Find(page, item, path);
        EXPECT_NE(o, nullptr) << page << " " << item << " " << path;
        return o;
    }
};

}  // namespace game_test

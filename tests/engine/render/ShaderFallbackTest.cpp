/*
 * Checks what reaches the screen when a shader loads, when it cannot be used, and when there is no
 * OpenGL at all. The fixture points the content variable at a temporary folder, a test writes GLSL
 * there, and one pixel read back after a frame tells which shader drew the quad. The captured log
 * must name the shader and the reason. The last test stands outside the fixture and simulates a
 * missing device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ApplicationPaths.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::Color;
using engine::ScreenPixels;

// A content root of its own with the shaders each case needs.
class ShaderFallbackTest : public testing_support::RenderTest {
  protected:
    // The members below are initialised before this body runs, so the path is set and the content
    // variable already points at it.
    ShaderFallbackTest() { std::filesystem::create_directories(root / "Shaders"); }
    ~ShaderFallbackTest() override {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void WriteShader(const std::string& name, const std::string& text) {
        // The name may hold a slash: "Test/Magenta" becomes Shaders/Test/Magenta.glsl, so the
        // folder in between has to be made first.
        const auto path = root / "Shaders" / (name + ".glsl");
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // draw looks for it.
        std::ofstream(path) << text;
    }
    // A full-screen quad in an orthographic camera's view, drawn with `shaderName`.
    void DrawQuadWith(const std::string& shaderName) {
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 0, -1});
        cam->backgroundColor = Color(0, 0, 0, 1);
        auto* quad = engine::GameObject::Create("Quad");
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        quad->AddComponent<engine::MeshFilter>()->mesh = mesh;
        auto material = std::make_shared<engine::Material>(engine::Shader::Find(shaderName));
        // Yellow differs from both the black background and the magenta test shader, so the pixel
        // shows which one drew.
        material->SetColor(Color(1, 1, 0, 1));
        quad->AddComponent<engine::MeshRenderer>()->material = material;
        DrawFrame();
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rider-shaders-" + std::to_string(::getpid()));
    // Declared before the environment entry, which is given a pointer into this string.
    std::string rootText = root.string();
    testing_support::ScopedEnvironment content{
        {engine::ApplicationPaths::kContentVariable, rootText.c_str()}};
};

TEST_F(ShaderFallbackTest, AShaderFromContentDrawsWithItsOwnCode) {
    WriteShader("Test/Magenta", R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
void main() { gl_Position = u_MatrixVP * u_ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)");
    DrawQuadWith("Test/Magenta");
    // Magenta can come only from the file's own fragment code, as the material's colour is yellow.
    EXPECT_EQ(ScreenPixels::GetPixel(32, 24), Color(1, 0, 1, 1));
}

TEST_F(ShaderFallbackTest, AMissingOrBrokenShaderIsSaidWithItsNameAndDrawsPlain) {
    struct Case {
        const char* name;
        const char* source;  // nullptr: no file
        const char* said;
    };
    const Case cases[] = {
        {"Test/Missing", nullptr, "cannot be read"},
        {"Test/Broken", "#ifdef FRAGMENT\nout vec4 o; void main() { o = nonsense; }\n#endif\n",
         "does not compile"},
        {"Test/NoLink",
         "#ifdef VERTEX\nvoid helper();\nvoid main() { helper(); }\n#endif\n#ifdef FRAGMENT\nout "
         "vec4 o; void main() { o = vec4(1); }\n#endif\n",
         "does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.source) WriteShader(c.name, c.source);
        DrawQuadWith(c.name);
        // The plain shader: the material's colour.
        EXPECT_EQ(ScreenPixels::GetPixel(32, 24), Color(1, 1, 0, 1));
        EXPECT_TRUE(log.sink->Contains(std::string("Shader \"") + c.name + "\""));
        EXPECT_TRUE(log.sink->Contains(c.said));
        // Emptied first, since a plain assignment would build the new engine while the old one is
        // still alive.
        eng.reset();
        eng = std::make_unique<engine::Engine>();
    }
}

TEST(GraphicsDeviceTest, WithoutOpenGLFramesGoUndrawnAndTheReasonIsSaidOnce) {
    testing_support::LogCapture log;
    engine::GraphicsDevice::SimulateUnavailable("no EGL device");
    engine::RenderPipeline::RequestScreen();
    EXPECT_FALSE(engine::RenderPipeline::RenderFrame());
    EXPECT_FALSE(engine::RenderPipeline::RenderFrame());
    auto ensured = engine::GraphicsDevice::Ensure();
    EXPECT_FALSE(ensured);
    EXPECT_NE(ensured.why().find("no EGL device"), std::string::npos);
    // Two frames and a direct request have failed by now, yet the reason is logged a single time.
    EXPECT_EQ(log.sink->Count("No OpenGL: no EGL device"), 1u);
    // Shutdown also ends the simulated failure, so tests that follow in this process can get a
    // device.
    engine::GraphicsDevice::Shutdown();
    EXPECT_TRUE(engine::GraphicsDevice::available());
}

}  // namespace

#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "game/GameFixture.h"
#include "game/SettingController.h"
#include "support/RenderFixture.h"

namespace game_test {

// The game's engine set-up with the render context recording what it executes and the drawing
// state reset (no temporaries, an empty command-buffer pool, no global shader values).
class RenderTest : public GameTest {
  protected:
    RenderTest() { Clean(); }
    ~RenderTest() override {
        Clean();
        engine::ScriptableRenderContext::SetRecording(false);
    }
    // Fresh drawing state; the context goes on recording.
    static void Clean() {
        testing_support::ResetRendering();
        engine::ScriptableRenderContext::SetRecording(true);
    }

    static void SetEffectsLevel(int level) {
        Game::SettingController::SetSetting(Game::SettingController::IntSetting::VFXInt, level);
    }

    // A camera frame of that size whose target has a depth buffer.
    static engine::RenderingData Frame(int width, int height) {
        engine::RenderingData data;
        data.cameraData.cameraTargetDescriptor =
            engine::RenderTextureDescriptor(width, height, engine::TextureFormat::ARGB32, 24);
        return data;
    }

    static std::string Target(const engine::RenderTargetIdentifier& id) {
        switch (id.kind()) {
            case engine::RenderTargetIdentifier::Kind::CameraTarget:
                return "camera";
            case engine::RenderTargetIdentifier::Kind::Temporary:
                return engine::Shader::IdToName(id.nameId());
            case engine::RenderTargetIdentifier::Kind::Texture:
                return "texture";
        }
        return "?";
    }

    // One line per executed command, for example "get _BlurTex 540x960 depth 0 bilinear",
    // "blit camera > _BlurTex", "blit _BlurTex > _BlurTex2 via blur", "_Offset = 9.6",
    // "release _ScreenTex".
    static std::vector<std::string> Executed() {
        using Kind = engine::CommandBuffer::Command::Kind;
        std::vector<std::string> lines;
        for (const auto& e : engine::ScriptableRenderContext::recorded()) {
            const auto& c = e.command;
            const std::string name = engine::Shader::IdToName(c.nameId);
            switch (c.kind) {
                case Kind::GetTemporaryRT:
                    lines.push_back(
                        "get " + name + " " + std::to_string(c.descriptor.width) + "x" +
                        std::to_string(c.descriptor.height) + " depth " +
                        std::to_string(c.descriptor.depthBufferBits) +
                        (c.filter == engine::FilterMode::Bilinear ? " bilinear" : " not bilinear"));
                    break;
                case Kind::ReleaseTemporaryRT:
                    lines.push_back("release " + name);
                    break;
                case Kind::Blit:
                    lines.push_back("blit " + Target(c.source) + " > " + Target(c.destination) +
                                    (c.material ? " via " + c.material->name : ""));
                    break;
                case Kind::SetGlobalFloat: {
                    char value[32];
                    std::snprintf(value, sizeof value, "%.4g", static_cast<double>(c.value));
                    lines.push_back(name + " = " + value);
                    break;
                }
                case Kind::SetGlobalTexture:
                    lines.push_back("global " + name + " = " + Target(c.source));
                    break;
            }
        }
        return lines;
    }

    // The names of the command buffers the recorded commands came from, each once in order.
    static std::vector<std::string> Buffers() {
        std::vector<std::string> names;
        for (const auto& e : engine::ScriptableRenderContext::recorded()) {
            if (names.empty() || names.back() != e.buffer) names.push_back(e.buffer);
        }
        return names;
    }

    // Runs the pass's clean-up the way the pipeline does after the camera.
    static void Cleanup(engine::ScriptableRenderPass& pass,
                        engine::ScriptableRenderContext& context) {
        engine::CommandBuffer cmd("cleanup");
        pass.OnCameraCleanup(cmd);
        context.ExecuteCommandBuffer(cmd);
    }
};

}  // namespace game_test

/*
 * Carries out recorded command buffers against the GL back end, the shader globals and the render
 * texture pool. Temporaries are kept in a static map by property id, so one context can create a
 * texture that another reads or releases. Making a temporary also publishes it as the global
 * texture of the same id, and releasing it clears that global. Copies and texture globals turn
 * their identifiers into real textures at the moment they run, so they see what earlier commands
 * left behind.
 */
#include "engine/render/ScriptableRenderContext.h"

#include <map>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/GLBackend.h"

namespace engine {

namespace {

struct Recording {
    bool on = false;
    std::vector<ScriptableRenderContext::Executed> executed;
};

Recording& TheRecording() {
    static Recording recording;
    return recording;
}

// Temporaries live by property id until released, across command buffers and cameras.
std::map<int, std::shared_ptr<RenderTexture>>& Temporaries() {
    static std::map<int, std::shared_ptr<RenderTexture>> temporaries;
    return temporaries;
}

// Yields nullptr for a temporary that was not made or is already released, and for a Texture
// identifier holding no texture. A missing camera, or one without a target texture, means the
// screen.
std::shared_ptr<RenderTexture> Resolve(const RenderTargetIdentifier& id, Camera* camera) {
    switch (id.kind()) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            if (camera && camera->targetTexture) return camera->targetTexture;
            return GLBackend::ScreenTarget();
        case RenderTargetIdentifier::Kind::Temporary: {
            auto it = Temporaries().find(id.nameId());
            return it != Temporaries().end() ? it->second : nullptr;
        }
        case RenderTargetIdentifier::Kind::Texture:
            return id.texture();
    }
    return nullptr;
}

}  // namespace

void ScriptableRenderContext::ExecuteCommandBuffer(CommandBuffer& buffer) {
    auto& recording = TheRecording();
    for (const auto& c : buffer.commands()) {
        // Noted before it runs, so a copy skipped below for want of a texture is still in the
        // record.
        if (recording.on) recording.executed.push_back({buffer.name, c});
        using Kind = CommandBuffer::Command::Kind;
        switch (c.kind) {
            case Kind::GetTemporaryRT: {
                auto& slot = Temporaries()[c.nameId];
                // Asking again for a held id gives the old texture back first, so the pool may
                // hand the same one out again when the shape is unchanged. Without this the pool
                // would go on counting it as in use.
                if (slot) RenderTexture::ReleaseTemporary(slot);
                slot = RenderTexture::GetTemporary(c.descriptor);
                // Set on every request, because a pooled texture still has the filter of its
                // previous user.
                slot->filterMode = c.filter;
                Shader::SetGlobalTexture(c.nameId, slot);
                break;
            }
            case Kind::ReleaseTemporaryRT: {
                auto it = Temporaries().find(c.nameId);
                // Releasing an id that is not held does nothing, so a pass may release twice or
                // without having made it.
                if (it == Temporaries().end()) break;
                RenderTexture::ReleaseTemporary(it->second);
                Temporaries().erase(it);
                // Unbinds the id, so that shaders do not go on reading a texture the pool may hand
                // to someone else.
                Shader::SetGlobalTexture(c.nameId, TextureRef{});
                break;
            }
            case Kind::Blit: {
                auto source = Resolve(c.source, m_camera);
                auto destination = Resolve(c.destination, m_camera);
                // A copy with either end unresolved is skipped without a message. The two local
                // pointers keep the textures alive during the call.
                if (source && destination) GLBackend::Blit(*source, *destination, c.material.get());
                break;
            }
            case Kind::SetGlobalFloat:
                Shader::SetGlobalFloat(c.nameId, c.value);
                break;
            case Kind::SetGlobalTexture:
                Shader::SetGlobalTexture(c.nameId, Resolve(c.source, m_camera));
                break;
        }
    }
}

void ScriptableRenderContext::SetRecording(bool on) {
    // Switching off keeps what was recorded; ClearRecorded empties it.
    TheRecording().on = on;
}
const std::vector<ScriptableRenderContext::Executed>& ScriptableRenderContext::recorded() {
    return TheRecording().executed;
}
void ScriptableRenderContext::ClearRecorded() {
    TheRecording().executed.clear();
}

void ScriptableRenderContext::ReleaseAllTemporaries() {
    for (auto& [id, texture] : Temporaries()) {
        RenderTexture::ReleaseTemporary(texture);
        Shader::SetGlobalTexture(id, TextureRef{});
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    Temporaries().clear();
}

std::shared_ptr<RenderTexture> ScriptableRenderContext::Temporary(int nameId) {
    auto it = Temporaries().find(nameId);
    return it != Temporaries().end() ? it->second : nullptr;
}

}  // namespace engine

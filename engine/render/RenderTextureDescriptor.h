#pragma once
#include "engine/Texture2D.h"

namespace engine {

// The shape of a render texture: size, bits of depth buffer (0 for none) and colour format.
struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int depthBufferBits = 0;
    TextureFormat colorFormat = TextureFormat::ARGB32;

    RenderTextureDescriptor() = default;
    RenderTextureDescriptor(int w, int h, TextureFormat format = TextureFormat::ARGB32,
                            int depthBits = 0)
        : width(w), height(h), depthBufferBits(depthBits), colorFormat(format) {}
    bool operator==(const RenderTextureDescriptor&) const = default;
};

}  // namespace engine

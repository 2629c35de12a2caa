#pragma once
#include <string>

namespace engine {

class ScriptableRenderer;
struct RenderingData;

// A plug-in of the render pipeline, listed by the pipeline asset. The pipeline calls Create
// once (before the feature's first frame) and AddRenderPasses for every camera of every frame.
class ScriptableRendererFeature {
  public:
    virtual ~ScriptableRendererFeature() = default;
    std::string name;
    bool isActive = true;
    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;

    // Create once; the pipeline calls it.
    void EnsureCreated() {
        if (m_created) return;
        m_created = true;
        Create();
    }

  private:
    bool m_created = false;
};

}  // namespace engine

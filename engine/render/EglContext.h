#pragma once
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

// A headless OpenGL 3.3 core context on EGL's surfaceless platform (Mesa): real OpenGL with no
// display and no window, for any user. Frames are drawn into framebuffer objects only.
class EglContext : public GraphicsContext {
  public:
    // A new context made current, or why there is none.
    static Result<std::unique_ptr<EglContext>> Create();
    ~EglContext() override;

    bool MakeCurrent() override;
    void Present(unsigned, int, int) override {}
    bool showsFrames() const override { return false; }
    std::string Describe() const override;

  private:
    EglContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_renderer;
};

}  // namespace engine

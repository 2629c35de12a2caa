#pragma once
#include <memory>

namespace engine {

class RenderTexture;

// Where a copy reads or draws: the colour of the camera being rendered, a temporary render
// texture by its property id, or a given render texture.
class RenderTargetIdentifier {
  public:
    enum class Kind { CameraTarget, Temporary, Texture };

    // The camera's colour.
    RenderTargetIdentifier() = default;
    static RenderTargetIdentifier CameraTarget() { return {}; }
    // The temporary texture made under this property id.
    RenderTargetIdentifier(int nameId) : m_kind(Kind::Temporary), m_id(nameId) {}
    RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
        : m_kind(Kind::Texture), m_texture(std::move(texture)) {}

    Kind kind() const { return m_kind; }
    int nameId() const { return m_id; }
    const std::shared_ptr<RenderTexture>& texture() const { return m_texture; }
    bool operator==(const RenderTargetIdentifier& o) const {
        return m_kind == o.m_kind && m_id == o.m_id && m_texture == o.m_texture;
    }

  private:
    Kind m_kind = Kind::CameraTarget;
    int m_id = 0;
    std::shared_ptr<RenderTexture> m_texture;
};

}  // namespace engine

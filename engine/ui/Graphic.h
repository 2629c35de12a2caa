#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class VertexHelper;

// Something drawn on a canvas. While enabled it is registered with its canvas (the nearest
// canvas on its object or above), which is where pointer hit tests look for targets.
class Graphic : public Behaviour {
  public:
    Graphic() = default;
    ~Graphic() override;

    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }
    // The canvas it registers with (found on each enable).
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // Marks the graphic for redrawing; the model counts the requests.
    void SetAllDirty() { ++m_dirtyCount; }
    int dirtyCount() const { return m_dirtyCount; }
    // Marks only the vertices for rebuilding (a mesh effect changed); counted apart.
    void SetVerticesDirty() { ++m_verticesDirtyCount; }
    int verticesDirtyCount() const { return m_verticesDirtyCount; }

    void OnEnable() override;
    void OnDisable() override;

    // Emits the graphic's own vertices for its laid-out rectangle `local` (its own space), before
    // the mesh effects run: one quad in its colour, corners top-left, top-right, bottom-right,
    // bottom-left, texture coordinates 0..1 across it. Graphics that shape their mesh override it
    // (a rich-text label's cells are built apart, see GraphicMesh).
    virtual void OnPopulateMesh(VertexHelper& vh, const Rect& local) const;

    Color m_color = Color::White();
    bool m_raycastTarget = true;

  private:
    int m_dirtyCount = 0;
    int m_verticesDirtyCount = 0;
};

// The graphics registered with each canvas: what pointer hit tests visit. Main thread only.
class GraphicRegistry {
  public:
    static void RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // Removes the graphic from every canvas.
    static void Unregister(Graphic* graphic);
    static std::vector<Graphic*> GetGraphicsForCanvas(const Canvas* canvas);
    static bool IsRegistered(const Graphic* graphic);
    static void Reset();

  private:
    static std::map<const Canvas*, std::vector<Graphic*>>& Table();
};

// A picture; the sprite is named by its resource id.
class Image : public Graphic {
  public:
    Image() = default;
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { m_pixelsPerUnitMultiplier = value; }

    std::string m_sprite;
    // Scales a sliced sprite's border: above 1 the corners draw smaller. Kept in the model only
    // (images without a sprite draw a solid quad whatever it is).
    float m_pixelsPerUnitMultiplier = 1.0f;
};

// A picture from a texture (named by its resource id); `m_UVRect` is the part of the texture
// drawn, in 0..1 texture units. Without a texture it draws a solid quad in its colour.
class RawImage : public Graphic {
  public:
    RawImage() = default;
    const std::string& texture() const { return m_Texture; }
    void SetTexture(const std::string& id) {
        m_Texture = id;
        SetAllDirty();
    }

    std::string m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

// Where a label's lines sit across its rectangle: each line on its own (Left, Center, Right).
enum class HorizontalAlignmentOptions : int32_t { Left = 0, Center = 1, Right = 2 };
// Where the block of lines sits between the rectangle's top and bottom edges.
enum class VerticalAlignmentOptions : int32_t { Top = 0, Middle = 1, Bottom = 2 };

// A text label.
class Text : public Graphic {
  public:
    Text() = default;
    const std::string& text() const { return m_text; }
    void SetText(const std::string& t) { m_text = t; }
    // The names of the label's font asset and of its shared material (the material's name
    // starts with the font's: "<font> Material", "<font>_Outline", ...). The shipped UI font is
    // "DejaVuSans" (content/Fonts).
    const std::string& fontAssetName() const { return m_fontAsset; }
    const std::string& sharedMaterialName() const { return m_sharedMaterial; }
    std::string m_text;
    int m_fontSize = 14;
    std::string m_fontAsset = "DejaVuSans";
    std::string m_sharedMaterial = "DejaVuSans Material";
    // Alignment within the laid-out rectangle; the default is its top-left corner.
    HorizontalAlignmentOptions m_HorizontalAlignment = HorizontalAlignmentOptions::Left;
    VerticalAlignmentOptions m_VerticalAlignment = VerticalAlignmentOptions::Top;
    // The share (0, 0.5 or 1) of the free width before a line, of the free height above the block.
    float HorizontalShare() const { return static_cast<float>(m_HorizontalAlignment) * 0.5f; }
    float VerticalShare() const { return static_cast<float>(m_VerticalAlignment) * 0.5f; }
    // The resource name of the inline picture set its <sprite> tags draw from
    // (TextSpriteSet::kResourcePrefix + name); "Default" holds the coin at 0.
    std::string m_SpriteAsset = "Default";
};

}  // namespace engine

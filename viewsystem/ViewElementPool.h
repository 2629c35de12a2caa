#pragma once
#include "engine/Handle.h"
#include "utility/components/nobjectpool/TransformCacheBase.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace ViewSystem {

// The container under which pooled element instances wait. It keeps the size of the scene's
// first canvas, so pooled instances keep a screen-sized parent.
class ViewElementPool : public QuillbeamGames::TransformCacheBase {
  public:
    ViewElementPool() = default;

    void Start() override;
    void Update() override;

    engine::Canvas* canvas();
    engine::RectTransform* canvasUIRect();
    engine::RectTransform* uiRect();

    bool EnableWidthAndHeightSyneInEditorMode = false;  // editor option, not read

  private:
    void SyncSize();
    engine::Handle<engine::Canvas> m_canvas;
    engine::Handle<engine::RectTransform> m_canvasUIRect;
    engine::Handle<engine::RectTransform> m_uiRect;
    float oriX = 0.0f;
    float oriY = 0.0f;
};

}  // namespace ViewSystem

#pragma once
#include "engine/Event.h"
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class GameObject;
}

namespace Game {

// The small indicator that shows while the coin double runs. It redraws when a double starts and
// whenever its element starts to show; it does not hide by itself when the period runs out (the
// next show or the next double redraws it). `root` is its child "Root" unless set before it
// wakes. Main thread only.
class UI_SodaFever : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kRootPath = "Root";

    engine::Handle<engine::GameObject> root;

    bool show() const { return m_show; }
    // Stores the value and switches `root` on or off.
    void show(bool value);

    void Awake() override;
    void OnStartShow() override;
    void OnDestroy() override;
    void Refresh();

  private:
    bool m_show = false;
    engine::Event<>::Token m_doubleToken = 0;
};

}  // namespace Game

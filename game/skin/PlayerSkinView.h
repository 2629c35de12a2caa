#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "game/GameShapes.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace Game {

class PlayerSkinData;

// Puts skins on a rider model: the head skin's model below `headRoot`, the body paint's
// material on `bodyRenderer` and the board paint's on `boardRenderer`. It follows every skin
// change event of the skin system, so a skin tried on shows at once, and LoadSavedSet puts the
// worn set back. It subscribes when it wakes (or, when the skin system does not exist yet, as
// soon as it does: at its start or its first LoadSavedSet) and ends its subscriptions when it
// is destroyed. Main thread only.
class PlayerSkinView : public engine::Behaviour {
  public:
    // The render layer of the skin page's preview rider and of its camera.
    static constexpr int kPreviewLayer = GameShapes::kPreviewLayer;

    // Injected: the skin system (the application controller's when not set).
    PlayerSkinData* playerSkinData = nullptr;
    // Editor data.
    bool isUIPreview = false;
    engine::Handle<engine::Renderer> bodyRenderer;
    engine::Handle<engine::Renderer> boardRenderer;
    engine::Handle<engine::Transform> headRoot;

    // Ids of the skins shown now ("" before the first).
    std::string currentShownHead;
    std::string currentShownBodyPaint;
    std::string currentShownBoardPaint;

    // Replaces whatever is below `headRoot` with a copy of the head's model (an unknown id shows
    // the default head), placed by the skin; on the preview layer for the preview.
    void SetHead(const std::string& id);
    void SetBodyPaint(const std::string& id);
    void SetBoardPaint(const std::string& id);
    // Shows the worn set (reading it puts a skin no longer owned back to the default).
    void LoadSavedSet();

    // A view on a rider model made by GameShapes::AddRider (its "Body", "Board" and
    // "HeadRoot"), added to the model's object.
    static PlayerSkinView* AddToModel(engine::GameObject* model, bool isUIPreview);

    // Whether the view follows a skin system's change events now.
    bool IsSubscribed() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Finds the skin system and subscribes to it, once.
    PlayerSkinData* Bind();
    void Unsubscribe();

    bool BoundAlive() const;

    // The system subscribed to; its handle tells when it has gone (a system made without a
    // shared owner cannot be watched and must outlive the view).
    PlayerSkinData* m_bound = nullptr;
    engine::Handle<PlayerSkinData> m_boundLife;
    bool m_boundShared = false;
    engine::Event<const std::string&>::Token m_headToken = 0, m_bodyToken = 0, m_boardToken = 0;
};

// Shows exactly one child of `skinRoot`, for looks bound to an event or an animation.
class SkinChanger : public engine::Behaviour {
  public:
    engine::Handle<engine::Transform> skinRoot;

    // Activates child `skinIndex` and deactivates every other; a negative index deactivates
    // all. An index at or past the child count is logged ("skinIndex : N is bigger than
    // skinRoot.childCount") and changes nothing.
    void SetSkin(int skinIndex);

  protected:
    bool UsesFrameLoop() const override { return false; }
};

}  // namespace Game

#pragma once

namespace engine {

class GameObject;
class Graphic;

// One graphic under a screen point (see EventSystem::RaycastAll).
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;  // the graphic's object
    int drawIndex = 0;                 // its place in the draw order (higher is drawn later)
    bool interactable = true;          // no canvas group that reaches it turns interaction off
};

}  // namespace engine

#pragma once
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "viewsystem/ViewController.h"

namespace Game {

// The page controller once it takes requests; nullptr before it is ready and after it has gone.
inline ViewSystem::ViewController* Controller() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->IsReady() ? c : nullptr;
}

// The screens take their parts by name when they wake: `part` becomes the T on the object at
// `path` under `root`, unless it is set already (by the template's data or a test). A missing
// object or component leaves it empty.
template <class T>
void FindPart(engine::GameObject* root, const char* path, engine::Handle<T>& part) {
    if (part.Get() || !root) return;
    if (auto* o = root->Find(path)) part.Reset(o->GetComponent<T>());
}

// The same for a part that is an object.
inline void FindPart(engine::GameObject* root, const char* path,
                     engine::Handle<engine::GameObject>& part) {
    if (part.Get() || !root) return;
    part.Reset(root->Find(path));
}

}  // namespace Game

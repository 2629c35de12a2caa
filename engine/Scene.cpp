#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Scene::~Scene() = default;

void Scene::AddRoot(std::shared_ptr<GameObject> object) { m_roots.push_back(std::move(object)); }

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == object; });
    if (it == m_roots.end()) return nullptr;
    auto out = *it;
    m_roots.erase(it);
    return out;
}

}  // namespace engine

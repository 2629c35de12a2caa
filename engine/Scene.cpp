/*
 * Keeps a scene's roots in two maps under the same order number: m_roots owns every root,
 * m_awakeRoots points to the ones that are not dormant. Each change must keep both in step and
 * report to Engine::NoteHierarchyChange.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<std::shared_ptr<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<std::shared_ptr<GameObject>> out;
    out.reserve(m_roots.size());
    for (auto& [order, root] : m_roots) out.push_back(root);
    return out;
}

void Scene::AddRoot(std::shared_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // Numbers start at 1 and only grow between moves, so a new root lands last in both maps.
    raw->m_rootOrder = ++m_nextOrder;
    m_roots.emplace(raw->m_rootOrder, std::move(object));
    if (!raw->m_dormant) m_awakeRoots.emplace(raw->m_rootOrder, raw);
    Engine::NoteHierarchyChange();
}

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    auto it = m_roots.find(object->m_rootOrder);
    // A matching number is not enough: MoveRoot hands numbers out again, so an object that left
    // may carry one now used by another root.
    if (it == m_roots.end() || it->second.get() != object) return nullptr;
    auto out = std::move(it->second);
    m_roots.erase(it);
    m_awakeRoots.erase(object->m_rootOrder);
    Engine::NoteHierarchyChange();
    return out;
}

int Scene::RootIndex(const GameObject* object) const {
    int index = 0;
    for (auto& [order, root] : m_roots) {
        if (root.get() == object) return index;
        ++index;
    }
    return 0;
}

// Renumbers every root from 1: with A, B, C, moving A to index 2 leaves B, C, clamps 2 to 0..2 and
// gives B, C, A. The snapshot owns the objects while the maps are empty.
void Scene::MoveRoot(GameObject* object, int index) {
    auto list = GetRootGameObjects();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == object; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    m_roots.clear();
    m_awakeRoots.clear();
    m_nextOrder = 0;
    Engine::NoteHierarchyChange();
    for (auto& root : list) AddRoot(std::move(root));
}

void Scene::RootDormancyChanged(GameObject* object) {
    auto it = m_roots.find(object->m_rootOrder);
    if (it == m_roots.end() || it->second.get() != object) return;
    if (object->m_dormant) {
        m_awakeRoots.erase(object->m_rootOrder);
    } else {
        m_awakeRoots.emplace(object->m_rootOrder, object);
    }
    Engine::NoteHierarchyChange();
}

}  // namespace engine

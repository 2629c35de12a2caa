#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects in creation order. Scenes are built by registered
// builders and owned by the engine. Adding and removing a root costs the log of the number of
// roots; the frame's walk sees only the roots that are not dormant (GameObject::SetDormant).
class Scene {
  public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    bool IsBuilding() const { return m_building; }
    // The roots in order (a snapshot).
    std::vector<std::shared_ptr<GameObject>> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(m_roots.size()); }

  private:
    friend class Engine;
    friend class GameObject;
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> RemoveRoot(GameObject* object);
    // The root's place among the roots, and moving it there (both linear in the roots).
    int RootIndex(const GameObject* object) const;
    void MoveRoot(GameObject* object, int index);
    // A root's dormancy changed.
    void RootDormancyChanged(GameObject* object);
    // The roots that the frame visits, in order.
    template <class F>
    void ForEachAwakeRoot(F&& visit) const {
        for (auto& [order, root] : m_awakeRoots) visit(root);
    }

    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    bool m_building = false;
    uint64_t m_nextOrder = 0;
    // Keyed by each root's order number (GameObject::m_rootOrder).
    std::map<uint64_t, std::shared_ptr<GameObject>> m_roots;
    std::map<uint64_t, GameObject*> m_awakeRoots;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine

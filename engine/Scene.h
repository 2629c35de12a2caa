#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects in creation order. Scenes are built by registered
// builders and owned by the engine.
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
    const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return m_roots; }

private:
    friend class Engine;
    friend class GameObject;
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> RemoveRoot(GameObject* object);

    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    bool m_building = false;
    std::vector<std::shared_ptr<GameObject>> m_roots;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine

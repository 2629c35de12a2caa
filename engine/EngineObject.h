#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {

// Base of the engine's own objects (scene objects, components, data assets): a name, an
// instance id unique in the process, and a destroyed flag. Destroying is deferred to the end of
// the frame; weak handles read as empty from then on.
class EngineObject : public Object {
  public:
    EngineObject();
    EngineObject(const EngineObject& other);
    EngineObject& operator=(const EngineObject& other);
    ~EngineObject() override = default;

    const std::string& GetName() const { return m_name; }
    virtual void SetName(const std::string& name) { m_name = name; }
    int32_t GetInstanceID() const { return m_instanceId; }
    bool IsDestroyed() const { return m_destroyed; }

    // Marks the object for destruction at the end of the current frame.
    static void Destroy(EngineObject* object);
    // Destroys at once (scene unloads, shutdown, tests).
    static void DestroyImmediate(EngineObject* object);

  protected:
    friend class Engine;
    friend class GameObject;
    // Runs the object's own destruction: callbacks and detaching. Called once.
    virtual void DestroyNow() { MarkDestroyed(); }
    void MarkDestroyed();
    bool m_destroyPending = false;

  private:
    std::string m_name;
    int32_t m_instanceId;
    bool m_destroyed = false;
};

// True when the pointer is set and the object is not destroyed (the engine's "null" test).
inline bool IsAlive(const EngineObject* o) {
    return o && !o->IsDestroyed();
}

}  // namespace engine

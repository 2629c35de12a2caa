#include "engine/EngineObject.h"

#include "engine/Engine.h"

namespace engine {

namespace {
int32_t NewId() {
    static int32_t fallback = 0;
    if (auto* e = Engine::TryCurrent()) return e->NextInstanceId();
    return --fallback;  // objects made with no engine (plain tests) get negative ids
}
}  // namespace

EngineObject::EngineObject() : m_instanceId(NewId()) {}

EngineObject::EngineObject(const EngineObject& other)
    : Object(other), m_name(other.m_name), m_instanceId(NewId()) {}

EngineObject& EngineObject::operator=(const EngineObject& other) {
    m_name = other.m_name;
    return *this;
}

void EngineObject::MarkDestroyed() {
    m_destroyed = true;
    Engine::NoteHierarchyChange();  // a destroyed object or component leaves the frame's walk
}

void EngineObject::Destroy(EngineObject* object) {
    if (!object || object->m_destroyed || object->m_destroyPending) return;
    object->m_destroyPending = true;
    if (auto* e = Engine::TryCurrent()) {
        e->QueueDestroy(object);
    } else {
        DestroyImmediate(object);
    }
}

void EngineObject::DestroyImmediate(EngineObject* object) {
    if (!object || object->m_destroyed) return;
    auto keep = object->weak_from_this().lock();  // stays alive until this call returns
    object->DestroyNow();
}

}  // namespace engine

/*
 * Finds objects and their components by key in a list of pairs and remembers the answers. The
 * component lookup goes through the object lookup first and has a second cache that is used only
 * with useCache. Nothing here empties the caches, so a change to data shows only for keys not
 * asked for before, whereas Has scans the list each time.
 */
#include "game/scenekit/ReferenceLinker.h"

#include <algorithm>

#include "engine/Log.h"

namespace Game {

void ReferenceLinker::ArrayDictionary::Set(std::vector<PairStruct>& pairs, const std::string& key,
                                           engine::GameObject* value) {
    for (auto& pair : pairs) {
        if (pair.key == key) {
            // Stops at the first match, the same pair that Get reads; later duplicates keep their
            // value.
            pair.value = value;
            return;
        }
    }
    pairs.push_back({key, value});
}

bool ReferenceLinker::ArrayDictionary::Remove(std::vector<PairStruct>& pairs,
                                              const std::string& key) {
    auto before = pairs.size();
    std::erase_if(pairs, [&](const PairStruct& p) { return p.key == key; });
    return pairs.size() != before;
}

std::string ReferenceLinker::OwnerName() const {
    return gameObject() ? gameObject()->GetName() : std::string("<none>");
}

engine::GameObject* ReferenceLinker::Get(const std::string& key) {
    if (!m_sceneObjectCache)
        m_sceneObjectCache = std::make_unique<decltype(m_sceneObjectCache)::element_type>();
    auto cached = m_sceneObjectCache->find(key);
    if (cached != m_sceneObjectCache->end()) return cached->second.Get();
    engine::GameObject* result = nullptr;
    auto pair =
        std::find_if(data.begin(), data.end(), [&](const PairStruct& p) { return p.key == key; });
    // A pair whose handle is empty counts as found: the result is null, but no error is logged.
    if (pair != data.end()) {
        result = pair->value.Get();
    } else {
        engine::Log::Error("Can not find key(" + key + ") in [" + OwnerName() + "].");
    }
    // Cached whatever useCache says: a missing key is reported once.
    (*m_sceneObjectCache)[key] = result;
    return result;
}

bool ReferenceLinker::Has(const std::string& key) const {
    return std::any_of(data.begin(), data.end(), [&](const PairStruct& p) { return p.key == key; });
}

engine::Component* ReferenceLinker::GetComponentFor(
    const std::string& key, engine::Component* (*lookup)(engine::GameObject*)) {
    engine::GameObject* object = Get(key);
    // Ends before the component cache is touched, so a missing object adds no component error and
    // no entry.
    if (!object) return nullptr;
    auto look = [&]() {
        engine::Component* c = lookup(object);
        if (!c) {
            engine::Log::Error("Can not get Component with key(" + key + ") in [" + OwnerName() +
                               "].");
        }
        return c;
    };
    if (!useCache) return look();
    if (!m_componentCache)
        m_componentCache = std::make_unique<decltype(m_componentCache)::element_type>();
    auto cached = m_componentCache->find(key);
    // The cache goes by key alone. If a key was first asked for as one component type, a request
    // for another gets that same component, and the cast in the template Get returns null unless
    // it fits.
    if (cached != m_componentCache->end()) return cached->second.Get();
    engine::Component* found = look();
    (*m_componentCache)[key] = found;
    return found;
}

}  // namespace Game

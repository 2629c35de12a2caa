/*
 * Keeps shared objects in one process-wide map by path; registering a path again replaces its
 * object, and clearing drops only the table's own references.
 */
#include "engine/DataAsset.h"

namespace engine {

std::map<std::string, std::shared_ptr<EngineObject>>& Resources::Table() {
    static std::map<std::string, std::shared_ptr<EngineObject>> table;
    return table;
}

void Resources::Register(const std::string& path, std::shared_ptr<EngineObject> object) {
    Table()[path] = std::move(object);
}

std::shared_ptr<EngineObject> Resources::Load(const std::string& path) {
    auto it = Table().find(path);
    return it == Table().end() ? nullptr : it->second;
}

void Resources::Clear() {
    Table().clear();
}

}  // namespace engine

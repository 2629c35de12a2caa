#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/EngineObject.h"

namespace engine {

// A data object made in the editor (or by content files): plain fields, no scene. Systems that
// are data assets are driven through run-time copies (Engine::InstantiateAsset), made field by
// field through the type registry; so an asset has no copy constructor.
class DataAsset : public EngineObject {
  public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
};

// The resources table: objects by path. A missing path gives nullptr.
class Resources {
  public:
    static void Register(const std::string& path, std::shared_ptr<EngineObject> object);
    static std::shared_ptr<EngineObject> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    static void Clear();

  private:
    static std::map<std::string, std::shared_ptr<EngineObject>>& Table();
};

}  // namespace engine

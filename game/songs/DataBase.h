#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Game {

class CurrencySystem;
class SongSaveDataManager;

// Common base of pack and song records. A record is read from its JSON file, gets its injected
// members filled, then the preference mapper applies the stored members over it under the
// entity id `id`. Main thread only.
class DataBase : public engine::Object {
  public:
    enum class UnlockResult : int32_t { Success = 0, Error = 1, NotApplicable = 2 };

    ~DataBase() override = default;

    // Filled by injection right after the record is read.
    SongSaveDataManager* songSaveDataManager = nullptr;
    CurrencySystem* currencySystem = nullptr;

    // True for records read from the game's own content; set by the loader, never from a file.
    bool isBuiltIn = false;
    // Entity id of the persisted members.
    std::string id;
    // Cover image, relative to the record's content root.
    std::string coverPath;

    virtual bool IsUnlock() const = 0;

    bool IsBuiltIn() const { return isBuiltIn; }
    void SetIsBuiltIn(bool value) { isBuiltIn = value; }

    // The cover from the library's texture cache, or none while it is not loaded.
    std::shared_ptr<engine::EngineObject> cover() const;
    bool HasCover() const { return cover() != nullptr; }
    // Asks the library to load the cover with a minimum loading time drawn from 0.1 to 0.8 s
    // (so covers that arrive together appear one after another), keeping a cached texture.
    // Returns the loading routine, or none without a library.
    std::shared_ptr<engine::Routine> LoadImage(std::function<void()> OnComplete);
};

}  // namespace Game

/*
 * Serves a record's cover through the song library, using the cover path as the key: one method
 * looks up a loaded texture, the other starts a load. Both give null without a library.
 */
#include "game/songs/DataBase.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

std::shared_ptr<engine::EngineObject> DataBase::cover() const {
    return songSaveDataManager ? songSaveDataManager->GetTexture2D(coverPath) : nullptr;
}

std::shared_ptr<engine::Routine> DataBase::LoadImage(std::function<void()> OnComplete) {
    if (!songSaveDataManager) {
        // OnComplete is not called here, so a caller that gets null has to carry on by itself.
        engine::Log::Warning("Cover of " + id + " cannot load: the record has no song library");
        return nullptr;
    }
    float loadingTime = engine::Random::Range(0.1f, 0.8f);
    return songSaveDataManager->LoadImage(coverPath, isBuiltIn, loadingTime, false,
                                          std::move(OnComplete));
}

}  // namespace Game

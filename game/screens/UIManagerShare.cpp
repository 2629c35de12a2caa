#include "engine/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "game/api/QB_APIController.h"
#include "game/screens/UIManager.h"
#include "game/services/GifManager.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

namespace {

// The share sheet's subject and message.
constexpr const char* kAppNameTerm = "AppName";
constexpr const char* kShareTextTerm = "ShareText";

}  // namespace

void UIManager::OnShareClick(engine::Component*) {
    auto* gif = gifManager;
    if (!gif) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        gif = app ? app->GetComponentLifeCycle<GifManager>() : nullptr;
    }
    const std::string path = gif ? gif->GetGifPath() : std::string();
    // An empty path would open the sheet with the text alone, under the GIF's type.
    if (path.empty()) {
        engine::Log::Warning("Share: the run has no saved GIF yet; nothing is shared");
        return;
    }
    auto shared =
        QB_APIController::Share(path, engine::LocalizationManager::GetTranslation(kAppNameTerm),
                                engine::LocalizationManager::GetTranslation(kShareTextTerm),
                                QB_APIController::ShareType::GIF);
    if (!shared) engine::Log::Warning("Share: the run's GIF was not shared: " + shared.why());
}

}  // namespace Game

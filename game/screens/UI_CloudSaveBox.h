#pragma once
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/auth/AuthUser.h"
#include "game/PageNames.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class DateTime;
class LocalizationParamsManager;
class Text;
}  // namespace engine

namespace Game {

// The overlay "CloudSave": sign in with Apple, Google or Facebook, upload the local save or
// download the cloud one (each after a confirmation box), and what the account holds: the linked
// providers (each button's "Check"), the last upload and download times and the start of the user
// id. Sign-in, transfers and their cool-downs are the manager's; long steps run behind "Loading"
// and end in a toast. Every label is recomputed from the manager on each refresh; the window
// listens to the manager only between its before-show and before-leave. Parts are found by name
// when it wakes ("Panel/Apple", "Panel/Google", "Panel/Facebook" with "Check", "Panel/Upload",
// "Panel/Download", "Panel/Back", "Panel/LastUpload", "Panel/LastDownload", "Panel/UID"). Main
// thread only.
class UI_CloudSaveBox : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kCloudSave;
    static constexpr const char* kCheck = "Check";

    engine::Handle<engine::Button> appleSigninBtn, googleSigninBtn, facegookSigninBtn;
    engine::Handle<engine::Button> uploadBtn, downloadBtn, backBtn;
    engine::Handle<engine::LocalizationParamsManager> lastUploadTimeParams, lastDownloadTimeParams;
    engine::Handle<engine::Text> uidText;
    bool isLoginProccess = false;

    void Awake() override;
    void OnBeforeShow() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;
    void RefreshView() override;

    void OnLoginFinish(const std::optional<engine::AuthUser>& user);
    void OnStartUpload();
    void OnStartDownload();
    static std::string GetUploadResultString(CloudSaveAndAuthManager::UploadResult result,
                                             const std::string& extraMessage);
    // A time as the window shows it (month/day/year hour:minute:second AM|PM).
    static std::string TimeText(const engine::DateTime& local);

  private:
    void FindParts();
    void WireSignIn(engine::Button* button, CloudSaveAndAuthManager::Provider provider);
    void OnSignInClick(engine::Button* button, CloudSaveAndAuthManager::Provider provider);
    void OnUploadClick();
    void OnDownloadClick();
    void Subscribe();
    void Unsubscribe();

    CloudSaveAndAuthManager* m_subscribed = nullptr;
    engine::Event<>::Token m_refreshToken = 0, m_metadataToken = 0;
    engine::Event<const std::optional<engine::AuthUser>&>::Token m_loginToken = 0;
};

}  // namespace Game

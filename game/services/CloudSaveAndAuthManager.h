#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Result.h"
#include "engine/auth/AuthCredential.h"
#include "engine/auth/AuthResult.h"
#include "engine/auth/AuthUser.h"
#include "engine/services/IObjectStore.h"
#include "engine/services/ObjectMetadata.h"
#include "game/services/CloudSaveRules.h"
#include "utility/singletons/SceneSingleton.h"

namespace engine {
class TypeRegistry;
class IAuthentication;
class IAppleSignIn;
class IFacebookSignIn;
class IGoogleSignIn;
}  // namespace engine

namespace Game {

// The signed-in cloud user and the cloud save of the player's preferences. One per process (a
// scene singleton kept across scene loads); the splash calls Init once.
//
// Sign-in: Apple, Google or Facebook sign in to the authentication service, or link to the
// account already signed in. Every outcome ends with OnLoginProgressFinish (the user, or none).
//
// Cloud save: the preference snapshot (gzip of its JSON) under "save_datas/<user id>/data.vusk"
// with the custom metadata "LastDownloadTime" (the UTC+8 stamp of the account's last download),
// and the push token beside it. Uploads are refused for uploadCdTime after the save last
// changed, downloads for eachDownloadMinInterval after the account's last download. A download
// is checked whole and written in one store transaction, then the game restarts from the splash.
//
// Main thread: every request is made here and every answer (the services hand theirs over)
// runs here; completion callbacks and events run on the main thread too.
class CloudSaveAndAuthManager : public QuillbeamGames::SceneSingleton<CloudSaveAndAuthManager> {
  public:
    enum class Provider : int32_t { None = 0, Apple = 1, Google = 2, Facebook = 4 };
    enum class UploadResult : int32_t { Success = 0, Faild = 1, ColdDown = 2 };

    static constexpr const char* AppleProviderId = "apple.com";
    static constexpr const char* SaveFileName = "data.vusk";
    static constexpr const char* TokenFileName = "token.txt";
    static constexpr const char* kSaveFolder = "save_datas/";
    static constexpr const char* kLastDownloadTime = "LastDownloadTime";
    static constexpr const char* FCM_TokenKey() { return "FCM_Token"; }
    static constexpr int64_t uploadCdTime = CloudSaveRules::uploadCdTime;
    static constexpr int64_t eachDownloadMinInterval = CloudSaveRules::eachDownloadMinInterval;
    static constexpr uint64_t maxAllowedSize = CloudSaveRules::maxAllowedSize;
    static constexpr const char* kNotInit = "SignIn return due to the manager is not init.";
    static constexpr const char* kLogTag = "[CloudSave]";

    // The outside clients the manager works with. Init takes the process's own (engine's auth
    // and store layers) unless a test installed others first.
    struct Clients {
        std::shared_ptr<engine::IAuthentication> auth;
        std::shared_ptr<engine::IGoogleSignIn> google;
        std::shared_ptr<engine::IFacebookSignIn> facebook;
        std::shared_ptr<engine::IAppleSignIn> apple;
        // Opens the object store with the keys of one user (the user's keys reach that user's
        // objects only); the reason when it cannot.
        std::function<engine::Result<std::shared_ptr<engine::IObjectStore>>(
            const engine::AuthUser&)>
            openStore;
    };
    static void InstallClients(Clients clients);
    // The process's own clients (the engine's auth layer and the store the settings name).
    static Clients DefaultClients();

    // ---- sign-in
    // The splash's start: the manager on an object of its own kept across scene loads (made
    // when there is none yet), then Init.
    static void StartFromSplash();
    void Init();
    bool IsInit() const { return isInit; }
    void Apple_SignIn();
    void Google_SignIn();
    void Facebook_SignIn();
    void SignOut();
    Provider CurrentAuthProvider();
    void ResetLogin();
    void AuthStateChanged();
    const std::optional<engine::AuthUser>& User() const { return user; }

    // Raised with the signed-in user after a sign-in or link, and with none when a sign-in ends
    // without one or the signed-in user changes.
    engine::Event<const std::optional<engine::AuthUser>&> OnLoginProgressFinish;

    // The one persisted member ("__entity.CloudSaveAndAuthManager.__single.neverShowHint").
    bool neverShowHint = false;

    // ---- cloud save
    using UploadCallback = std::function<void(UploadResult, const std::string&)>;
    using DownloadCallback = std::function<void(bool)>;
    using MetadataCallback = std::function<void(const std::optional<engine::ObjectMetadata>&)>;

    void Upload(UploadCallback onComplete);
    void Download(DownloadCallback onComplete);
    bool CheckCanDownload() const;
    // The stamp of the account's last download (seconds of the UTC+8 clock, as a date), or none.
    std::optional<engine::DateTime> LastDownloadTime() const;
    void GetStorageMetadata(MetadataCallback onComplete);
    // Checks and applies downloaded snapshot bytes, then restarts the game from the splash; false
    // (and nothing written, no restart) for bytes that are not a whole snapshot.
    bool DownloadComplete(const std::vector<uint8_t>& bytes);
    bool IsStorageAvaliable() const { return user.has_value(); }

    // The metadata of the save object last seen, for the user it was read for; none after a
    // sign-out or a change of user. Static: it survives the restart after a download.
    static const std::optional<engine::ObjectMetadata>& CachedMetadata();
    static void SetCachedMetadata(std::string userId,
                                  std::optional<engine::ObjectMetadata> metadata);
    static const std::string& CachedUserId();

    // Downloads ignore the period while set (nothing in the game sets it).
    bool forceCanDownload = false;
    engine::Event<> OnMetadataUpdate;
    engine::Event<> OnRefreshView;

    // The push token, kept in the preference store under FCM_TokenKey().
    static std::string FCM_Token();
    static void FCM_Token(const std::string& token);

    // The object names of the signed-in user ("" while signed out or for an id that may not name
    // an object).
    const std::string& StorageRef() const { return _storage_ref; }
    const std::string& TokenRef() const { return _storege_token_ref; }

    // How the game shows a toast (the device's toast) and restarts from the splash. Tools and
    // tests replace them; empty: the defaults.
    static inline std::function<void(const std::string&)> showToast;
    static inline std::function<void()> restartGame;
    static void ShowToast(const std::string& text);

    // Blocks until the signed-in user's store has answered every request made so far (the answers
    // then wait for the main thread). Tools that step the frames themselves; not the game.
    void WaitForStore();

    // Forgets the cached metadata, the installed clients and the hooks (tests).
    static void ResetStatics();

  protected:
    void HandleDestroyed() override;

  private:
    static Clients& Installed();
    void SignInOrLink(const engine::AuthCredential& credential);
    void OnSignedIn(const engine::AuthResult& result, bool link);
    void SetUser(std::optional<engine::AuthUser> newUser);
    // Builds the object names and opens the store for the signed-in user; false (logged) when
    // the id may not name an object or the store cannot open.
    bool EnsureStorage();
    void FinishUpload(UploadCallback onComplete, UploadResult result, const std::string& text);
    void FinishDownload(DownloadCallback onComplete, bool ok);
    static void LeaveLoading();
    static void Restart();

    bool isInit = false;
    std::optional<engine::AuthUser> user;
    Provider _currentAuthProvider = Provider::None;
    engine::Event<>::Token m_stateToken = 0;
    std::shared_ptr<engine::IAuthentication> m_auth;
    std::shared_ptr<engine::IObjectStore> storage;
    std::string _storage_ref, _storege_token_ref;
    std::string m_storageUser;  // whose keys `storage` holds
};

// Registers the manager (its persisted member) and the cloud save window.
void RegisterCloudSaveTypes(engine::TypeRegistry& registry);

inline CloudSaveAndAuthManager::Provider operator|(CloudSaveAndAuthManager::Provider a,
                                                   CloudSaveAndAuthManager::Provider b) {
    return static_cast<CloudSaveAndAuthManager::Provider>(static_cast<int32_t>(a) |
                                                          static_cast<int32_t>(b));
}
inline bool HasFlag(CloudSaveAndAuthManager::Provider set, CloudSaveAndAuthManager::Provider flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Game

// The cloud-save half of CloudSaveAndAuthManager: upload, download, the save's metadata and the
// restore of a downloaded snapshot.
#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/ObjectName.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/api/QB_APIController.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/splash/LoadingManager.h"
#include "utility/utilitys/Utility.h"

namespace Game {

namespace {

// The one copy of the save object's metadata that Cached() keeps for the whole process, shared by
// every manager instance. The cool-down and period checks read the metadata without looking at the
// id, so both fields must be replaced together when the user changes.
struct CachedState {
    std::string userId;
    std::optional<engine::ObjectMetadata> metadata;
};

CachedState& Cached() {
    static CachedState state;
    return state;
}

// Failure, HTTP status and message of a store answer, for the log (never a key or token).
template <class T>
std::string Describe(const engine::ObjectStoreResult<T>& result) {
    // Status 0 counts as no HTTP answer and is left out. A failure with status 503 and reason
    // "busy" ends in " (status 503): busy".
    std::string text = std::string(engine::ToString(result.failure()));
    if (result.status() != 0) text += " (status " + std::to_string(result.status()) + ")";
    if (!result.why().empty()) text += ": " + result.why();
    return text;
}

void LogCloud(const std::string& text) {
    engine::Log::Info(std::string(CloudSaveAndAuthManager::kLogTag) + text);
}

void WarnCloud(const std::string& text) {
    engine::Log::Warning(std::string(CloudSaveAndAuthManager::kLogTag) + text);
}

std::string ProgressText(const char* what, uint64_t transferred, uint64_t total) {
    return std::string("Cloud Save ") + what + " Progress: " + std::to_string(transferred) +
           " of " + std::to_string(total) + " bytes transferred.";
}

}  // namespace

// Empty until an upload, a metadata read or a download stamp has stored an answer. Upload then
// applies no cool-down and CheckCanDownload allows the download.
const std::optional<engine::ObjectMetadata>& CloudSaveAndAuthManager::CachedMetadata() {
    return Cached().metadata;
}

const std::string& CloudSaveAndAuthManager::CachedUserId() {
    return Cached().userId;
}

void CloudSaveAndAuthManager::SetCachedMetadata(std::string userId,
                                                std::optional<engine::ObjectMetadata> metadata) {
    Cached().userId = std::move(userId);
    Cached().metadata = std::move(metadata);
}

std::string CloudSaveAndAuthManager::FCM_Token() {
    return EntityToPrefs::PrefsProvider::GetString(FCM_TokenKey(), "");
}

void CloudSaveAndAuthManager::FCM_Token(const std::string& token) {
    EntityToPrefs::PrefsProvider::SetString(FCM_TokenKey(), token);
}

// An installed showToast replaces the platform toast completely; the default is reached only while
// it is unset.
void CloudSaveAndAuthManager::ShowToast(const std::string& text) {
    if (showToast) return showToast(text);
    QB_APIController::ShowToastMessage(text);
}

// Called by DownloadComplete after a snapshot has been applied, so that the game starts again on
// the restored values. An installed restartGame takes over entirely, and with no current engine
// nothing happens.
void CloudSaveAndAuthManager::Restart() {
    if (restartGame) return restartGame();
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    // The splash runs the whole start-up again; without one the game scene is loaded afresh.
    if (engine->HasScene(LoadingManager::kSceneName))
        LoadingManager::RestartFromSplash();
    else
        engine->LoadSceneAtEndOfFrame(GameScene::kName);
}

// Makes storage and both object names match the signed-in user, reopening them after a change of
// user. Upload, Download and GetStorageMetadata call it before they touch the store. On false
// there is no open store, and the next call tries again from the start.
bool CloudSaveAndAuthManager::EnsureStorage() {
    if (!user) return false;
    if (storage && m_storageUser == user->userId) return true;
    // The previous user's store and names go first, so a failure further down cannot leave them in
    // use for the new user.
    storage.reset();
    _storage_ref.clear();
    _storege_token_ref.clear();
    m_storageUser.clear();
    // The id is checked before it becomes part of a name: nothing else may pick the object.
    auto save = engine::ObjectName::ForUser(kSaveFolder, user->userId, SaveFileName);
    auto token = engine::ObjectName::ForUser(kSaveFolder, user->userId, TokenFileName);
    if (!save || !token) {
        WarnCloud("The signed-in user's id cannot name a save: " +
                  (save ? token.why() : save.why()));
        return false;
    }
    auto& open = Installed().openStore;
    if (!open) {
        WarnCloud("No object store is set up");
        return false;
    }
    auto opened = open(*user);
    if (!opened) {
        WarnCloud("The object store cannot start: " + opened.why());
        return false;
    }
    // Members are filled only after both names and the store have succeeded. m_storageUser is what
    // the early return above compares, so it must never name a user whose store did not open.
    storage = std::move(opened).value();
    _storage_ref = std::move(save).value();
    _storege_token_ref = std::move(token).value();
    m_storageUser = user->userId;
    return true;
}

// The common end of every upload, refused ones included: the caller's callback first, then the
// view listeners. A refusal reaches it before Upload returns, so callers must expect their
// callback to run during the call.
void CloudSaveAndAuthManager::FinishUpload(UploadCallback onComplete, UploadResult result,
                                           const std::string& text) {
    if (onComplete) onComplete(result, text);
    if (OnRefreshView.HasListeners()) OnRefreshView.Invoke();
}

void CloudSaveAndAuthManager::FinishDownload(DownloadCallback onComplete, bool ok) {
    if (onComplete) onComplete(ok);
    if (OnRefreshView.HasListeners()) OnRefreshView.Invoke();
}

// Sends the current prefs as the user's save. The checks run from cheap to costly: user,
// cool-down, then store. The cool-down counts from the object's last change as held in the cache,
// so a metadata write such as the download stamp can restart it too.
void CloudSaveAndAuthManager::Upload(UploadCallback onComplete) {
    if (!user) return FinishUpload(std::move(onComplete), UploadResult::Faild, "");
    engine::ObjectMetadata::Custom custom;
    if (const auto& cached = CachedMetadata()) {
        // Milliseconds between the store's update time and the device clock. If the device clock
        // runs behind, this is negative and still counts as cooling down.
        const int64_t elapsed = engine::WallClock::NowUnixMillis() - cached->updated.UnixMillis();
        if (elapsed < uploadCdTime * 1000) {
            return FinishUpload(std::move(onComplete), UploadResult::ColdDown,
                                CloudSaveRules::ColdDownText(elapsed));
        }
        // The copy keeps "LastDownloadTime" on the object.
        custom = cached->custom;
    }
    if (!EnsureStorage()) return FinishUpload(std::move(onComplete), UploadResult::Faild, "");
    // An empty token means none was saved, so there is nothing to send. The callbacks capture
    // nothing and can therefore run after the manager is gone.
    if (const std::string token = FCM_Token(); !token.empty()) {
        // Its outcome is not awaited: the save goes up either way.
        storage->Put(
            _storege_token_ref, engine::IObjectStore::Bytes(token.begin(), token.end()), {},
            [](engine::ObjectStoreResult<engine::ObjectMetadata> result) {
                if (!result) WarnCloud("The push token was not uploaded: " + Describe(result));
            },
            [](uint64_t transferred, uint64_t total) {
                LogCloud(ProgressText("Token Upload", transferred, total));
            });
    }
    // The prefs are captured here, before the transfer starts; values changed while it runs are
    // not part of this save.
    auto snapshot = EntityToPrefs::PrefsProvider::GetCompressSnapShot(
        EntityToPrefs::PrefsProvider::GetSnapShot());
    // The answer may come after the manager is destroyed, so the callback holds a handle and
    // checks it instead of capturing this. The user id is copied because user may change in the
    // meantime.
    engine::Handle<CloudSaveAndAuthManager> self(this);
    const std::string forUser = user->userId;
    storage->Put(
        _storage_ref, std::move(snapshot), std::move(custom),
        [self, forUser, onComplete](engine::ObjectStoreResult<engine::ObjectMetadata> result) {
            auto* me = self.Get();
            if (!result) {
                WarnCloud(Describe(result));
                if (me) me->FinishUpload(onComplete, UploadResult::Faild, "");
                return;
            }
            // Only the user it was uploaded for keeps it (a change of user meanwhile drops it).
            if (me && me->user && me->user->userId == forUser)
                SetCachedMetadata(forUser, std::move(result).value());
            LogCloud("Finished uploading...");
            // Success is reported even when the user has changed, since the object was written;
            // only the caching is skipped. With the manager gone, onComplete is not called at all.
            if (me) me->FinishUpload(onComplete, UploadResult::Success, "");
        },
        [](uint64_t transferred, uint64_t total) {
            LogCloud(ProgressText("Upload", transferred, total));
        });
}

// Refuses only when a readable stamp shows the last download to be too recent. The force flag, an
// empty cache, and an absent or unreadable stamp each allow the download.
bool CloudSaveAndAuthManager::CheckCanDownload() const {
    if (forceCanDownload) return true;
    const auto& cached = CachedMetadata();
    if (!cached) return true;
    auto stamp = cached->Find(kLastDownloadTime);
    auto seconds = stamp ? CloudSaveRules::ParseDownloadStamp(*stamp) : std::nullopt;
    if (!seconds) return true;
    const auto& clock = engine::WallClock::Current();
    // The stamp holds clock-face seconds rather than Unix time, so the local offset is added
    // before comparing. Unix second 1000 at an offset of 3600 reads as 4600.
    const int64_t localNow = clock.NowUnixMillis() / 1000 + clock.LocalOffsetSeconds();
    return CloudSaveRules::DownloadPeriodOver(*seconds, localNow);
}

// Uses the same lookup as CheckCanDownload but ignores the force flag. It gives none when nothing
// is cached or the stamp is absent or unreadable.
std::optional<engine::DateTime> CloudSaveAndAuthManager::LastDownloadTime() const {
    const auto& cached = CachedMetadata();
    if (!cached) return std::nullopt;
    auto stamp = cached->Find(kLastDownloadTime);
    auto seconds = stamp ? CloudSaveRules::ParseDownloadStamp(*stamp) : std::nullopt;
    if (!seconds) return std::nullopt;
    return QuillbeamGames::Utility::GetDateTimeFromTimeStamp(*seconds);
}

// Fetches the save, applies it, restarts the game and then stamps the object with the download
// time. The period is checked before the store is opened, so a refused download causes no
// transfer.
void CloudSaveAndAuthManager::Download(DownloadCallback onComplete) {
    if (!user) {
        FinishDownload(std::move(onComplete), false);
        LeaveLoading();
        return;
    }
    if (!CheckCanDownload()) {
        const std::string text =
            engine::LocalizationManager::GetTranslation("CloudSave/CloudSave_DownloadIntervalDes");
        LogCloud(text);
        ShowToast(text);
        return FinishDownload(std::move(onComplete), false);
    }
    if (!EnsureStorage()) return FinishDownload(std::move(onComplete), false);
    engine::Handle<CloudSaveAndAuthManager> self(this);
    const std::string forUser = user->userId;
    // The size cap goes to the store with the request. It limits the compressed bytes; the
    // inflated size has its own cap in DownloadComplete.
    storage->Get(
        _storage_ref, maxAllowedSize,
        [self, forUser, onComplete](engine::ObjectStoreResult<engine::IObjectStore::Bytes> result) {
            auto* me = self.Get();
            // With the manager gone the bytes are dropped unapplied and onComplete is not called.
            if (!me) return;
            if (!result) {
                WarnCloud(Describe(result));
                return me->FinishDownload(onComplete, false);
            }
            // This must come before DownloadComplete, or one account's save would replace the
            // local values while another account is signed in.
            if (!me->user || me->user->userId != forUser) {
                WarnCloud("The download is dropped: the signed-in user changed meanwhile");
                return me->FinishDownload(onComplete, false);
            }
            LogCloud("Download finished.");
            // Only once the snapshot has landed is the download stamped on the object.
            engine::ObjectMetadata::Custom custom;
            // Starts from the cached entries so that the metadata update carries them along with
            // the new stamp.
            if (const auto& cached = CachedMetadata()) custom = cached->custom;
            // The name and store are copied before DownloadComplete because it calls Restart; the
            // stamp then still goes to the object the bytes came from, whatever the restart does
            // to the manager's members.
            const std::string name = me->_storage_ref;
            auto store = me->storage;
            // False means nothing was applied, so no stamp is written and the failed attempt does
            // not start the waiting period.
            if (!me->DownloadComplete(result.value())) {
                LeaveLoading();
                return me->FinishDownload(onComplete, false);
            }
            // The snapshot is already applied by now, so an exception while stamping is only
            // logged and the download still counts as successful.
            try {
                // The store keeps metadata names lower-case: one entry of the stamp, renewed.
                custom.erase(CloudSaveRules::Lower(kLastDownloadTime));
                // Written as plain decimal text, the form ParseDownloadStamp reads back.
                custom[kLastDownloadTime] = std::to_string(QuillbeamGames::Utility::GetTimeStamp());
                store->UpdateMetadata(
                    name, std::move(custom),
                    [self, forUser](engine::ObjectStoreResult<engine::ObjectMetadata> stamped) {
                        auto* me = self.Get();
                        // A failed stamp write is not the player's concern: the old cache stands.
                        if (!stamped || !me || !me->user || me->user->userId != forUser) return;
                        SetCachedMetadata(forUser, std::move(stamped).value());
                    });
            } catch (const std::exception& e) {
                WarnCloud(std::string("The download was not stamped: ") + e.what());
            }
            // Reports success without waiting for the stamp's answer, which may arrive later and
            // refresh the cache.
            me->FinishDownload(onComplete, true);
        },
        [](uint64_t transferred, uint64_t total) {
            LogCloud(ProgressText("Download", transferred, total));
        });
}

// Runs in three steps, and a failure in either of the first two returns false before the next:
// check the bytes, apply the snapshot, restart. The restart is requested before this returns, so
// the caller's stamping follows it.
bool CloudSaveAndAuthManager::DownloadComplete(const std::vector<uint8_t>& bytes) {
    // Checked whole before anything is written: a bad download leaves the store as it was.
    auto snapshot = CloudSaveRules::ReadSnapShot(bytes, CloudSaveRules::MaxInflatedBytes());
    if (!snapshot) {
        WarnCloud(snapshot.why());
        return false;
    }
    auto applied = EntityToPrefs::PrefsProvider::ApplySnapShotInTransaction(*snapshot);
    if (!applied) {
        WarnCloud("The downloaded save was not applied: " + applied.why());
        return false;
    }
    Restart();
    return true;
}

// Reads the save object's metadata into the cache and hands it to the callback. If the object does
// not exist yet, it also starts a first upload. Without a user only the callback runs, and
// OnMetadataUpdate is not raised.
void CloudSaveAndAuthManager::GetStorageMetadata(MetadataCallback onComplete) {
    if (!user) {
        if (onComplete) onComplete(std::nullopt);
        return;
    }
    // Raises the event before the callback. It captures this, so the store's answer may call it
    // only after self.Get() has returned a live manager.
    auto finish = [this](const MetadataCallback& done,
                         const std::optional<engine::ObjectMetadata>& metadata) {
        if (OnMetadataUpdate.HasListeners()) OnMetadataUpdate.Invoke();
        if (done) done(metadata);
    };
    if (!EnsureStorage()) return finish(onComplete, std::nullopt);
    engine::Handle<CloudSaveAndAuthManager> self(this);
    const std::string forUser = user->userId;
    storage->GetMetadata(
        _storage_ref, [self, forUser, onComplete,
                       finish](engine::ObjectStoreResult<engine::ObjectMetadata> result) {
            auto* me = self.Get();
            if (!me) return;
            const bool sameUser = me->user && me->user->userId == forUser;
            if (result) {
                // Cached before finish runs, so listeners of OnMetadataUpdate already see the new
                // values.
                if (sameUser) SetCachedMetadata(forUser, result.value());
                return finish(onComplete, sameUser ? std::optional(result.value()) : std::nullopt);
            }
            if (result.failure() == engine::ObjectStoreFailure::Missing && sameUser) {
                // Only a save that is not there gets a first one: any other failure (the network,
                // the server) must not overwrite a real save with this device's values.
                engine::Log::Info("Save file not exsit!! Do automatically upload one time!");
                // The first upload passes no callback; its result shows through OnRefreshView and
                // the log. The caller still gets none below, and the metadata is cached once the
                // upload succeeds.
                me->Upload(nullptr);
            } else {
                WarnCloud("The save's metadata could not be read: " + Describe(result));
            }
            finish(onComplete, std::nullopt);
        });
}

// Does nothing while no store has been opened, so it can be called at any time.
void CloudSaveAndAuthManager::WaitForStore() {
    if (storage) storage->WaitIdle();
}

// Clears the state that outlives a manager instance. With the two hooks unset, ShowToast and
// Restart go back to their defaults; an instance's own open store is not touched.
void CloudSaveAndAuthManager::ResetStatics() {
    Cached() = CachedState{};
    Installed() = Clients{};
    showToast = nullptr;
    restartGame = nullptr;
}

}  // namespace Game

/*
 * Runs the cloud save panel: provider sign-in, upload, download and the display of the account's
 * state. Clicks lead to the loading overlay first, and the work starts from that overlay's shown
 * callback. Upload and download finish in their own callbacks, while a sign-in finishes through
 * the manager's login event, which the box hears only between OnBeforeShow and OnBeforeLeave.
 * RefreshView reads everything afresh from CloudSaveAndAuthManager, so the events need to carry no
 * state to it.
 */
#include "game/screens/UI_CloudSaveBox.h"

#include <cstdio>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_MessageBox.h"
#include "game/screens/UI_MessageBubble.h"

namespace Game {

namespace {

using Manager = CloudSaveAndAuthManager;

std::string T(const char* term) {
    return engine::LocalizationManager::GetTranslation(term);
}

// The work is passed as the page's shown callback so that it starts behind the overlay. Without a
// controller the callback is dropped and the work does not start.
void ShowLoading(std::function<void()> whenShown) {
    if (auto* c = Controller())
        c->ShowOverlayViewPage(PageNames::kLoading, false, nullptr, nullptr, std::move(whenShown));
}

// Counterpart of ShowLoading: a path that ends the work has to call this, or the overlay stays up.
void LeaveLoading() {
    if (auto* c = Controller())
        c->LeaveOverlayViewPage(PageNames::kLoading, 0.4f, nullptr, false, false, false, true);
}

// Moves the instant itself by the local offset, so the result is fit only for reading its calendar
// fields. An offset of 8 hours is 28800 seconds and adds 28800000 ms.
engine::DateTime ToLocal(const engine::DateTime& utc) {
    return engine::DateTime::FromUnixMillis(
        utc.UnixMillis() + int64_t{engine::WallClock::Current().LocalOffsetSeconds()} * 1000);
}

}  // namespace

void UI_CloudSaveBox::FindParts() {
    auto* root = gameObject();
    FindPart(root, "Panel/Apple", appleSigninBtn);
    FindPart(root, "Panel/Google", googleSigninBtn);
    FindPart(root, "Panel/Facebook", facegookSigninBtn);
    FindPart(root, "Panel/Upload", uploadBtn);
    FindPart(root, "Panel/Download", downloadBtn);
    FindPart(root, "Panel/Back", backBtn);
    FindPart(root, "Panel/LastUpload", lastUploadTimeParams);
    FindPart(root, "Panel/LastDownload", lastDownloadTimeParams);
    FindPart(root, "Panel/UID", uidText);
    // Each provider button links its "Check" mark by key.
    for (auto* button : {appleSigninBtn.Get(), googleSigninBtn.Get(), facegookSigninBtn.Get()}) {
        if (!button) continue;
        auto* o = button->gameObject();
        // RefreshView finds the mark through this linker, so one is added if the button has none.
        // A "Check" entry that is already linked is kept.
        auto* linker = o->GetComponent<ReferenceLinker>();
        if (!linker) linker = o->AddComponent<ReferenceLinker>();
        if (!linker->Has(kCheck))
            if (auto* check = o->Find(kCheck))
                ReferenceLinker::ArrayDictionary::Set(linker->data, kCheck, check);
    }
}

void UI_CloudSaveBox::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    WireSignIn(appleSigninBtn.Get(), Manager::Provider::Apple);
    WireSignIn(googleSigninBtn.Get(), Manager::Provider::Google);
    WireSignIn(facegookSigninBtn.Get(), Manager::Provider::Facebook);
    engine::Handle<UI_CloudSaveBox> self(this);
    if (auto* b = uploadBtn.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnUploadClick();
        });
    if (auto* b = downloadBtn.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnDownloadClick();
        });
    if (auto* b = backBtn.Get())
        b->onClick().AddListener([] {
            if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, 0.4f);
        });
}

void UI_CloudSaveBox::WireSignIn(engine::Button* button, Manager::Provider provider) {
    if (!button) return;
    engine::Handle<UI_CloudSaveBox> self(this);
    engine::Handle<engine::Button> target(button);
    // The box and the button are held by separate handles, since either may be gone when the click
    // is handled.
    button->onClick().AddListener([self, target, provider] {
        if (auto* me = self.Get()) me->OnSignInClick(target.Get(), provider);
    });
}

void UI_CloudSaveBox::OnSignInClick(engine::Button* button, Manager::Provider provider) {
    auto* manager = Manager::Instance();
    if (!manager) return;
    // The linked providers are a set of flags, so several can be linked at once. Clicking a linked
    // one only shows a bubble at its button and starts no sign-in.
    if (HasFlag(manager->CurrentAuthProvider(), provider)) {
        auto* rect = button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        UI_MessageBubble::Show(T("CloudSave/CloudSave_Linked"), rect,
                               UI_MessageBubble::TriPosition::Down, 0, 0, 0.2f, 0.2f, 3.0f);
        return;
    }
    // Set before the overlay is requested and cleared in OnLoginFinish.
    isLoginProccess = true;
    ShowLoading([provider] {
        // The manager is fetched again because this runs later, once the overlay has been shown.
        auto* m = Manager::Instance();
        if (!m) return;
        switch (provider) {
            case Manager::Provider::Apple:
                return m->Apple_SignIn();
            case Manager::Provider::Google:
                return m->Google_SignIn();
            case Manager::Provider::Facebook:
                return m->Facebook_SignIn();
            default:
                return;
        }
    });
}

// Nothing is sent until the player confirms: the confirm button opens the loading overlay, and its
// shown callback calls OnStartUpload. The handle is resolved only at that last step, as the box
// may have gone in between.
void UI_CloudSaveBox::OnUploadClick() {
    engine::Handle<UI_CloudSaveBox> self(this);
    UI_MessageBox::Show(T("CloudSave/CloudSave_UploadTitle"), T("CloudSave/CloudSave_UploadDes"),
                        {{T("Cancel"), nullptr, UI_MessageBox::BtnColor::Pink},
                         {T("Confirm"),
                          [self] {
                              ShowLoading([self] {
                                  if (auto* me = self.Get()) me->OnStartUpload();
                              });
                          },
                          UI_MessageBox::BtnColor::Green}});
}

void UI_CloudSaveBox::OnDownloadClick() {
    engine::Handle<UI_CloudSaveBox> self(this);
    UI_MessageBox::Show(
        T("CloudSave/CloudSave_DownloadTitle"),
        T("CloudSave/CloudSave_DownloadDes") + "\n" + T("CloudSave/CloudSave_DownloadIntervalDes"),
        {{T("Cancel"), nullptr, UI_MessageBox::BtnColor::Pink},
         {T("Confirm"),
          [self] {
              ShowLoading([self] {
                  if (auto* me = self.Get()) me->OnStartDownload();
              });
          },
          UI_MessageBox::BtnColor::Green}});
}

void UI_CloudSaveBox::OnStartUpload() {
    auto* manager = Manager::Instance();
    // The overlay is already up at this point, so even a missing manager has to take it down.
    if (!manager) return LeaveLoading();
    // The callback captures nothing of the box, so the toast and the closing of the overlay still
    // happen if the box is gone by then.
    manager->Upload([](Manager::UploadResult result, const std::string& message) {
        Manager::ShowToast(GetUploadResultString(result, message));
        LeaveLoading();
    });
}

void UI_CloudSaveBox::OnStartDownload() {
    auto* manager = Manager::Instance();
    if (!manager) return LeaveLoading();
    // Handled like the upload result: no use of the box, and the overlay is left on success and on
    // failure.
    manager->Download([](bool ok) {
        Manager::ShowToast(ok ? "Success" : "Faild");
        LeaveLoading();
    });
}

std::string UI_CloudSaveBox::GetUploadResultString(Manager::UploadResult result,
                                                   const std::string& extraMessage) {
    switch (result) {
        case Manager::UploadResult::Success:
            return T("CloudSave/UploadSuccess");
        case Manager::UploadResult::Faild:
            return "Faild";
        // The manager's message is the time text that fills the placeholder. With the message
        // "5m", each "{[time]}" becomes "5m" and the search resumes 2 characters further on, past
        // the inserted text. A message that itself held the placeholder would therefore not be
        // expanded again and could not loop forever.
        case Manager::UploadResult::ColdDown: {
            std::string text = T("CloudSave/UploadColdDown");
            const std::string mark = "{[time]}";
            for (size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + extraMessage.size()))
                text.replace(at, mark.size(), extraMessage);
            return text;
        }
    }
    return "";
}

// Writes month/day/year and a 12-hour clock. Hours 0 and 12 both print as 12, told apart by AM and
// PM: 0:07:09 gives "12:07:09 AM" and 13:07:09 gives "1:07:09 PM".
std::string UI_CloudSaveBox::TimeText(const engine::DateTime& local) {
    const int hour = local.Hour();
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%lld %d:%02d:%02d %s", local.Month(), local.Day(),
                  static_cast<long long>(local.Year()), hour % 12 == 0 ? 12 : hour % 12,
                  local.Minute(), local.Second(), hour < 12 ? "AM" : "PM");
    return text;
}

// Repeated calls with the same manager do nothing, so a handler is not added twice. If the manager
// has changed, the old subscription is cleared first.
void UI_CloudSaveBox::Subscribe() {
    auto* manager = Manager::Instance();
    if (!manager || m_subscribed == manager) return;
    Unsubscribe();
    engine::Handle<UI_CloudSaveBox> self(this);
    m_refreshToken = manager->OnRefreshView.Add([self] {
        if (auto* me = self.Get()) me->RefreshView();
    });
    m_metadataToken = manager->OnMetadataUpdate.Add([self] {
        if (auto* me = self.Get()) me->RefreshView();
    });
    m_loginToken =
        manager->OnLoginProgressFinish.Add([self](const std::optional<engine::AuthUser>& user) {
            if (auto* me = self.Get()) me->OnLoginFinish(user);
        });
    m_subscribed = manager;
}

void UI_CloudSaveBox::Unsubscribe() {
    // The tokens mean something only to the manager that issued them, so they are removed only
    // while that one is still current. m_subscribed is just compared here, never dereferenced,
    // since it may point to a manager that no longer exists.
    if (auto* manager = Manager::ExistingInstance(); manager && manager == m_subscribed) {
        manager->OnRefreshView.Remove(m_refreshToken);
        manager->OnMetadataUpdate.Remove(m_metadataToken);
        manager->OnLoginProgressFinish.Remove(m_loginToken);
    }
    m_subscribed = nullptr;
}

void UI_CloudSaveBox::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    // Subscribing comes before the first refresh in OnStartShow, so a change between the two steps
    // is not missed.
    Subscribe();
}

void UI_CloudSaveBox::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

void UI_CloudSaveBox::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    Unsubscribe();
}

// The user is ignored: a failed sign-in closes the overlay as well, and RefreshView takes the
// outcome from the manager.
void UI_CloudSaveBox::OnLoginFinish(const std::optional<engine::AuthUser>&) {
    isLoginProccess = false;
    RefreshView();
    LeaveLoading();
}

void UI_CloudSaveBox::RefreshView() {
    auto* manager = Manager::Instance();
    if (!manager) return;
    const Manager::Provider linked = manager->CurrentAuthProvider();
    const std::pair<engine::Button*, Manager::Provider> buttons[] = {
        {appleSigninBtn.Get(), Manager::Provider::Apple},
        {googleSigninBtn.Get(), Manager::Provider::Google},
        {facegookSigninBtn.Get(), Manager::Provider::Facebook}};
    for (const auto& [button, flag] : buttons) {
        if (!button) continue;
        if (auto* linker = button->gameObject()->GetComponent<ReferenceLinker>())
            if (auto* check = linker->Get(kCheck)) check->SetActive(HasFlag(linked, flag));
    }
    const bool signedIn = manager->IsStorageAvaliable();
    // Download needs both an available storage and the manager's permission, which is asked for
    // only when the storage is available. Upload stays clickable during its cooldown, which is
    // reported as a result instead.
    if (auto* b = downloadBtn.Get()) b->SetInteractable(signedIn && manager->CheckCanDownload());
    if (auto* b = uploadBtn.Get()) b->SetInteractable(signedIn);

    const std::string none = T("CloudSave/CloudSave_NoLastUploadTime");
    // Both times are optional, and the same "none" text stands in for whichever is missing.
    const auto& cached = Manager::CachedMetadata();
    if (auto* p = lastUploadTimeParams.Get())
        p->SetParameterValue("time", cached ? TimeText(ToLocal(cached->updated)) : none);
    const auto downloaded = manager->LastDownloadTime();
    if (auto* p = lastDownloadTimeParams.Get())
        p->SetParameterValue("time", downloaded ? TimeText(ToLocal(*downloaded)) : none);
    if (auto* t = uidText.Get()) {
        const auto& user = manager->User();
        // Only the first ten characters of the id are shown. A shorter id is shown whole, because
        // substr clips the length.
        t->SetText(user ? "UID:" + user->userId.substr(0, 10) : std::string("UID:none"));
    }
}

}  // namespace Game

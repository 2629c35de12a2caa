/*
 * Stands in for a phone's native layer by recording each toast, share, dialog and vibration in
 * member lists and answering from scripts queued beforehand. Both kinds of alert go through
 * ShowDialog, which takes the next scripted answer, records and prints the dialog, then calls
 * back. Date pickers follow the same order with their own queue. Permission questions keep no
 * state here and go to Permission. Callbacks run inside the call, after the records and queues are
 * updated.
 */
#include "engine/OfflineDevice.h"

#include "engine/DeviceBridge.h"
#include "engine/Permission.h"

namespace engine {

namespace {
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

const char* ShareTypeName(int shareType) {
    switch (shareType) {
        case DeviceBridge::kShareImage:
            return "image";
        case DeviceBridge::kShareGif:
            return "GIF";
        case DeviceBridge::kShareVideo:
            return "video";
        default:
            return "unknown type";
    }
}
}  // namespace

void OfflineDevice::ScriptDialogAnswers(const std::vector<DialogAnswer>& answers) {
    m_scriptedAnswers.insert(m_scriptedAnswers.end(), answers.begin(), answers.end());
}

void OfflineDevice::ScriptDates(const std::vector<std::string>& dates) {
    m_scriptedDates.insert(m_scriptedDates.end(), dates.begin(), dates.end());
}

void OfflineDevice::QB_RequestPermission(const std::string& permission) {
    Permission::RequestUserPermission(permission);
}

int OfflineDevice::QB_PermissionState(const std::string& permission) {
    return Permission::HasUserAuthorizedPermission(permission) ? DeviceBridge::kPermissionGranted
                                                               : DeviceBridge::kPermissionDenied;
}

bool OfflineDevice::QB_HasPermission(const std::string& permission) {
    return Permission::HasUserAuthorizedPermission(permission);
}

// A phone asks for an explanation once the user has refused a request.
bool OfflineDevice::QB_PermissionNeedShowDialog(const std::string& permission) {
    // A granted permission needs no explanation, even if it was requested earlier. Otherwise one
    // recorded request is enough, so before the first request the answer is false.
    if (Permission::HasUserAuthorizedPermission(permission)) return false;
    for (const auto& asked : Permission::Requests()) {
        if (asked == permission) return true;
    }
    return false;
}

void OfflineDevice::QB_Vibration(int milliseconds) {
    m_vibrations.push_back(milliseconds);
}

bool OfflineDevice::QB_HasVibration() {
    return m_hasVibrator;
}

void OfflineDevice::QB_ShowRateUsDialog() {
    ++m_rateUsDialogs;
    DeviceBridge::Print("rate-us prompt");
}

void OfflineDevice::QB_AlertDialog(const std::string& title, const std::string& message,
                                   const std::string& positiveText,
                                   std::shared_ptr<IDialogCallback> callback) {
    // The empty negative text leaves the second button out of the printed line. A one-button
    // dialog still uses up a scripted answer, and without one it reports the negative click.
    ShowDialog({title, message, positiveText, "", DialogAnswer::Negative}, callback);
}

void OfflineDevice::QB_AlertDialogWithCallback(const std::string& title, const std::string& message,
                                               const std::string& positiveText,
                                               const std::string& negativeText,
                                               std::shared_ptr<IDialogCallback> callback) {
    ShowDialog({title, message, positiveText, negativeText, DialogAnswer::Negative}, callback);
}

void OfflineDevice::ShowDialog(Dialog dialog, const std::shared_ptr<IDialogCallback>& callback) {
    // With one scripted Positive and two dialogs, the first is answered positive and empties the
    // queue; the second keeps the Negative its caller filled in.
    if (!m_scriptedAnswers.empty()) {
        dialog.answer = m_scriptedAnswers.front();
        m_scriptedAnswers.pop_front();
    }
    // Read before the dialog is moved into the list below, since the callback choice still needs
    // it afterwards.
    const bool positive = dialog.answer == DialogAnswer::Positive;
    std::string line = "dialog " + Quoted(dialog.title) + ": " + Quoted(dialog.message) + " [" +
                       dialog.positiveText + "]";
    if (!dialog.negativeText.empty()) line += " [" + dialog.negativeText + "]";
    line += positive ? " -> positive" : " -> negative";
    m_dialogs.push_back(std::move(dialog));
    DeviceBridge::Print(line);
    // Called last, so a callback that opens another dialog finds this one already recorded and its
    // answer already taken from the queue.
    if (!callback) return;
    if (positive) {
        callback->onPositiveButtonClick();
    } else {
        callback->onNegativeButtonClick();
    }
}

void OfflineDevice::QB_DatePickerWithCallback(std::shared_ptr<IDatePickerCallback> callback) {
    ++m_datePickers;
    if (m_scriptedDates.empty()) {
        DeviceBridge::Print("date picker -> cancelled");
        return;
    }
    // Copied out before the pop destroys the element. A scripted date is used up even when there
    // is no callback to receive it.
    const std::string date = m_scriptedDates.front();
    m_scriptedDates.pop_front();
    DeviceBridge::Print("date picker -> " + date);
    if (callback) callback->onResultClick(date);
}

void OfflineDevice::QB_ShowToastMessage(const std::string& message) {
    m_toasts.push_back(message);
    DeviceBridge::Print("toast " + Quoted(message));
}

void OfflineDevice::QB_NativeShare(const std::string& mediaPath, const std::string& subject,
                                   const std::string& message, const std::string& authority,
                                   int shareType) {
    m_shares.push_back({mediaPath, subject, message, authority, shareType});
    std::string line = "share ";
    // Without a media path the share is plain text and the share type is not printed, though the
    // record above still keeps it.
    line += mediaPath.empty() ? std::string("text")
                              : std::string(ShareTypeName(shareType)) + " " + mediaPath;
    line += ": " + Quoted(subject) + " " + Quoted(message);
    DeviceBridge::Print(line);
}

}  // namespace engine

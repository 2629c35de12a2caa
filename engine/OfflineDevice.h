#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/IDeviceNative.h"

namespace engine {

// The device's native layer when there is no device: what a phone would show is printed
// (engine::DeviceBridge::Print: the log and the printer `rider` hooks) and kept, so tests and the
// program read it. Dialogs are answered as scripted, one scripted answer per dialog in order, and
// negatively once the script is used up; a date picker is answered with the next scripted date,
// or cancelled (no answer) without one. Answers are given at once on the calling thread; the
// callback proxies hand them to the main thread. Permissions are those of engine::Permission
// (requests are kept there; a test grants them). Vibrations are counted with their lengths.
// Main thread.
class OfflineDevice : public IDeviceNative {
  public:
    enum class DialogAnswer { Positive, Negative };

    struct Dialog {
        std::string title;
        std::string message;
        std::string positiveText;
        std::string negativeText;  // empty for a dialog with one button
        DialogAnswer answer = DialogAnswer::Negative;
    };
    struct Share {
        std::string mediaPath;
        std::string subject;
        std::string message;
        std::string authority;
        int shareType = 0;
    };

    // Answers for the next dialogs, in order (appended to what is still scripted).
    void ScriptDialogAnswers(const std::vector<DialogAnswer>& answers);
    // Dates for the next date pickers, in order.
    void ScriptDates(const std::vector<std::string>& dates);
    void SetHasVibrator(bool hasVibrator) { m_hasVibrator = hasVibrator; }

    const std::vector<std::string>& Toasts() const { return m_toasts; }
    const std::vector<Dialog>& Dialogs() const { return m_dialogs; }
    const std::vector<Share>& Shares() const { return m_shares; }
    // Every vibration length that reached the device, in order.
    const std::vector<int>& VibrationLengths() const { return m_vibrations; }
    int RateUsDialogs() const { return m_rateUsDialogs; }
    int DatePickers() const { return m_datePickers; }

    void QB_RequestPermission(const std::string& permission) override;
    int QB_PermissionState(const std::string& permission) override;
    bool QB_HasPermission(const std::string& permission) override;
    bool QB_PermissionNeedShowDialog(const std::string& permission) override;
    void QB_Vibration(int milliseconds) override;
    bool QB_HasVibration() override;
    void QB_ShowRateUsDialog() override;
    void QB_AlertDialog(const std::string& title, const std::string& message,
                        const std::string& positiveText,
                        std::shared_ptr<IDialogCallback> callback) override;
    void QB_AlertDialogWithCallback(const std::string& title, const std::string& message,
                                    const std::string& positiveText,
                                    const std::string& negativeText,
                                    std::shared_ptr<IDialogCallback> callback) override;
    void QB_DatePickerWithCallback(std::shared_ptr<IDatePickerCallback> callback) override;
    void QB_ShowToastMessage(const std::string& message) override;
    void QB_NativeShare(const std::string& mediaPath, const std::string& subject,
                        const std::string& message, const std::string& authority,
                        int shareType) override;

  private:
    void ShowDialog(Dialog dialog, const std::shared_ptr<IDialogCallback>& callback);

    std::deque<DialogAnswer> m_scriptedAnswers;
    std::deque<std::string> m_scriptedDates;
    bool m_hasVibrator = true;
    std::vector<std::string> m_toasts;
    std::vector<Dialog> m_dialogs;
    std::vector<Share> m_shares;
    std::vector<int> m_vibrations;
    int m_rateUsDialogs = 0;
    int m_datePickers = 0;
};

}  // namespace engine

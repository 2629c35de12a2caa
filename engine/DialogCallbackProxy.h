#pragma once
#include <functional>

#include "engine/IDeviceNative.h"

namespace engine {

// The game's side of a native dialog's buttons. The native layer presses them on its own
// thread; the proxy posts the matching action to the main thread (engine::MainThreadHandoff,
// drained by the main-thread dispatcher every frame), so OnPositive and OnNegative always run in
// the game's main loop, at the next drain. An empty action is skipped.
class DialogCallbackProxy : public IDialogCallback {
  public:
    DialogCallbackProxy() = default;
    DialogCallbackProxy(std::function<void()> onPositive, std::function<void()> onNegative)
        : OnPositive(std::move(onPositive)), OnNegative(std::move(onNegative)) {}

    void onPositiveButtonClick() override;
    void onNegativeButtonClick() override;

    // Set before the dialog is shown; read on the native thread when a button is pressed.
    std::function<void()> OnPositive;
    std::function<void()> OnNegative;
};

}  // namespace engine

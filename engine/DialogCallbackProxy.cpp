#include "engine/DialogCallbackProxy.h"

#include "engine/services/MainThreadHandoff.h"

namespace engine {

// The action is copied when the button is pressed: the proxy may be gone by the time it runs.
void DialogCallbackProxy::onPositiveButtonClick() {
    if (OnPositive) MainThreadHandoff::Post(OnPositive);
}

void DialogCallbackProxy::onNegativeButtonClick() {
    if (OnNegative) MainThreadHandoff::Post(OnNegative);
}

}  // namespace engine

/*
 * Posts the picked date with its own copy of the callback, so the call does not need this proxy to
 * be still alive.
 */
#include "engine/DatePickerCallbackProxy.h"

#include "engine/services/MainThreadHandoff.h"

namespace engine {

void DatePickerCallbackProxy::onResultClick(const std::string& date) {
    if (!OnResult) return;
    MainThreadHandoff::Post([onResult = OnResult, date] { onResult(date); });
}

}  // namespace engine

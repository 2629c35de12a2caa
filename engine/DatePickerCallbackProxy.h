#pragma once
#include <functional>
#include <string>

#include "engine/IDeviceNative.h"

namespace engine {

// The game's side of the native date picker: the picked date (text formatted by the native
// side) reaches OnResult on the main thread, at the next drain of engine::MainThreadHandoff.
class DatePickerCallbackProxy : public IDatePickerCallback {
  public:
    DatePickerCallbackProxy() = default;
    explicit DatePickerCallbackProxy(std::function<void(const std::string& date)> onResult)
        : OnResult(std::move(onResult)) {}

    void onResultClick(const std::string& date) override;

    std::function<void(const std::string& date)> OnResult;
};

}  // namespace engine

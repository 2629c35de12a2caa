/*
 * Keeps a shared time stamp and runs named countdown timers against it. Update first advances the
 * stamp, by the frame delta or from the clock depending on the setting, then updates the timers;
 * LateUpdate removes the finished ones. Registering puts a timer in the shared list and updates it
 * at once, and renewing disposes the timers with the same id before registering again.
 */
#include "utility/components/globaltimer/GlobalTimer.h"

#include <algorithm>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "utility/utilitys/Utility.h"

namespace QuillbeamGames {

int GlobalTimer::Timer::LeftTime() const {
    // Completion at 1000 with the stamp at 940 gives 60; at 1010 the difference is -10 and the
    // result is 0.
    const int left = completeTimeStamp - GlobalTimer::CurrentTimeStamp();
    return left > 0 ? left : 0;
}

void GlobalTimer::Timer::Update() {
    if (Finished) return;
    if (OnUpdate) OnUpdate(LeftTime());
    if (LeftTime() > 0) return;
    if (OnComplete) OnComplete();
    Finished = true;
}

void GlobalTimer::Timer::Dispose() {
    if (m_disposed) return;
    completeTimeStamp = 0;
    // Finished makes later Update calls return early and lets LateUpdate drop the timer; Dispose
    // itself runs no callback.
    Finished = true;
    m_disposed = true;
}

float GlobalTimer::deltaTime() {
    return Instance()->m_deltaTime;
}

float GlobalTimer::fixedDeltaTime() {
    return Instance()->m_fixedDeltaTime;
}

int GlobalTimer::CurrentTimeStamp() {
    // 0 stands for not read yet, so a call before Awake still gets the clock's time.
    if (s_currentTimeStamp == 0) ReadClock();
    return static_cast<int>(s_currentTimeStamp);
}

void GlobalTimer::ReadClock() {
    s_currentTimeStamp = Utility::GetTimeStamp();
}

void GlobalTimer::Awake() {
    setting = engine::Resources::Load<GlobalTimerSetting>("GlobalTimerSetting");
    if (!setting) setting = std::make_shared<GlobalTimerSetting>();
    ReadClock();
}

void GlobalTimer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ReadClock();
}

void GlobalTimer::Update() {
    if (!setting)
        setting = std::make_shared<GlobalTimerSetting>();  // cleared by someone: the defaults
    m_deltaTime = engine::Time::deltaTime();
    tempRegulateRate += m_deltaTime;
    if (setting->refreshTimeMethod == GlobalTimerSetting::RefreshTimeMethod::FrameDelta) {
        s_currentTimeStamp += m_deltaTime;
    } else {
        ReadClock();
    }
    // A copy: callbacks may register or renew timers.
    auto timers = allTimer;
    // Newest first. A timer disposed by an earlier callback is still in the copy, but its Finished
    // flag makes Update return; one added meanwhile had its first Update in RegisteTimer and joins
    // this loop next frame.
    for (auto it = timers.rbegin(); it != timers.rend(); ++it) (*it)->Update();
    // In FrameDelta mode the summed deltas can drift from the clock, so the stamp is read anew
    // once more than RegulateRateIfDelta seconds have added up. This comes after the loop, so
    // timer updates use the corrected stamp from the next frame on.
    if (tempRegulateRate > static_cast<float>(setting->RegulateRateIfDelta)) {
        ReadClock();
        tempRegulateRate = 0;
    }
}

void GlobalTimer::FixedUpdate() {
    m_fixedDeltaTime = engine::Time::fixedDeltaTime();
}

void GlobalTimer::LateUpdate() {
    allTimer.erase(
        std::remove_if(allTimer.begin(), allTimer.end(), [](const auto& t) { return t->Finished; }),
        allTimer.end());
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RegisteTimer(const std::string& id,
                                                              int completeTimeStamp,
                                                              std::function<void(int)> OnUpdate,
                                                              std::function<void()> OnComplete,
                                                              bool AutoRenew) {
    GlobalTimer* service = Instance();
    auto& list = service->allTimer;
    // Finished timers count too, so an id stays taken until LateUpdate has removed its timer.
    bool taken = std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->id == id; });
    if (taken) {
        if (AutoRenew)
            return RenewTimer(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
        engine::Log::Error("Counter with given id is already exist!");
        return nullptr;
    }
    auto timer = std::make_shared<Timer>();
    timer->id = id;
    timer->completeTimeStamp = completeTimeStamp;
    timer->OnUpdate = std::move(OnUpdate);
    timer->OnComplete = std::move(OnComplete);
    list.push_back(timer);
    // OnUpdate gets its first value here, and a time already past completes the timer before it is
    // returned.
    timer->Update();
    return timer;
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(const std::string& id,
                                                            int completeTimeStamp,
                                                            std::function<void(int)> OnUpdate,
                                                            std::function<void()> OnComplete) {
    auto& list = Instance()->allTimer;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->id == id) {
            (*it)->Dispose();
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // The id is free now, so RegisteTimer adds the timer and does not come back here.
    return RegisteTimer(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete), true);
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(const std::shared_ptr<Timer>& timer,
                                                            int completeTimeStamp,
                                                            std::function<void(int)> OnUpdate,
                                                            std::function<void()> OnComplete) {
    if (!timer) return nullptr;
    return RenewTimer(timer->id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
}

void GlobalTimer::ResetForTests() {
    s_currentTimeStamp = 0;
    ResetInstance();
}

}  // namespace QuillbeamGames

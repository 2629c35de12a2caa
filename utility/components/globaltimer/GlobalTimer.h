#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "utility/components/globaltimer/GlobalTimerSetting.h"
#include "utility/singletons/SceneSingleton.h"

namespace QuillbeamGames {

// The game's timer service (one scene singleton): the frame delta that animations and tweens
// read, a wall-clock time stamp in whole seconds (UTC+8, see Utility::GetTimeStamp) and
// countdown timers keyed by id.
//
// Between clock readings the stamp advances by the scaled frame delta; the clock is read again
// when the service wakes, when the application regains focus and after every
// `RegulateRateIfDelta` seconds of accumulated frame delta. A time scale of 0 therefore stops the
// stamp and postpones the next reading. Main thread only.
class GlobalTimer : public SceneSingleton<GlobalTimer> {
  public:
    // A countdown to a time stamp. Held by the service's list and by whoever registered it.
    class Timer {
      public:
        std::string id;
        std::function<void()> OnComplete;
        std::function<void(int)> OnUpdate;  // seconds left
        bool Finished = false;
        int completeTimeStamp = 0;

        // Seconds until completeTimeStamp, 0 once the stamp has reached or passed it.
        int LeftTime() const;
        // Reports the seconds left; at 0, completes once.
        void Update();
        // Stops the timer for good: no callback runs again; the service drops it after the
        // frame's update. Later calls do nothing.
        void Dispose();
        bool disposed() const { return m_disposed; }

      private:
        bool m_disposed = false;
    };

    // The frame delta stored by the service's last per-frame callback (0 before the first).
    // Creates the service when there is none.
    static float deltaTime();
    // The fixed-step delta stored by the last fixed step. Creates the service when there is none.
    static float fixedDeltaTime();
    // The stamp in whole seconds (truncated). Reads the clock when it was never read; does not
    // create the service, so without one it stays at its first reading.
    static int CurrentTimeStamp();

    // Registers a countdown and runs its first update at once (so OnUpdate gets the seconds left
    // and a stamp already past completes it here). An id already in the list (a finished timer
    // counts until it is dropped) is renewed with AutoRenew, refused with an error otherwise
    // (nullptr).
    static std::shared_ptr<Timer> RegisteTimer(const std::string& id, int completeTimeStamp,
                                               std::function<void(int)> OnUpdate,
                                               std::function<void()> OnComplete,
                                               bool AutoRenew = false);
    // Disposes and drops the timer of that id (if any) and registers the new one.
    static std::shared_ptr<Timer> RenewTimer(const std::string& id, int completeTimeStamp,
                                             std::function<void(int)> OnUpdate,
                                             std::function<void()> OnComplete);
    static std::shared_ptr<Timer> RenewTimer(const std::shared_ptr<Timer>& timer,
                                             int completeTimeStamp,
                                             std::function<void(int)> OnUpdate,
                                             std::function<void()> OnComplete);

    // The process-wide stamp back to "not read", and the instance forgotten. Test fixtures call it.
    static void ResetForTests();

    std::shared_ptr<GlobalTimerSetting> setting;
    // Seconds of frame delta accumulated since the last clock reading.
    float tempRegulateRate = 0;
    // Registration order; updated last to first.
    std::vector<std::shared_ptr<Timer>> allTimer;

  protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    static void ReadClock();

    static inline double s_currentTimeStamp = 0;  // seconds; 0 means not read yet
    float m_deltaTime = 0;
    float m_fixedDeltaTime = 0;
};

}  // namespace QuillbeamGames

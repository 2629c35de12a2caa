/*
 * Gives tests a fresh engine whose wall clock stands still at a known instant and whose utility
 * services carry nothing over from an earlier test. The base class builds the engine first, then
 * the constructor clears the service statics, registers the types and installs the clock. The
 * destructor takes the engine down before it clears the same statics again.
 */
#pragma once
#include <memory>

#include "engine/DataAsset.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "support/EngineFixture.h"
#include "utility/UtilityTypes.h"
#include "utility/components/PerlinShaker.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/globaltimer/TimeStampHelper.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/Benchmarker.h"
#include "utility/singletons/MainThreadDispatcher.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"

namespace testing_support {

// A fresh engine with the utility types registered, a manual wall clock and every static of the
// utility services reset before and after the test.
class UtilityEngineTest : public EngineTest {
  protected:
    // 2024-01-01 00:00:00 UTC.
    static constexpr int64_t kStartUnixSeconds = 1704067200;
    // The same instant on a UTC+8 clock: 1704067200 + 28800 = 1704096000, which still fits an int.
    static constexpr int kStartStamp = static_cast<int>(kStartUnixSeconds + 8 * 3600);

    UtilityEngineTest() {
        ResetStatics();
        QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
        // The clock counts milliseconds, hence the factor of 1000.
        clock = std::make_shared<engine::ManualClock>(kStartUnixSeconds * 1000);
        engine::WallClock::Set(clock);
    }
    ~UtilityEngineTest() override {
        // The base destructor runs after this body, so without this explicit reset the engine
        // would outlive the statics cleared below.
        eng.reset();
        ResetStatics();
        engine::WallClock::Set(nullptr);
    }

    // A service that gains static state needs its reset added here, or that state leaks into the
    // next test.
    static void ResetStatics() {
        QuillbeamGames::GlobalTimer::ResetForTests();
        QuillbeamGames::TimeStampHelper::ResetForTests();
        QuillbeamGames::RoutineManager::ResetForTests();
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        QuillbeamGames::Benchmarker::ResetInstance();
        QuillbeamGames::ObjectPoolManager::ResetForTests();
        QuillbeamGames::Yielders::ResetForTests();
        QuillbeamGames::PerlinShaker::ResetForTests();
        engine::Resources::Clear();
    }

    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace testing_support

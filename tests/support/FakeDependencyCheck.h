#pragma once
#include <functional>
#include <thread>
#include <vector>

#include "engine/services/IDependencyCheck.h"

namespace testing_support {

// A dependency check that answers `status` when the test calls Answer() (all waiting checks,
// in order), on the calling thread or, with AnswerOnThread(), on a thread of its own as the SDK
// may.
class FakeDependencyCheck : public engine::IDependencyCheck {
  public:
    void CheckAndFixDependencies(Done done) override {
        ++checks;
        waiting.push_back(std::move(done));
    }
    void Answer() {
        auto now = std::move(waiting);
        waiting.clear();
        for (auto& done : now) {
            if (done) done(status);
        }
    }
    void AnswerOnThread() {
        std::thread worker([this] { Answer(); });
        worker.join();
    }

    engine::DependencyStatus status = engine::DependencyStatus::Available;
    int checks = 0;
    std::vector<Done> waiting;
};

}  // namespace testing_support

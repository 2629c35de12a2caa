#pragma once
#include <string>
#include <vector>

#include "engine/Block.h"
#include "kestrel/IResumable.h"

namespace kestrel_test {

using Trace = std::vector<std::string>;

// Records its name in a trace when destroyed: the clean-up of a block that holds it.
struct Guard {
    Trace* trace;
    std::string name;
    Guard(Trace* t, std::string n) : trace(t), name(std::move(n)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { trace->push_back("dispose " + name); }
};

// Yields nullptr `waits` times, writing "<name> <i>" before each wait and "<name> end" at the end.
inline engine::Block Waiter(Trace* trace, std::string name, int waits) {
    for (int i = 0; i < waits; ++i) {
        trace->push_back(name + " " + std::to_string(i));
        co_yield nullptr;
    }
    trace->push_back(name + " end");
}

inline engine::Block Endless() {
    for (;;) co_yield nullptr;
}

// A resumable that finishes after `steps` resumes and records the deltas it was given.
class CountingResumable : public Dunmere::Kestrel::IResumable {
  public:
    explicit CountingResumable(int steps) : m_steps(steps) {}
    bool Finished() const override {
        return m_steps >= 0 && static_cast<int>(deltas.size()) >= m_steps;
    }
    void Resume(float delta) override { deltas.push_back(delta); }
    std::vector<float> deltas;

  private:
    int m_steps;  // < 0: never finishes
};

}  // namespace kestrel_test

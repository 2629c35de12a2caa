// AllocationCounter.h - counts the allocations and frees that threads other than the one that
// armed it make through operator new and delete, while it is armed. The tests' only other
// threads are the library's device threads, so an armed counter sees what they allocate.
#pragma once
#include <cstdint>

namespace oboevale_test {

class AllocationCounter {
  public:
    // Starts counting on every thread but the calling one, from zero.
    static void Arm();
    static void Disarm();
    static int64_t Allocations();
    static int64_t Frees();
};

}  // namespace oboevale_test

// AllocationCounter.cpp - the test binary's replacement of the global operator new and delete,
// counting for AllocationCounter; the library's own allocations come here too, because the
// executable's definitions take the place of the C++ runtime's.
#include "AllocationCounter.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace oboevale_test {

namespace {

std::atomic<bool> g_armed{false};
std::atomic<pthread_t> g_armingThread{};
std::atomic<int64_t> g_allocations{0};
std::atomic<int64_t> g_frees{0};

// The acquire load pairs with the release store in Arm. A thread that sees the counter armed
// therefore also sees the arming thread's id and the zeroed counts, which is why the id itself can
// be read relaxed.
bool Counted() {
    return g_armed.load(std::memory_order_acquire) &&
           !pthread_equal(pthread_self(), g_armingThread.load(std::memory_order_relaxed));
}

void* Allocate(std::size_t size) {
    // Counted before malloc is tried, so a failed attempt is included.
    if (Counted()) g_allocations.fetch_add(1);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void Release(void* p) {
    // Deleting null is legal and releases nothing, so it is not counted as a free.
    if (!p) return;
    if (Counted()) g_frees.fetch_add(1);
    std::free(p);
}

}  // namespace

// Arming comes last: raising the flag earlier would let another thread count against stale totals
// or the wrong thread id.
void AllocationCounter::Arm() {
    g_allocations.store(0);
    g_frees.store(0);
    g_armingThread.store(pthread_self(), std::memory_order_relaxed);
    g_armed.store(true, std::memory_order_release);
}

// Leaves the totals in place, so they can be read until the next Arm clears them.
void AllocationCounter::Disarm() {
    g_armed.store(false);
}

int64_t AllocationCounter::Allocations() {
    return g_allocations.load();
}

int64_t AllocationCounter::Frees() {
    return g_frees.load();
}

}  // namespace oboevale_test

void* operator new(std::size_t size) {
    return oboevale_test::Allocate(size);
}
void* operator new[](std::size_t size) {
    return oboevale_test::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form must report failure as null, and an exception leaving a noexcept function would
    // end the program.
    try {
        return oboevale_test::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return oboevale_test::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    oboevale_test::Release(p);
}
void operator delete[](void* p) noexcept {
    oboevale_test::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    oboevale_test::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    oboevale_test::Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    oboevale_test::Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    oboevale_test::Release(p);
}

/*
 * Checks the small value and ownership types beneath the streams, without a device or the fixture.
 * Results, constants and arrays are checked by value, while NativeInstance is given counting
 * create and delete functions, so that a missed or doubled delete shows as a wrong number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_binding/stream/Constants.h"
#include "audio_binding/stream/NativeArray.h"
#include "audio_binding/stream/NativeInstance.h"
#include "audio_binding/stream/ResultWithValue.h"

namespace {

using namespace Oboe::Stream;

TEST(StreamValues, ResultWithValueTakesAResultAValueOrBoth) {
    const ResultWithValue<int> failed(Result::ErrorTimeout);
    EXPECT_EQ(failed.Value(), 0);
    EXPECT_EQ(failed.Result(), Result::ErrorTimeout);
    // A bare value implies Result::OK, just as a bare result above implies a zero value.
    const ResultWithValue<int> value(7);
    EXPECT_EQ(value.Value(), 7);
    EXPECT_EQ(value.Result(), Result::OK);
    const ResultWithValue<double> both(2.5, Result::ErrorClosed);
    EXPECT_DOUBLE_EQ(both.Value(), 2.5);
    EXPECT_EQ(both.Result(), Result::ErrorClosed);
}

TEST(StreamValues, ConstantsAreInNanoseconds) {
    EXPECT_EQ(Constants::DefaultTimeoutNanos, 2 * Constants::NanosPerSecond);
    EXPECT_EQ(Constants::NanosPerMillisecond, 1000000);
    EXPECT_EQ(Constants::Unspecified, 0);
    // Pins the numbers themselves, because results cross the native boundary as plain integers.
    EXPECT_EQ(static_cast<int>(Result::Reserved10), -870);
    EXPECT_EQ(static_cast<int>(Result::ErrorClosed), -869);
}

TEST(StreamValues, ANativeArrayReadsAndWritesElementsInPlace) {
    std::vector<float> memory = {1, 2, 3};
    NativeArray<float> array(memory.data(), 3);
    EXPECT_EQ(array.Length(), 3);
    EXPECT_FLOAT_EQ(array[1], 2.0f);
    // The array is a view: the write must appear in the vector it was built on.
    array.Set(2, 9.0f);
    EXPECT_FLOAT_EQ(memory[2], 9.0f);
}

// Globals, because plain function pointers carry no state; the test resets both counters first.
int g_deleted = 0;
void CountDelete(void*) {
    ++g_deleted;
}
int g_made = 0;
// Returns the address of a static object, so the matching delete function must only count and
// never free it.
void* Make() {
    ++g_made;
    return &g_made;
}

class Owned : public NativeInstance {
  public:
    Owned(CreateFunction create, DeleteFunction del) : NativeInstance(create, del) {}
    bool IsDisposed() const { return disposed(); }
};

TEST(StreamValues, ANativeInstanceDeletesItsObjectOnce) {
    g_deleted = 0;
    g_made = 0;
    {
        Owned owned(&Make, &CountDelete);
        EXPECT_EQ(g_made, 1);
        EXPECT_EQ(owned.NativePointer(), &g_made);
        owned.Dispose();
        owned.Dispose();
        EXPECT_EQ(g_deleted, 1);
    }
    // The destructor ran after two Dispose calls and added no further delete.
    EXPECT_EQ(g_deleted, 1);
    { Owned forgotten(&Make, &CountDelete); }
    EXPECT_EQ(g_deleted, 2) << "an instance that was never disposed deletes on destruction";
    // A null delete function is allowed: nothing is called, yet the instance still counts as
    // disposed.
    Owned plain(&Make, nullptr);
    plain.Dispose();
    EXPECT_TRUE(plain.IsDisposed());
}

}  // namespace

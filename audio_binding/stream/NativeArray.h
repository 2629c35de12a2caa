#pragma once
#include <cstring>
#include <type_traits>

namespace Oboe::Stream {

// A view of `Length` values of T in native memory (a data callback's frames, say). The element i
// lives at arrayPtr + i × sizeofT. No index is checked: callers stay within 0 ≤ i < Length.
template <class T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    NativeArray(void* arrayPtr, int length)
        : m_arrayPtr(arrayPtr), m_sizeofT(sizeof(T)), m_length(length) {}

    int Length() const { return m_length; }
    T operator[](int index) const {
        T value;
        std::memcpy(&value, Address(index), sizeof(T));
        return value;
    }
    void Set(int index, const T& value) { std::memcpy(Address(index), &value, sizeof(T)); }

  private:
    void* Address(int index) const {
        return static_cast<char*>(m_arrayPtr) + static_cast<long>(index) * m_sizeofT;
    }

    void* m_arrayPtr;
    int m_sizeofT;
    int m_length;
};

}  // namespace Oboe::Stream

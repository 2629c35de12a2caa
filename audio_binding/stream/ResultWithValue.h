#pragma once
#include "audio_binding/stream/Enums.h"

namespace Oboe::Stream {

// A result and the value it carries; the value means something only when the result is OK.
template <class T>
class ResultWithValue {
  public:
    // A failure: the value is T's zero.
    explicit ResultWithValue(Stream::Result result) : m_value{}, m_result(result) {}
    // A success carrying value.
    explicit ResultWithValue(T value) : m_value(value), m_result(Stream::Result::OK) {}
    ResultWithValue(T value, Stream::Result result) : m_value(value), m_result(result) {}

    const T& Value() const { return m_value; }
    Stream::Result Result() const { return m_result; }

  private:
    T m_value;
    Stream::Result m_result;
};

}  // namespace Oboe::Stream

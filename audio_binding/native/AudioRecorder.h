// AudioRecorder.h - the clip mixer's input: one mono float input stream without callback,
// opened and started by Create, whose captured frames wait in the stream's buffer (half a
// second) until Read takes them.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "HandleTable.h"
#include "Stream.h"

namespace oboevale {

class AudioRecorder : public Handled {
  public:
    ~AudioRecorder() override;
    void Release() override;  // closes the stream

    Result Create(int32_t sampleRate, std::string* message);
    // Copies whole frames into buffer, at most maxBytes bytes, waiting at most timeoutNanos
    // for the whole request; answers the bytes written.
    int32_t Read(void* buffer, int32_t maxBytes, int64_t timeoutNanos);
    int32_t ChannelCount() const;
    std::shared_ptr<Stream> InputStream() const;

  private:
    mutable std::mutex m_mutex;
    std::shared_ptr<Stream> m_stream;
    bool m_released = false;
};

}  // namespace oboevale

/*
 * Drives the binding's stream classes through a test device instead of real audio hardware. A test
 * configures an AudioStreamBuilder, opens an AudioStream from it, and then moves frames by Write,
 * Read or a callback while Pump and the hooks play the device's part. Tests whose callbacks are
 * reached through an opened stream call OboeManager::Initialize before opening it. A stream holds
 * itself alive until Dispose, so tests that open one end by disposing it, and that also disposes
 * the callback attached to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BindingFixture.h"
#include "audio_binding/stream/AudioStream.h"
#include "audio_binding/stream/AudioStreamBuilder.h"
#include "audio_binding/stream/AudioStreamCallback.h"
#include "audio_binding/stream/GCHandle.h"
#include "audio_binding/stream/OboeManager.h"
#include "audio_binding/stream/PInvoke.h"

namespace {

using namespace Oboe::Stream;
using binding_test::BindingTest;

// Fills every output frame with `fill` and remembers what reached it.
class Recording : public AudioStreamCallback {
  public:
    // Writes frames * channels floats, so 240 stereo frames fill 480 samples. With no stream to
    // ask, it assumes two channels. The buffer is treated as float, so a stream that is pumped
    // with this handler has to be opened in the Float format.
    DataCallbackResult OnAudioData(AudioStream* stream, void* data, int frames) override {
        streams.push_back(stream);
        const int channels = stream ? stream->ChannelCount() : 2;
        auto* samples = static_cast<float*>(data);
        for (int i = 0; i < frames * channels; ++i) samples[i] = fill;
        return answer;
    }
    // Keeps the raw stream pointer for identity checks only; the recording does not own the
    // stream, so compare it while the test still holds the stream.
    void OnErrorBeforeClose(AudioStream* stream, Result result) override {
        before.emplace_back(stream, result);
    }
    void OnErrorAfterClose(AudioStream* stream, Result result) override {
        after.emplace_back(stream, result);
    }

    float fill = 0.25f;
    // Read at the end of each data callback, so a test can change it between two pumps to stop a
    // running stream.
    DataCallbackResult answer = DataCallbackResult::Continue;
    std::vector<AudioStream*> streams;
    std::vector<std::pair<AudioStream*, Result>> before, after;
};

// Leaves each handler to the base class, which makes the defaults testable.
class Quiet : public AudioStreamCallback {};

class Streams : public BindingTest {
  protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // A failed open is therefore recorded, but the test runs on with whatever the builder left in
    // the pointer.
    std::shared_ptr<AudioStream> Open(AudioStreamBuilder& builder) {
        std::shared_ptr<AudioStream> stream;
        EXPECT_EQ(builder.OpenStream(stream), Result::OK);
        return stream;
    }
    // Here n counts samples, not frames: Ramp(512) covers 256 stereo frames and ends at 0.511.
    // Since neighbouring samples differ, a lost, repeated or swapped sample shows up in a
    // comparison.
    static std::vector<float> Ramp(int n) {
        std::vector<float> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = static_cast<float>(i) * 0.001f;
        return out;
    }
};

TEST_F(Streams, TheBuilderReadsBackWhatWasSet) {
    AudioStreamBuilder builder;
    builder.SetChannelCount(1);
    builder.SetDirection(Direction::Input);
    builder.SetSampleRate(44100);
    builder.SetFramesPerCallback(128);
    builder.SetFormat(AudioFormat::Float);
    builder.SetSharingMode(SharingMode::Exclusive);
    builder.SetPerformanceMode(PerformanceMode::PowerSaving);
    builder.SetUsage(Usage::Game);
    builder.SetContentType(ContentType::Music);
    builder.SetInputPreset(InputPreset::Unprocessed);
    builder.SetDeviceId(3);
    builder.SetChannelConversionAllowed(true);
    builder.SetFormatConversionAllowed(true);
    builder.SetSampleRateConversionQuality(SampleRateConversionQuality::High);
    builder.SetAudioApi(AudioApi::OpenSLES);
    EXPECT_EQ(builder.ChannelCount(), 1);
    EXPECT_EQ(builder.Direction(), Direction::Input);
    EXPECT_EQ(builder.SampleRate(), 44100);
    EXPECT_EQ(builder.FramesPerCallback(), 128);
    EXPECT_EQ(builder.Format(), AudioFormat::Float);
    EXPECT_EQ(builder.SharingMode(), SharingMode::Exclusive);
    EXPECT_EQ(builder.PerformanceMode(), PerformanceMode::PowerSaving);
    EXPECT_EQ(builder.Usage(), Usage::Game);
    EXPECT_EQ(builder.ContentType(), ContentType::Music);
    EXPECT_EQ(builder.InputPreset(), InputPreset::Unprocessed);
    EXPECT_EQ(builder.DeviceId(), 3);
    EXPECT_TRUE(builder.IsChannelConversionAllowed());
    EXPECT_TRUE(builder.IsFormatConversionAllowed());
    EXPECT_EQ(builder.SampleRateConversionQuality(), SampleRateConversionQuality::High);
    EXPECT_EQ(builder.AudioApi(), AudioApi::OpenSLES);
    // OpenSLES was requested just above, so the builder must not expect to end up on AAudio.
    EXPECT_FALSE(builder.WillUseAAudio());
    EXPECT_EQ(builder.Callback(), nullptr);
}

TEST_F(Streams, AWrittenBlockIsPlayedInOrder) {
    AudioStreamBuilder builder;
    builder.SetChannelCount(2);
    builder.SetFormat(AudioFormat::Float);
    auto stream = Open(builder);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->State(), StreamState::Open);
    EXPECT_EQ(stream->RequestStart(), Result::OK);
    EXPECT_EQ(stream->State(), StreamState::Started);
    const auto data = Ramp(512);
    // The count is in frames: 512 samples over 2 channels make 256. The zero timeout means the
    // block has to fit in the buffer at once.
    const auto written = stream->Write(data, 256, 0);
    EXPECT_EQ(written.Result(), Result::OK);
    EXPECT_EQ(written.Value(), 256);
    EXPECT_EQ(stream->FramesWritten(), 256);
    // Pump takes frames but returns interleaved samples, so 256 frames compare equal to the 512
    // written floats.
    const auto played = Pump(stream->NativePointer(), 256);
    EXPECT_EQ(played, data);
    // One float takes 4 bytes, and two channels make a frame of 8.
    EXPECT_EQ(stream->BytesPerFrame(), 8);
    EXPECT_EQ(stream->BytesPerSample(), 4);
    EXPECT_EQ(stream->Stop(), Result::OK);
    EXPECT_EQ(stream->Close(), Result::OK);
    EXPECT_EQ(stream->State(), StreamState::Closed);
    stream->Dispose();
}

TEST_F(Streams, AReadCopiesTheWholeBlockOfWhichTheFirstFramesAreFresh) {
    AudioStreamBuilder builder;
    builder.SetDirection(Direction::Input);
    builder.SetChannelCount(2);
    builder.SetFormat(AudioFormat::Float);
    auto stream = Open(builder);
    ASSERT_EQ(stream->Start(), Result::OK);
    const auto input = Ramp(200);
    // The captured frames must be queued before the read, which has a zero timeout and will not
    // wait for more. The 200 samples are 100 stereo frames.
    ASSERT_EQ(hooks->oboevale_test_push_input(stream->NativePointer(), input.data(), 100), 100);
    // The -1 marks samples nobody touched, so the zeros checked below can only come from the read
    // itself.
    std::vector<float> data(960, -1.0f);
    // Asks for 480 frames when 100 are queued. That is a success with a value of 100, not a
    // timeout error, so a caller has to use the value to tell fresh frames from filler.
    const auto read = stream->Read(data, 480, 0);
    EXPECT_EQ(read.Result(), Result::OK);
    EXPECT_EQ(read.Value(), 100);
    EXPECT_EQ(std::vector<float>(data.begin(), data.begin() + 200), input);
    EXPECT_FLOAT_EQ(data[200], 0.0f) << "the rest of the block is overwritten too";
    EXPECT_FLOAT_EQ(data[959], 0.0f);
    stream->Close();
    stream->Dispose();
}

TEST_F(Streams, ShortDataIsRefusedInsteadOfOverrun) {
    AudioStreamBuilder builder;
    builder.SetChannelCount(2);
    auto stream = Open(builder);
    // 100 floats hold 50 stereo frames. Asking for 51 would need 102 samples, two past the end, so
    // both directions must refuse it before touching the data.
    std::vector<float> data(100);
    EXPECT_EQ(stream->Write(data, 51, 0).Result(), Result::ErrorIllegalArgument);
    EXPECT_EQ(stream->Read(data, 51, 0).Result(), Result::ErrorIllegalArgument);
    EXPECT_EQ(stream->Write(data, -1, 0).Result(), Result::ErrorIllegalArgument);
    EXPECT_EQ(stream->Write(data, 50, 0).Value(), 50) << "exactly enough data is taken";
    stream->Close();
    stream->Dispose();
}

TEST_F(Streams, ResultsWithValuesComeFromTheNativeSide) {
    AudioStreamBuilder builder;
    auto stream = Open(builder);
    const auto size = stream->SetBufferSizeInFrames(stream->FramesPerBurst());
    EXPECT_EQ(size.Result(), Result::OK);
    // Compared with the size the stream now reports rather than with the requested one, because
    // the native side may adjust a request.
    EXPECT_EQ(size.Value(), stream->BufferSizeInFrames());
    EXPECT_EQ(stream->GetXRunCount().Result(), Result::OK);
    EXPECT_EQ(stream->IsXRunCountSupported(), stream->GetXRunCount().Result() == Result::OK);
    const auto latency = stream->CalculateLatencyMillis();
    EXPECT_EQ(latency.Result(), Result::OK);
    EXPECT_GT(latency.Value(), 0.0);
    EXPECT_EQ(stream->UsesAAudio(), stream->AudioApi() == AudioApi::AAudio);
    stream->Start();
    // A timestamp needs frames that have moved: 480 are written and then pumped, which is why the
    // position below is 480.
    stream->Write(std::vector<float>(960, 0.0f), 480, 0);
    Pump(stream->NativePointer(), 480);
    const auto stamp = stream->GetTimeStamp(ClockId::Monotonic);
    EXPECT_EQ(stamp.Result(), Result::OK);
    EXPECT_EQ(stamp.Value().Position, 480);
    stream->Close();
    stream->Dispose();
}

TEST_F(Streams, AFailedOpenAnswersTheResultAndGivesNoStream) {
    // The device mode has to be set before OpenStream, as the refusal happens during the open.
    hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE);
    AudioStreamBuilder builder;
    auto stream = std::shared_ptr<AudioStream>();
    EXPECT_EQ(builder.OpenStream(stream), Result::ErrorUnavailable);
    EXPECT_EQ(stream, nullptr);
}

TEST_F(Streams, WithoutTheNativeLibraryStreamsFailToOpen) {
    // Has to come before the builder is constructed, so that the builder already finds no library
    // and holds a null native pointer.
    Absent();
    AudioStreamBuilder builder;
    EXPECT_EQ(builder.NativePointer(), nullptr);
    // With no native builder to store it, the setting is dropped and reads back as 0, not as
    // 48000.
    builder.SetSampleRate(48000);
    EXPECT_EQ(builder.SampleRate(), 0);
    EXPECT_FALSE(AudioStreamBuilder::IsAAudioSupported());
    std::shared_ptr<AudioStream> stream;
    EXPECT_EQ(builder.OpenStream(stream), Result::ErrorUnavailable);
    EXPECT_EQ(stream, nullptr);
    Quiet callback;
    // The callback is not remembered either: the builder still answers null after being given one.
    builder.SetCallback(callback);
    EXPECT_EQ(builder.Callback(), nullptr);
    // These calls have no result to check; the test passes if they return without the native
    // library.
    OboeManager::Initialize();
    builder.Dispose();
    callback.Dispose();
}

TEST_F(Streams, ACallbackStreamIsFedByItsHandlerWithTheStreamObject) {
    OboeManager::Initialize();
    Recording callback;
    AudioStreamBuilder builder;
    builder.SetChannelCount(2);
    builder.SetFormat(AudioFormat::Float);
    // The callback goes on the builder before the open, and the stream then reports the same
    // object as its own.
    builder.SetCallback(callback);
    EXPECT_EQ(builder.Callback(), &callback);
    auto stream = Open(builder);
    EXPECT_EQ(stream->Callback(), &callback);
    stream->Start();
    const auto out = Pump(stream->NativePointer(), 480);
    ASSERT_FALSE(callback.streams.empty());
    // The handler gets the very AudioStream object that OpenStream gave out, not a second wrapper
    // around the same native stream.
    EXPECT_EQ(callback.streams[0], stream.get());
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.25f);

    // Takes effect on the next pump: the handler answers Stop there, and the stream reaches
    // Stopped without a call to Stop.
    callback.answer = DataCallbackResult::Stop;
    Pump(stream->NativePointer(), 480);
    EXPECT_EQ(stream->State(), StreamState::Stopped);
    stream->Close();
    stream->Dispose();
    EXPECT_EQ(builder.Callback(), nullptr) << "disposing the stream disposed its callback";
}

TEST_F(Streams, ADisconnectionReachesBothErrorHandlersWithTheStream) {
    OboeManager::Initialize();
    Recording callback;
    AudioStreamBuilder builder;
    builder.SetCallback(callback);
    auto stream = Open(builder);
    stream->Start();
    // The hook returns a plain number, so it is cast to Result for the comparison.
    ASSERT_EQ(static_cast<Result>(hooks->oboevale_test_disconnect(stream->NativePointer())),
              Result::OK);
    // ASSERT rather than EXPECT, since the element accesses below need an entry to exist.
    ASSERT_EQ(callback.before.size(), 1u);
    ASSERT_EQ(callback.after.size(), 1u);
    EXPECT_EQ(callback.after[0].first, stream.get());
    EXPECT_EQ(callback.after[0].second, Result::ErrorDisconnected);
    // The test never calls Close; the disconnection alone has closed the stream. Dispose is still
    // needed.
    EXPECT_EQ(stream->State(), StreamState::Closed);
    stream->Dispose();
}

TEST_F(Streams, ACallbackThatOverridesNothingContinuesAndIgnoresErrors) {
    Quiet callback;
    // Calls the entry points directly, as the native side would, with the callback's handle value.
    // The null stream, null data and zero frames show that the defaults touch none of them.
    EXPECT_EQ(PInvoke::OnAudioDataCallback(callback.HandleValue(), nullptr, nullptr, 0),
              static_cast<int32_t>(DataCallbackResult::Continue));
    PInvoke::OnErrorBeforeCloseCallback(callback.HandleValue(), nullptr, -899);
    PInvoke::OnErrorAfterCloseCallback(callback.HandleValue(), nullptr, -899);
    // A value that finds no callback object stops the stream rather than leaving it unfed.
    void* gone = callback.HandleValue();
    // The handle value was copied beforehand so that it can still be presented once the callback
    // behind it is gone.
    callback.Dispose();
    EXPECT_EQ(PInvoke::OnAudioDataCallback(gone, nullptr, nullptr, 0),
              static_cast<int32_t>(DataCallbackResult::Stop));
}

TEST_F(Streams, TwoStreamsOfOneBuilderShareItsCallbackAndEitherDisposesIt) {
    OboeManager::Initialize();
    Recording callback;
    AudioStreamBuilder builder;
    builder.SetCallback(callback);
    auto first = Open(builder);
    auto second = Open(builder);
    EXPECT_EQ(first->Callback(), &callback);
    EXPECT_EQ(second->Callback(), &callback);
    first->Close();
    first->Dispose();
    // Disposing the first stream took the shared callback with it, so the second loses its handler
    // while still open. It can nevertheless be closed and disposed normally.
    EXPECT_EQ(second->Callback(), nullptr);
    second->Close();
    second->Dispose();
}

TEST_F(Streams, AStreamKeepsItselfAliveUntilDisposedAndASecondDisposeDoesNothing) {
    AudioStreamBuilder builder;
    // Taken after the builder exists, so the difference measured below belongs to the stream
    // alone.
    const size_t handles = GCHandle::LiveCount();
    std::weak_ptr<AudioStream> weak;
    {
        auto stream = Open(builder);
        weak = stream;
    }
    // The only outside reference ended with the block, so the stream survives through the one
    // handle it holds on itself.
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(GCHandle::LiveCount(), handles + 1);
    // Holds a reference across Dispose; without it the object could be destroyed there, and the
    // second Dispose would have nothing to run on.
    auto stream = weak.lock();
    // Counts native handles, with the stream and the builder both still alive. Each should take
    // away exactly one: live - 1 after the stream, live - 2 after the builder, however often
    // Dispose is repeated.
    const int live = LiveHandles();
    stream->Close();
    stream->Dispose();
    EXPECT_EQ(LiveHandles(), live - 1);
    EXPECT_EQ(GCHandle::LiveCount(), handles);
    stream->Dispose();
    EXPECT_EQ(LiveHandles(), live - 1);
    // Dispose gave up the self-reference, so this is the last one and the object goes now.
    stream.reset();
    EXPECT_TRUE(weak.expired());
    builder.Dispose();
    builder.Dispose();
    EXPECT_EQ(LiveHandles(), live - 2);
}

}  // namespace

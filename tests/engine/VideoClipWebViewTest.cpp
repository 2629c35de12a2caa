/*
 * Steps the engine frame by frame to check when a video clip counts as prepared, and checks what a
 * web view does with its address when it is shown. Preparation is tied to frames, so the tests
 * alternate SetClip and Step and look at the flag between them. The web view's shown handler and
 * live count are static and outlast a single object, so the tests have to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "engine/WebView.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::VideoPlayer;
using engine::WebView;

class VideoAndWebView : public testing_support::EngineTest {
  protected:
    VideoAndWebView() { E().CreateScene("Main"); }
    // The handler is shared by the whole process and the test's lambda refers to a local vector.
    // Left in place after a failed assertion, it would write to a vector that is gone.
    ~VideoAndWebView() override { WebView::SetShownHandler(nullptr); }
};

TEST_F(VideoAndWebView, AClipIsPreparedOneFrameAfterItIsSetAndSaysSoOnce) {
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    int prepared = 0;
    video->prepareCompleted.Add([&](VideoPlayer& v) {
        EXPECT_EQ(&v, video);
        ++prepared;
    });
    // A frame without a clip must not raise the event; the count of 1 further down includes this
    // step.
    E().Step(1.0f / 60);
    video->SetClip("Tutorial/Swipe");
    EXPECT_FALSE(video->isPrepared());
    E().Step(1.0f / 60);
    EXPECT_TRUE(video->isPrepared());
    EXPECT_EQ(prepared, 1);
    E().StepFrames(3);
    EXPECT_EQ(prepared, 1);
    // A new clip is prepared again; no clip prepares nothing.
    video->SetClip("Tutorial/Tap");
    EXPECT_FALSE(video->isPrepared());
    E().StepFrames(2);
    EXPECT_EQ(prepared, 2);
    // An empty name also drops the prepared state of the clip before it.
    video->SetClip("");
    E().StepFrames(2);
    EXPECT_EQ(prepared, 2);
    EXPECT_FALSE(video->isPrepared());
}

TEST_F(VideoAndWebView, AClipSetWithinAFrameIsPreparedInTheNext) {
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    bool setInFrame = false;
    E().AddInputDriver([&] {
        // The driver may run again in the second step. Setting the clip a second time would start
        // its preparation over and leave it unprepared at the last check.
        if (setInFrame) return;
        setInFrame = true;
        video->SetClip("Tutorial/Swipe");
    });
    E().Step(1.0f / 60);
    // The clip was set while this frame was running, and that frame does not count towards
    // preparing it.
    EXPECT_FALSE(video->isPrepared());
    E().Step(1.0f / 60);
    EXPECT_TRUE(video->isPrepared());
}

TEST_F(VideoAndWebView, AShownWebViewHandsItsAddressOverAndLogsIt) {
    std::vector<std::string> shown;
    auto* object = GameObject::Create("Web");
    auto* web = object->AddComponent<WebView>();
    EXPECT_EQ(WebView::liveCount(), 1);
    EXPECT_FALSE(web->Show());  // no page loaded
    WebView::SetShownHandler([&](const std::string& url) { shown.push_back(url); });
    web->Load("https://rider.example.org/terms");
    EXPECT_TRUE(web->Show(false, false, 0.4f));
    EXPECT_TRUE(web->shown());
    EXPECT_EQ(shown, std::vector<std::string>{"https://rider.example.org/terms"});
    // With no handler, Show writes the address to standard output, so the capture has to begin
    // before the call. The page loaded earlier is still there.
    WebView::SetShownHandler(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(web->Show());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[web view] https://rider.example.org/terms\n");
    EXPECT_TRUE(log.sink->Contains("Web view shows https://rider.example.org/terms"));
    engine::EngineObject::DestroyImmediate(web);
    EXPECT_EQ(WebView::liveCount(), 0);
}

}  // namespace

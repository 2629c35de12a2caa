/*
 * Follows callbacks from a worker thread to the main thread. A worker only queues its callback in
 * the handoff, and the dispatcher runs the queue during an engine step, so a dispatcher must exist
 * before the step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/JsonNode.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/OfflineAttribution.h"
#include "utility/singletons/MainThreadDispatcher.h"

namespace {

using QuillbeamGames::MainThreadDispatcher;

class ServiceHandoffTest : public testing_support::UtilityEngineTest {};

TEST_F(ServiceHandoffTest, AServicesAnswerFromItsWorkerRunsInTheDispatchersNextFrame) {
    MainThreadDispatcher::Instance();
    E().Step(1.0f / 60);  // the dispatcher has started
    // The attribution object receives a pointer to this node, so the node is declared first and
    // outlives it.
    const auto link = engine::JsonNode::Parse(R"({"campaign_id":"spring"})").value();
    engine::OfflineAttribution attribution(&link, "settings");
    std::vector<std::string> ran;
    std::thread::id ranOn;
    attribution.RequestDeferredDeepLink([&](const engine::IAttribution::DeepLink& data) {
        ran.push_back(data.at("campaign_id"));
        ranOn = std::this_thread::get_id();
    });
    // Waiting for the worker makes the next two checks certain: the answer is already queued, yet
    // nothing has run, because no frame has passed.
    attribution.WaitIdle();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::MainThreadHandoff::PendingCount(), 1u);
    E().Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"spring"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(engine::MainThreadHandoff::PendingCount(), 0u);
}

TEST_F(ServiceHandoffTest, AnAnswerThatThrowsIsLoggedAndTheOthersStillRun) {
    MainThreadDispatcher::Instance();
    bool after = false;
    std::thread worker([&] {
        // The throwing callback is queued first on purpose. If its exception left the dispatcher's
        // loop, the second callback would not run.
        engine::MainThreadHandoff::Post([] { throw std::runtime_error("token store broken"); });
        engine::MainThreadHandoff::Post([&] { after = true; });
    });
    worker.join();
    E().Step(1.0f / 60);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.sink->Contains("token store broken", engine::LogLevel::Error));
}

}  // namespace

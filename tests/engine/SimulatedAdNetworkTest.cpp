/*
 * Drives a simulated ad network whose time is moved on by Advance and whose answers arrive on a
 * worker thread. A test builds a script, calls Load with callbacks that write lines into Answers,
 * advances the time and compares what Take returns. The answers are read right after Advance, so
 * it must return only once the due callbacks have run. A lock guards the lines that both threads
 * touch, and the recorded thread ids show that the network's callbacks did not run on the test's
 * own thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/SimulatedAdNetwork.h"

namespace {

using engine::AdScript;
using engine::AdSdkAd;
using engine::AdSdkFormat;
using engine::SimulatedAdNetwork;

AdScript Script(const char* json) {
    auto script = AdScript::Parse(json, "test");
    // The text after << is built only when the check fails, so error() is not called on a good
    // script. After a failure the default script lets the test run on.
    EXPECT_TRUE(script.ok()) << script.error().message;
    return script.ok() ? *script : AdScript{};
}

// What the network answered, written on its worker thread.
struct Answers {
    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<AdSdkAd>> ads;
    std::vector<std::thread::id> threads;

    engine::IAdSdk::LoadCallback Callback(const std::string& name) {
        return [this, name](std::shared_ptr<AdSdkAd> ad, const engine::AdSdkError* error) {
            std::lock_guard guard(lock);
            threads.push_back(std::this_thread::get_id());
            // error is read only when ad is null, so a failed load must come with an error.
            lines.push_back(name + (ad ? " filled" : " failed: " + error->message));
            if (ad) ads.push_back(ad);
        };
    }
    void Subscribe(AdSdkAd& ad) {
        // Captures only this, so the handlers can hold their own copies and still write to the
        // same lines.
        auto add = [this](std::string line) {
            std::lock_guard guard(lock);
            threads.push_back(std::this_thread::get_id());
            lines.push_back(std::move(line));
        };
        ad.OnAdFullScreenContentOpened = [add] { add("opened"); };
        ad.OnAdImpressionRecorded = [add] { add("impression"); };
        ad.OnAdPaid = [add](const engine::AdSdkValue& v) {
            add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.OnAdFullScreenContentClosed = [add] { add("closed"); };
        ad.OnAdFullScreenContentFailed = [add](const engine::AdSdkError& e) {
            add("failed " + e.message);
        };
    }
    std::vector<std::string> Take() {
        std::lock_guard guard(lock);
        // Moving out leaves lines empty, so a later Take returns only what has come since.
        return std::move(lines);
    }
};

TEST(SimulatedAdNetwork, LoadsAnswerAfterTheirDelayInRequestOrderOnTheWorkerThread) {
    SimulatedAdNetwork network(Script(R"({"requests": [{"fill": true, "loadDelay": 0.5},
        {"fill": false, "loadDelay": 0.25}, {"fill": true, "loadDelay": 0.25}]})"));
    Answers answers;
    network.Load(AdSdkFormat::Rewarded, "r", answers.Callback("first"));
    network.Load(AdSdkFormat::Interstitial, "i", answers.Callback("second"));
    network.Load(AdSdkFormat::Rewarded, "r", answers.Callback("third"));
    EXPECT_EQ(network.loadRequests(), 3);
    network.Advance(0.2);
    EXPECT_TRUE(answers.Take().empty());
    // Now 0.25 s have passed: the second and third requests are due together and answer in request
    // order. The first, due at 0.5 s, comes last although it was made first.
    network.Advance(0.05);
    EXPECT_EQ(answers.Take(),
              (std::vector<std::string>{"second failed: No fill.", "third filled"}));
    network.Advance(0.24);
    EXPECT_TRUE(answers.Take().empty());
    network.Advance(0.01);
    EXPECT_EQ(answers.Take(), std::vector<std::string>{"first filled"});
    ASSERT_EQ(answers.ads.size(), 2u);
    // ads holds the filled ads in order of arrival, the third request's and then the first's.
    EXPECT_EQ(answers.ads[1]->unit(), "r");
    for (auto id : answers.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(SimulatedAdNetwork, AShownAdEndsAsItsScriptSays) {
    struct Case {
        const char* outcome;
        bool canShow;
        std::vector<std::string> events;
        bool rewarded;
    };
    // An ad closed before its reward still records its impression and its payment; one that fails
    // to show reports the failure and nothing else.
    const Case cases[] = {
        {"closed", true, {"opened", "impression", "paid 900 USD", "reward", "closed"}, true},
        {"closedBeforeReward", true, {"opened", "impression", "paid 900 USD", "closed"}, false},
        {"failedToShow", true, {"failed the ad network could not show the ad"}, false},
        {"cannotShow", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        SimulatedAdNetwork network(Script((std::string(R"({"requests": [{"outcome": ")") +
                                           c.outcome + R"(", "paidMicros": 900, "fill": true}]})")
                                              .c_str()));
        Answers answers;
        network.Load(AdSdkFormat::Rewarded, "r", answers.Callback("load"));
        network.Advance(1.0);
        ASSERT_EQ(answers.Take(), std::vector<std::string>{"load filled"});
        auto ad = answers.ads.at(0);
        EXPECT_EQ(ad->CanShowAd(), c.canShow);
        answers.Subscribe(*ad);
        // Show uses the ad up at once, but its events wait for the next Advance, for which 0
        // seconds are enough.
        ad->Show([&](double, const std::string&) {
            std::lock_guard guard(answers.lock);
            answers.lines.push_back("reward");
        });
        EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
        EXPECT_TRUE(answers.Take().empty()) << "events before the next advance";
        network.Advance(0.0);
        EXPECT_EQ(answers.Take(), c.events);
        for (auto id : answers.threads) EXPECT_NE(id, std::this_thread::get_id());
    }
}

// Twenty answers of a network as text.
std::vector<std::string> Draws(const AdScript& script) {
    SimulatedAdNetwork network(script);
    Answers answers;
    for (int i = 0; i < 20; ++i)
        network.Load(AdSdkFormat::Rewarded, "r", answers.Callback(std::to_string(i)));
    std::vector<std::string> out;
    // 60 steps of 0.01 s cover 0.6 s. The step number in front of a line makes the time of the
    // answer part of the comparison; the can/cannot lines at the end add whether the filled ads
    // can be shown.
    for (int step = 0; step < 60; ++step) {
        network.Advance(0.01);
        for (auto& line : answers.Take()) out.push_back(std::to_string(step) + " " + line);
    }
    std::lock_guard guard(answers.lock);
    for (auto& ad : answers.ads) out.push_back(ad->CanShowAd() ? "can" : "cannot");
    return out;
}

TEST(SimulatedAdNetwork, TheSeedDecidesWhatTheScriptLeavesOpen) {
    AdScript seven;
    seven.seed = 7;
    const auto first = Draws(seven);
    // Twenty answers, one line per filled ad after them.
    ASSERT_GE(first.size(), 20u);
    EXPECT_EQ(Draws(seven), first);
    AdScript eight;
    eight.seed = 8;
    EXPECT_NE(Draws(eight), first);
    // A scripted first request does not move the draws of the requests after it.
    AdScript scripted = seven;
    scripted.requests.push_back({true, 0.0, AdScript::Outcome::Closed, 1});
    auto withEntry = Draws(scripted);
    // A line reads step, request, answer, so " 0 " with both spaces finds request 0 and not step
    // 0: "0 5 filled" stays, "5 0 filled" goes. The can/cannot lines go too, since they carry no
    // request number by which to leave out the scripted ad.
    auto Without0 = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& l) {
            return l.find(" 0 ") != std::string::npos || l == "can" || l == "cannot";
        });
        return lines;
    };
    EXPECT_EQ(Without0(withEntry), Without0(first));
    // Unscripted, not every load fills: the drawn share of no fill is not zero.
    const bool someFail = std::any_of(first.begin(), first.end(), [](const std::string& l) {
        return l.find("failed") != std::string::npos;
    });
    const bool someFill = std::any_of(first.begin(), first.end(), [](const std::string& l) {
        return l.find("filled") != std::string::npos;
    });
    EXPECT_TRUE(someFail && someFill);
}

}  // namespace

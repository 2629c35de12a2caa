#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AdSdk.h"

namespace game_test {

// An advertising SDK that answers only when the test says so, on the test's thread: loads wait
// in `loads` until Fill or NoFill; a filled ad shows when asked and closes or fails to show when
// the test says.
class FakeAdSdk : public engine::IAdSdk {
  public:
    class Ad : public engine::AdSdkAd {
      public:
        Ad(engine::AdSdkFormat format, std::string unit) : AdSdkAd(format, std::move(unit)) {}
        bool canShow = true;
        int shows = 0;
        bool destroyed = false;
        std::function<void(double, const std::string&)> reward;

        bool CanShowAd() const override { return canShow && !destroyed && shows == 0; }
        void Show(std::function<void(double, const std::string&)> onReward) override {
            ++shows;
            reward = std::move(onReward);
        }
        void Destroy() override { destroyed = true; }

        // The ad's events as a shown ad raises them.
        void Close() {
            if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
            if (OnAdPaid) OnAdPaid({12000, "EUR"});
            if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
        }
        void FailToShow(const std::string& why) {
            if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed({why});
        }
    };

    struct Request {
        engine::AdSdkFormat format;
        std::string unit;
        LoadCallback callback;
    };

    struct Banner : engine::AdSdkBanner {
        std::string unit;
        bool loaded = false;
        bool hidden = false;
        void Load() override { loaded = true; }
        void Hide() override { hidden = true; }
        void Destroy() override {}
    };

    std::vector<Request> loads;
    std::vector<std::shared_ptr<Banner>> banners;
    int initializeCalls = 0;

    void Initialize(std::function<void()>) override { ++initializeCalls; }
    void Load(engine::AdSdkFormat format, const std::string& unit, LoadCallback onLoaded) override {
        loads.push_back({format, unit, std::move(onLoaded)});
    }
    std::shared_ptr<engine::AdSdkBanner> CreateBanner(const std::string& unit) override {
        auto banner = std::make_shared<Banner>();
        banner->unit = unit;
        banners.push_back(banner);
        return banner;
    }

    // Answers load `index` with an ad.
    std::shared_ptr<Ad> Fill(size_t index) {
        auto ad = std::make_shared<Ad>(loads.at(index).format, loads.at(index).unit);
        loads.at(index).callback(ad, nullptr);
        return ad;
    }
    void NoFill(size_t index, const std::string& why = "No fill.") {
        const engine::AdSdkError error{why};
        loads.at(index).callback(nullptr, &error);
    }
};

}  // namespace game_test

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The mobile advertising SDK as the game's ad provider sees it: rewarded and interstitial ads
// loaded per ad unit and shown full screen, and banners. An SDK may call back on any thread
// (load results and ad events); whoever subscribes stores what it needs and hands the rest to
// the main thread. Calls into the SDK are made on the main thread.

// Why a load or a show failed.
struct AdSdkError {
    std::string message;
};

// A paid impression: the value in micros of the currency (1 000 000 = one unit).
struct AdSdkValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

enum class AdSdkFormat { Rewarded, Interstitial };

// One loaded full-screen ad. Its events are set by the subscriber before Show is called and not
// changed after; the SDK raises them on a thread of its own.
class AdSdkAd {
  public:
    virtual ~AdSdkAd() = default;
    AdSdkFormat format() const { return m_format; }
    const std::string& unit() const { return m_unit; }

    // The SDK can show it now (loaded, not shown yet, not destroyed).
    virtual bool CanShowAd() const = 0;
    // Shows it; `onReward(amount, type)` is called for a rewarded ad that grants its reward.
    virtual void Show(std::function<void(double amount, const std::string& type)> onReward) = 0;
    // Lets the ad go; no event is raised after this returns.
    virtual void Destroy() = 0;

    std::function<void(const AdSdkValue&)> OnAdPaid;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdSdkError&)> OnAdFullScreenContentFailed;

  protected:
    AdSdkAd(AdSdkFormat format, std::string unit) : m_format(format), m_unit(std::move(unit)) {}

  private:
    AdSdkFormat m_format;
    std::string m_unit;
};

// A banner placed at the bottom of the screen, as wide as the screen.
class AdSdkBanner {
  public:
    virtual ~AdSdkBanner() = default;
    virtual void Load() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class IAdSdk {
  public:
    // The load callback: the ad, or none with the reason.
    using LoadCallback = std::function<void(std::shared_ptr<AdSdkAd> ad, const AdSdkError* error)>;

    virtual ~IAdSdk() = default;
    // Starts the SDK; `onComplete` may come on any thread (nothing needs to wait for it).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Asks for one ad of `format` for `unit`; the callback comes once, on the SDK's thread.
    virtual void Load(AdSdkFormat format, const std::string& unit, LoadCallback onLoaded) = 0;
    virtual std::shared_ptr<AdSdkBanner> CreateBanner(const std::string& unit) = 0;
};

}  // namespace engine

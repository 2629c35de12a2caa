#pragma once

namespace engine::SettingsKeys {

// The entries of the settings file (see Settings). Each service reads its own; a missing entry
// leaves that service offline.

// The ad account: app id, the default units of each kind, two native units and the mediation
// app id (texts).
inline constexpr const char* kAdsAppId = "ads.appId";
inline constexpr const char* kAdsRewardedUnit = "ads.rewardedUnit";
inline constexpr const char* kAdsInterstitialUnit = "ads.interstitialUnit";
inline constexpr const char* kAdsBannerUnit = "ads.bannerUnit";
inline constexpr const char* kAdsNativeUnit1 = "ads.nativeUnit1";
inline constexpr const char* kAdsNativeUnit2 = "ads.nativeUnit2";
inline constexpr const char* kAdsMediationAppId = "ads.mediationAppId";
// The ad network's name sent with ad revenue (text), and the script the simulated ad network
// plays (a file holding an ad script object; relative to the settings file's folder).
inline constexpr const char* kAdsNetworkName = "ads.networkName";
inline constexpr const char* kAdsSimulation = "ads.simulation";

// The install-attribution API key (text) and the deferred deep link the offline service
// reports (an object of texts: "ad_network", "campaign_id", ...).
inline constexpr const char* kAttributionApiKey = "attribution.apiKey";
inline constexpr const char* kAttributionDeepLink = "attribution.deepLink";

// The four outside links (texts).
inline constexpr const char* kLinkFacebook = "links.facebook";
inline constexpr const char* kLinkTwitter = "links.twitter";
inline constexpr const char* kLinkDiscord = "links.discord";
inline constexpr const char* kLinkGoogleForm = "links.googleForm";
// The privacy policy and the terms of service, shown in the in-app web view (texts).
inline constexpr const char* kLinkPrivacyPolicy = "links.privacyPolicy";
inline constexpr const char* kLinkTermsOfService = "links.termsOfService";

// The problem-report service: the project id each report carries, the address reports are
// POSTed to and the one the start-up ping goes to (texts, http or https), and the seconds a
// send may take (number, 30 when missing). Without an endpoint reports go to the outbox.
inline constexpr const char* kReportsProjectId = "reports.projectId";
inline constexpr const char* kReportsEndpoint = "reports.endpoint";
inline constexpr const char* kReportsPingEndpoint = "reports.pingEndpoint";
inline constexpr const char* kReportsTimeoutSeconds = "reports.timeoutSeconds";

// The file the offline remote configuration fetches from (a JSON object of key to value;
// relative to the settings file's folder). Without it every fetch fails.
inline constexpr const char* kRemoteConfigFile = "remoteConfig.file";

// The status the offline dependency check reports (text, "Available" when missing).
inline constexpr const char* kDependencyStatus = "services.dependencyStatus";

// The run GIF recorder: capture width and height in pixels (16 to 1024), frames a second (1 to
// 60) and the seconds of frames it keeps (above 0, at most 30). Integers, the last a number.
inline constexpr const char* kGifWidth = "gif.width";
inline constexpr const char* kGifHeight = "gif.height";
inline constexpr const char* kGifFramesPerSecond = "gif.framesPerSecond";
inline constexpr const char* kGifBufferSeconds = "gif.bufferSeconds";

}  // namespace engine::SettingsKeys

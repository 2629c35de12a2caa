#pragma once
#include <string>

#include "engine/Handle.h"
#include "utility/singletons/SceneSingleton.h"

namespace engine {
class WebView;
}

namespace Game {

// The one in-app web view of the game, shown over the whole screen with the game's toolbar
// (the privacy policy and terms pages of the settings window). Main thread.
class WebViewInstance : public QuillbeamGames::SceneSingleton<WebViewInstance> {
  public:
    // The toolbar's tint, RGBA.
    static constexpr float kToolbarTint[4] = {0.6328125f, 0.0f, 1.0f, 1.0f};

    engine::Handle<engine::WebView> webView;

    // Destroys the web view shown before, if any, and shows `url` in a new one.
    void ShowWeb(const std::string& url);
};

}  // namespace Game

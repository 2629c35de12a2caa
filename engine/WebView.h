#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

// An in-app web view on a scene object: a frame on the screen (pixels), a toolbar and the page
// it loads. Headless there is no browser: Show hands the address to the shown-handler, whose
// default prints it ("[web view] URL") and logs it. Its owner keeps one at a time (the game's
// WebViewInstance destroys the old one first); liveCount says how many there are. Main thread.
class WebView : public Behaviour {
  public:
    using Handler = std::function<void(const std::string& url)>;

    WebView();
    ~WebView() override;

    Rect frame;
    bool toolbarOnTop = true;
    bool toolbarShown = false;
    Color toolbarTint = Color(1, 1, 1, 1);
    Color toolbarTextColor = Color(0, 0, 0, 1);

    void Load(const std::string& url) { m_url = url; }
    const std::string& url() const { return m_url; }
    // Shows the loaded page; `fade` and the edge transition over `duration` seconds are the
    // platform's (headless: none). Returns false, and shows nothing, without a page.
    bool Show(bool fade = true, bool edge = false, float duration = 0.4f);
    bool shown() const { return m_shown; }

    // Web views alive now.
    static int liveCount();
    // Replaces what a shown page does (tests, tools); an empty handler restores the default.
    static void SetShownHandler(Handler handler);

  private:
    std::string m_url;
    bool m_shown = false;
};

}  // namespace engine

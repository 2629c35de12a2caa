/*
 * Counts live web views through the constructor and destructor, and passes the address of each
 * successful Show to one handler shared by all views.
 */
#include "engine/WebView.h"

#include <cstdio>

#include "engine/Log.h"

namespace engine {

namespace {

int& Live() {
    static int live = 0;
    return live;
}

WebView::Handler& Shown() {
    static WebView::Handler handler;
    return handler;
}

}  // namespace

WebView::WebView() {
    ++Live();
}

WebView::~WebView() {
    --Live();
}

int WebView::liveCount() {
    return Live();
}

void WebView::SetShownHandler(Handler handler) {
    Shown() = std::move(handler);
}

bool WebView::Show(bool /*fade*/, bool /*edge*/, float /*duration*/) {
    if (m_url.empty()) return false;
    m_shown = true;
    // A handler replaces both the print and the log line; m_shown is already true when it runs.
    if (Shown()) {
        Shown()(m_url);
        return true;
    }
    std::printf("[web view] %s\n", m_url.c_str());
    Log::Info("Web view shows " + m_url);
    return true;
}

}  // namespace engine

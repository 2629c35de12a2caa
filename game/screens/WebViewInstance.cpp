/*
 * Replaces the page on display: the old view component is destroyed, then a fresh one is added to
 * this object, styled, loaded and shown.
 */
#include "game/screens/WebViewInstance.h"

#include "engine/EngineObject.h"
#include "engine/GameObject.h"
#include "engine/WebView.h"
#include "engine/ui/Screen.h"

namespace Game {

void WebViewInstance::ShowWeb(const std::string& url) {
    // The old view is destroyed before the new component is added, so the two do not share this
    // object.
    if (auto* old = webView.Get()) engine::EngineObject::DestroyImmediate(old);
    webView.Reset();
    auto* view = gameObject()->AddComponent<engine::WebView>();
    webView.Reset(view);
    view->frame = engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
    view->toolbarShown = true;
    view->toolbarOnTop = true;
    view->toolbarTint =
        engine::Color(kToolbarTint[0], kToolbarTint[1], kToolbarTint[2], kToolbarTint[3]);
    view->toolbarTextColor = engine::Color(1, 1, 1, 1);
    view->Load(url);
    view->Show(false, false, 0.4f);
}

}  // namespace Game

/*
 * Passes each open-URL request to one process-wide handler, which only logs the address until
 * another is installed.
 */
#include "engine/UrlOpener.h"

#include "engine/Log.h"

namespace engine {

namespace {
void LogOnly(const std::string& url) {
    Log::Info("Open URL: " + url);
}
}  // namespace

UrlOpener::Handler& UrlOpener::Current() {
    static Handler handler = LogOnly;
    return handler;
}

void UrlOpener::OpenURL(const std::string& url) {
    Handler h = Current();  // a copy: the handler may replace itself
    h(url);
}

void UrlOpener::SetHandler(Handler handler) {
    // Calling an empty std::function would throw, so LogOnly takes its place.
    Current() = handler ? std::move(handler) : Handler(LogOnly);
}

void UrlOpener::Reset() {
    SetHandler(nullptr);
}

}  // namespace engine

#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace rider_test {

// Closes the first top-level window named `name` of a program this process started, once it is
// mapped on the display, as a window manager's close button does (WM_DELETE_WINDOW). Watching
// starts in the constructor, so a window mapped after it is seen; the watch waits on the
// display's events, never on a clock.
class WindowCloser {
  public:
    WindowCloser(const char* display, std::string name);
    ~WindowCloser();
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;
    bool opened() const { return m_display != nullptr; }
    bool closed() const { return m_closed; }

  private:
    void Watch();

    std::string m_name;
    void* m_display = nullptr;  // Display*
    std::thread m_thread;
    std::atomic<bool> m_closed{false}, m_stop{false};
};

}  // namespace rider_test

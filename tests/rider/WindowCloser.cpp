/*
 * Waits on a thread of its own for a matching window to be mapped and asks it to close. The
 * constructor subscribes to the display's events before it starts the thread; Watch then blocks on
 * them, filters by title and parent process, sends one request and ends. The destructor wakes a
 * watch that is still waiting, joins it and only then closes the connection they share. Without a
 * display there is no thread, and the destructor has nothing to do.
 */
#include "WindowCloser.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace rider_test {

namespace {
Display* D(void* display) {
    return static_cast<Display*>(display);
}

// Whether the window belongs to a program this process started (its _NET_WM_PID is a child of
// ours): windows of tests running beside this one are left alone.
bool OursByParent(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        !data) {
        return false;
    }
    // Xlib hands out format 32 items as longs, even where a long has 64 bits. A window without the
    // property gives a count of 0, hence pid 0, and is refused.
    const long pid = count == 1 && format == 32 ? *reinterpret_cast<long*>(data) : 0;
    XFree(data);
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold spaces, so read after its ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    // For "4321 (my app) S 1200 ..." this reads " S 1200 ...", giving state "S" and ppid 1200.
    // Only a direct child matches, not a grandchild.
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long ppid = 0;
    rest >> state >> ppid;
    return ppid == static_cast<long>(::getpid());
}

}  // namespace

WindowCloser::WindowCloser(const char* display, std::string name) : m_name(std::move(name)) {
    Display* d = XOpenDisplay(display);
    if (!d) return;
    m_display = d;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // Waits until the server has handled the subscription, so that a window mapped once the
    // constructor has returned cannot be missed.
    XSync(d, False);
    m_thread = std::thread([this] { Watch(); });
}

WindowCloser::~WindowCloser() {
    if (!m_display) return;
    if (!m_closed) {
        // Wakes the watch with a window of its own on another connection.
        m_stop = true;
        if (Display* poke = XOpenDisplay(DisplayString(D(m_display)))) {
            Window w = XCreateSimpleWindow(poke, DefaultRootWindow(poke), 0, 0, 1, 1, 0, 0, 0);
            XMapWindow(poke, w);
            XSync(poke, False);
            XDestroyWindow(poke, w);
            XCloseDisplay(poke);
        }
    }
    m_thread.join();
    XCloseDisplay(D(m_display));
}

void WindowCloser::Watch() {
    Display* d = D(m_display);
    while (!m_closed && !m_stop) {
        XEvent e;
        XNextEvent(d, &e);
        if (m_stop || e.type != MapNotify) continue;
        char* name = nullptr;
        if (!XFetchName(d, e.xmap.window, &name) || !name) continue;
        const bool match = m_name == name;
        XFree(name);
        if (!match || !OursByParent(d, e.xmap.window)) continue;
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = e.xmap.window;
        close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, e.xmap.window, False, NoEventMask, &close);
        // The loop ends here, so no later Xlib call of the watch would push the buffered request
        // out.
        XFlush(d);
        m_closed = true;
    }
}

}  // namespace rider_test

#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace ViewSystem {

class ViewController;

// Follows the page controller's page events and turns each change of the full page and of the
// overlays into a line: "[page] Play", "[overlay] Loading", "[overlay left] Loading". Overlays
// whose names are in `describedOverlays` are described with what they show: every non-empty
// label that is not on a button, in quotes, then every active button's label in brackets
// ("[overlay] MessageBox \"Quit?\" [Cancel] [Confirm]"). An overlay is described after the frame
// in which it showed (Take), so that the texts its show set are read.
//
// The controller clears its page events when it wakes, so the reporter subscribes when it first
// sees a controller (at each Take) and again when another controller takes over; what is live at
// that moment is reported as if it had just changed. Without a controller nothing is reported.
// Main thread only.
class PageChangeReporter {
  public:
    explicit PageChangeReporter(std::set<std::string> describedOverlays = {});
    ~PageChangeReporter();
    PageChangeReporter(const PageChangeReporter&) = delete;
    PageChangeReporter& operator=(const PageChangeReporter&) = delete;

    // The lines of the changes since the last call, in the order they happened.
    std::vector<std::string> Take();
    // Adds a line of the caller's among the changes, in the order it happened (a press that
    // opens a page is told before that page).
    void Note(std::string line);

    // The live full page ("[page] NAME", "[page] none" before any) and one line per live overlay,
    // described as above; "no page controller" when there is none.
    std::vector<std::string> Live() const;

  private:
    void Attach(ViewController& controller);
    void Detach();
    std::string OverlayLine(const ViewController* controller, const std::string& pageName) const;

    std::set<std::string> m_described;
    engine::Handle<ViewController> m_controller;
    int m_pageId = 0, m_showId = 0, m_leaveId = 0;
    // Raised events, in order: a line ready to print, or an overlay to describe at Take.
    struct Entry {
        std::string line;
        std::string overlayToDescribe;
    };
    std::vector<Entry> m_entries;
};

}  // namespace ViewSystem

/*
 * Collects page and overlay events of the current controller in a queue and turns them into text
 * lines on request. Listeners only append entries; Take first makes sure the reporter is attached
 * to the present controller, then formats the queue in order and empties it. Overlay entries carry
 * just a page name, and their labels are looked up in the controller when the line is made. Live
 * skips the queue and reads the controller directly.
 */
#include "viewsystem/PageChangeReporter.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

namespace {

std::string PageName(const std::shared_ptr<ViewPage>& page) {
    return page ? page->name : "none";
}

// The active label of a button: the first label on it or below it.
std::string ButtonLabel(const engine::Button& button) {
    // Inactive labels are passed over, but an active one with empty text still counts as the
    // first, so the result can be empty.
    for (auto* text : button.gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (text->isActiveAndEnabled()) return text->text();
    }
    return "";
}

}  // namespace

PageChangeReporter::PageChangeReporter(std::set<std::string> describedOverlays)
    : m_described(std::move(describedOverlays)) {}

// The listeners capture this, so they must be gone before the object is.
PageChangeReporter::~PageChangeReporter() {
    Detach();
}

// An id of 0 means not subscribed, so a repeated call removes nothing. Queued entries stay and are
// still returned by the next Take.
void PageChangeReporter::Detach() {
    if (m_pageId) ViewControllerBase::OnViewPageChange.RemoveListener(m_pageId);
    if (m_showId) ViewControllerBase::OnOverlayPageShow.RemoveListener(m_showId);
    if (m_leaveId) ViewControllerBase::OnOverlayPageLeave.RemoveListener(m_leaveId);
    m_pageId = m_showId = m_leaveId = 0;
    m_controller.Reset();
}

// Detaching first keeps a second Attach from leaving two sets of listeners, which would queue each
// event twice. The live page is queued before the live overlays.
void PageChangeReporter::Attach(ViewController& controller) {
    Detach();
    m_controller.Reset(&controller);
    if (controller.currentViewPage)
        m_entries.push_back({"[page] " + controller.currentViewPage->name, ""});
    for (auto& [key, status] : controller.overlayPageStatusDict) {
        if (status && status->viewPage) m_entries.push_back({"", status->viewPage->name});
    }
    m_pageId = ViewControllerBase::OnViewPageChange.AddListener(
        [this](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& args) {
            m_entries.push_back({"[page] " + PageName(args.currentViewPage), ""});
        });
    m_showId = ViewControllerBase::OnOverlayPageShow.AddListener(
        [this](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& args) {
            m_entries.push_back({"", PageName(args.currentViewPage)});
        });
    m_leaveId = ViewControllerBase::OnOverlayPageLeave.AddListener(
        [this](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& args) {
            m_entries.push_back({"[overlay left] " + PageName(args.currentViewPage), ""});
        });
}

std::vector<std::string> PageChangeReporter::Take() {
    ViewController* controller = ViewController::Instance.Get();
    // Runs before the queue is read, so what a newly attached controller already shows is part of
    // this same result.
    if (controller != m_controller.Get()) {
        if (controller) {
            Attach(*controller);
        } else {
            Detach();
        }
    }
    std::vector<std::string> lines;
    for (auto& entry : m_entries) {
        // An entry with an overlay name is described now; any other already holds its finished
        // line. With no controller, the overlay's line is just its name.
        lines.push_back(entry.overlayToDescribe.empty()
                            ? entry.line
                            : OverlayLine(m_controller.Get(), entry.overlayToDescribe));
    }
    m_entries.clear();
    return lines;
}

void PageChangeReporter::Note(std::string line) {
    m_entries.push_back(Entry{std::move(line), {}});
}

// Looks the overlay up by name among those live now. One that has left since its event was queued
// matches nothing and gives the plain line, as does a name outside m_described.
std::string PageChangeReporter::OverlayLine(const ViewController* controller,
                                            const std::string& pageName) const {
    std::string line = "[overlay] " + pageName;
    if (!controller || !m_described.count(pageName)) return line;
    std::string texts, buttons;
    for (auto& [key, status] : controller->overlayPageStatusDict) {
        if (!status || !status->viewPage || status->viewPage->name != pageName) continue;
        for (ViewElement* e : status->currentViewElements()) {
            engine::GameObject* go = e ? e->gameObject() : nullptr;
            if (!go || !go->activeInHierarchy()) continue;
            for (auto* text : go->GetComponentsInChildren<engine::Text>()) {
                if (!text->isActiveAndEnabled() || text->text().empty()) continue;
                // A button's label is left out here because the loop below prints it in brackets;
                // without this check it would appear twice.
                if (text->GetComponentInParent<engine::Button>()) continue;
                texts += " \"" + text->text() + "\"";
            }
            for (auto* button : go->GetComponentsInChildren<engine::Button>()) {
                if (button->isActiveAndEnabled()) buttons += " [" + ButtonLabel(*button) + "]";
            }
        }
    }
    // Texts and buttons are gathered apart, so the texts of all elements come before the first
    // button.
    return line + texts + buttons;
}

// Works without a subscription and leaves the queue alone, so calling it does not change what Take
// returns.
std::vector<std::string> PageChangeReporter::Live() const {
    ViewController* controller = ViewController::Instance.Get();
    if (!controller) return {"no page controller"};
    std::vector<std::string> lines{"[page] " + PageName(controller->currentViewPage)};
    for (auto& [key, status] : controller->overlayPageStatusDict) {
        if (status && status->viewPage)
            lines.push_back(OverlayLine(controller, status->viewPage->name));
    }
    return lines;
}

}  // namespace ViewSystem

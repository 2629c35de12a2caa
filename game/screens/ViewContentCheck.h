#pragma once
#include <span>
#include <string>
#include <vector>

namespace engine {
class LanguageTable;
}
namespace ViewSystem {
class ViewSystemSaveData;
}

namespace Game {

// Checks the game's pages as data against the code that uses them: the pages the code names,
// the handlers the view data binds to buttons, and the localisation terms either side names.
// Each check returns one line per missing name (empty when nothing is missing), naming what is
// missing and where it was named. The content tests run them on the shipped content.
class ViewContentCheck {
  public:
    // The names of `fullPages` that are no full page of `data`, and of `overlays` that are no
    // overlay page (a page of the other kind counts as missing).
    static std::vector<std::string> MissingPages(const ViewSystem::ViewSystemSaveData& data,
                                                 std::span<const char* const> fullPages,
                                                 std::span<const char* const> overlays);

    // Every event binding of the items of `data`'s pages and view states that cannot be made:
    // its class is not registered, the class (or a base) has no method of that name taking the
    // clicked component and marked as a view-system event handler, or the item's template has
    // no object at the binding's path or no component of the binding's type there.
    static std::vector<std::string> BrokenBindings(const ViewSystem::ViewSystemSaveData& data);

    // The terms the view data names: the terms of the localised labels in the templates of
    // its page and view-state items, and in the templates registered under `templateIds`
    // (pooled elements no item names), and the terms that items' overrides give localised
    // labels. Each term once, in the order first met.
    static std::vector<std::string> TermsOf(const ViewSystem::ViewSystemSaveData& data,
                                            std::span<const char* const> templateIds);

    // The terms that `table` has no text (or an empty one) for.
    static std::vector<std::string> MissingTerms(std::span<const std::string> terms,
                                                 const engine::LanguageTable& table);
};

}  // namespace Game

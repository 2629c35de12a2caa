#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui/RetainedElement.h"

namespace QuillbeamGames {

// Fluent helpers for building trees of retained-mode UI elements: each returns the element it was
// given, so calls chain. A null element is returned as it is and nothing happens.
class UIElementExtensions {
  public:
    using Element = std::shared_ptr<engine::RetainedElement>;

    template <class E>
    requires std::is_base_of_v<engine::RetainedElement, E>
    static std::shared_ptr<E> AddClass(std::shared_ptr<E> el, const std::string& className) {
        if (el) el->AddToClassList(className);
        return el;
    }

    // Appends each child in order (null children are skipped).
    template <class E>
    requires std::is_base_of_v<engine::RetainedElement, E>
    static std::shared_ptr<E> Add(std::shared_ptr<E> el, const std::vector<Element>& childs) {
        if (el) {
            for (const auto& c : childs) el->Add(c);
        }
        return el;
    }

    // Calls `childs` once and appends what it produced, in order.
    template <class E>
    requires std::is_base_of_v<engine::RetainedElement, E>
    static std::shared_ptr<E> Add(std::shared_ptr<E> el,
                                  const std::function<std::vector<Element>()>& childs) {
        if (el && childs) Add(el, childs());
        return el;
    }

    // Calls `action` with the element when one is given.
    template <class E>
    requires std::is_base_of_v<engine::RetainedElement, E>
    static std::shared_ptr<E> Action(std::shared_ptr<E> el,
                                     const std::function<void(const std::shared_ptr<E>&)>& action) {
        if (action) action(el);
        return el;
    }
};

}  // namespace QuillbeamGames

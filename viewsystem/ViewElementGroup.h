#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace ViewSystem {

class ViewElement;

// Makes the elements inside a template show and leave with the element on its own object, and
// lends them to that element's durations. Each element belongs to the nearest group above it.
class ViewElementGroup : public engine::Behaviour {
  public:
    ViewElementGroup() = default;

    void Awake() override { SetupChild(); }

    // Builds the children; nested groups are set up first.
    void SetupChild();
    std::vector<ViewElement*> GetChildElement() const;
    // Shows every child (not manually).
    void OnShowChild();
    // Every child leaves without going to a pool.
    void OnLeaveChild(bool ignoreTransition = false);
    float GetInDuration() const;
    float GetOutDuration() const;

    ViewElement* viewElement() const;

    bool OnlyManualMode = false;

  private:
    void DropDestroyed();
    engine::Handle<ViewElement> m_viewElement;
    std::vector<engine::Handle<ViewElement>> childViewElements;
};

}  // namespace ViewSystem

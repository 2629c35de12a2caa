#pragma once
#include <deque>
#include <map>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace ViewSystem {

class ViewElement;
class ViewElementPool;

// The controller's pool of element instances, keyed by template identity: hands out instances,
// keeps one shared instance per unique template, and takes finished elements back a few per
// frame. Main thread only.
class ViewElementRuntimePool : public engine::Behaviour {
  public:
    static constexpr int maxRecoveryPerFrame = 5;

    ViewElementRuntimePool() = default;

    void Init(ViewElementPool* hierachyPool);
    bool IsInit() const { return init; }

    // An inactive instance of the template whose PoolKey is the template's identity.
    ViewElement* RequestViewElement(ViewElement* source);
    // The one instance of a unique template (made when needed); nullptr for other templates.
    ViewElement* PrewarmUniqueViewElement(ViewElement* source);
    // Takes an element back: under the container, then queued (unique ones are put back now).
    void QueueViewElementToRecovery(ViewElement* element);
    // Puts one element back at once.
    void RecoveryViewElement(ViewElement* element);
    // Starts the recovery routine (an engine routine of this component; its first step runs now).
    std::shared_ptr<engine::Routine> RecoveryQueuedViewElement(bool force = false);

    size_t RecycleQueueCount() const { return recycleQueue.size(); }
    size_t WaitingCount(int poolKey) const;

  private:
    static engine::Block RecoveryRoutine(engine::Handle<ViewElementRuntimePool> self, bool force);
    ViewElement* MakeInstance(ViewElement* source);
    static int KeyOf(const ViewElement* source);

    bool init = false;
    engine::Handle<ViewElementPool> hierachyPool;
    std::map<int, std::deque<engine::Handle<ViewElement>>> veDicts;
    std::map<int, engine::Handle<ViewElement>> uniqueVeDicts;
    std::deque<engine::Handle<ViewElement>> recycleQueue;
};

}  // namespace ViewSystem

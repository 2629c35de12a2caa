#include "kestrel/Defer.h"

namespace Dunmere::Kestrel {

void Defer::Add(Action action) {
    if (action) _actions.push_back(std::move(action));
}

void Defer::Dispose() {
    // By index: an action may add another while the list is walked.
    for (std::size_t i = _actions.size(); i-- > 0;) {
        Action action = _actions[i];
        action();
    }
}

}  // namespace Dunmere::Kestrel

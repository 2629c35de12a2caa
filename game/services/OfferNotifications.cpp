/*
 * Keeps the one installed notification sink in a function-local static that starts empty, so
 * Current returns null until Install has supplied one.
 */
#include "game/services/OfferNotifications.h"

#include <utility>

namespace Game {

namespace {
std::shared_ptr<OfferNotifications>& Installed() {
    static std::shared_ptr<OfferNotifications> sink;
    return sink;
}
}  // namespace

OfferNotifications* OfferNotifications::Current() {
    return Installed().get();
}

void OfferNotifications::Install(std::shared_ptr<OfferNotifications> sink) {
    Installed() = std::move(sink);
}

}  // namespace Game

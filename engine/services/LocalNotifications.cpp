#include "engine/services/LocalNotifications.h"

#include "engine/DataFolder.h"
#include "engine/services/OfflineLocalNotifications.h"
#include "engine/services/ServiceHolder.h"

namespace engine {

namespace {
ServiceHolder<ILocalNotifications>& Holder() {
    static ServiceHolder<ILocalNotifications> holder([] {
        // The folder may be missing on a first launch; one that cannot be made leaves the
        // list in memory (the service says so when it writes).
        (void)DataFolder::Ensure();
        return std::make_shared<OfflineLocalNotifications>(DataFolder::Root() /
                                                           LocalNotifications::kFileName);
    });
    return holder;
}
}  // namespace

ILocalNotifications& LocalNotifications::Current() {
    return Holder().Current();
}

void LocalNotifications::Set(std::shared_ptr<ILocalNotifications> service) {
    Holder().Set(std::move(service));
}

}  // namespace engine

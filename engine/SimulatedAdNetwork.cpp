/*
 * Answers ad requests from a script on a simulated clock. Load and Show only queue a delivery with
 * a due time; Advance moves the clock, hands the due deliveries to one worker thread and blocks
 * until it has run them. Callbacks run with neither lock held, so they may call Load or Show,
 * whose answers wait for a later Advance. They must not call Advance or destroy the network, as
 * both wait for the worker they run on.
 */
#include "engine/SimulatedAdNetwork.h"

#include <algorithm>
#include <atomic>

namespace engine {

// Shared by the network and the ads it made (they hold it weakly, so an ad that outlives the
// network raises nothing). `pending` is guarded by `lock`; the worker's hand-over by `workLock`.
struct SimulatedAdNetwork::Core {
    // `due` is a time on the network's clock; `order` is unique and settles equal due times.
    struct Pending {
        double due = 0;
        uint64_t order = 0;
        std::function<void()> deliver;
    };

    AdScript script;
    // Declared after `script` because the constructor seeds it from the script already moved into
    // place.
    std::mt19937_64 draws;

    mutable std::mutex lock;
    double now = 0;
    uint64_t nextOrder = 0;
    int loadRequests = 0;
    std::vector<Pending> pending;

    std::mutex workLock;
    std::condition_variable workChanged;
    std::deque<std::function<void()>> work;
    // True while the worker runs a batch it has taken out of `work`; without it an empty `work`
    // would look like finished deliveries.
    bool working = false;
    bool stopping = false;
    std::thread worker;

    explicit Core(AdScript s) : script(std::move(s)), draws(script.seed) {}

    // Takes `lock` itself, so callers must not hold it.
    void Schedule(double delay, std::function<void()> deliver) {
        std::lock_guard guard(lock);
        pending.push_back({now + delay, nextOrder++, std::move(deliver)});
    }

    void Run() {
        std::unique_lock guard(workLock);
        for (;;) {
            workChanged.wait(guard, [&] { return stopping || !work.empty(); });
            if (work.empty()) return;
            auto batch = std::move(work);
            work.clear();
            working = true;
            guard.unlock();
            for (auto& deliver : batch) deliver();
            guard.lock();
            working = false;
            workChanged.notify_all();
        }
    }
};

namespace {

using Outcome = AdScript::Outcome;

class SimulatedAd : public AdSdkAd, public std::enable_shared_from_this<SimulatedAd> {
  public:
    SimulatedAd(AdSdkFormat format, std::string unit, std::weak_ptr<SimulatedAdNetwork::Core> core,
                Outcome outcome, AdSdkValue paid)
        : AdSdkAd(format, std::move(unit)),
          m_core(std::move(core)),
          m_outcome(outcome),
          m_paid(std::move(paid)) {}

    bool CanShowAd() const override {
        return !m_destroyed && !m_shown && m_outcome != Outcome::CannotShow;
    }

    // An ad can be shown once: m_shown is set even if the network is gone, in which case no events
    // follow.
    void Show(std::function<void(double, const std::string&)> onReward) override {
        if (!CanShowAd()) return;
        m_shown = true;
        auto core = m_core.lock();
        if (!core) return;
        // The delivery keeps the ad alive until its events are raised.
        core->Schedule(0.0, [self = shared_from_this(), onReward = std::move(onReward)] {
            self->Raise(onReward);
        });
    }

    void Destroy() override { m_destroyed = true; }

  private:
    void Raise(const std::function<void(double, const std::string&)>& onReward) {
        {
            // Checked once, on the worker: Destroy before the delivery silences the ad, but
            // Destroy from one of these handlers does not stop the rest.
            if (m_destroyed) return;
            if (m_outcome == Outcome::FailedToShow) {
                if (OnAdFullScreenContentFailed)
                    OnAdFullScreenContentFailed({"the ad network could not show the ad"});
                return;
            }
            if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
            if (OnAdImpressionRecorded) OnAdImpressionRecorded();
            if (OnAdPaid) OnAdPaid(m_paid);
            if (m_outcome == Outcome::Closed && onReward && format() == AdSdkFormat::Rewarded)
                onReward(1.0, "reward");
            if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
        }
    }

    std::weak_ptr<SimulatedAdNetwork::Core> m_core;
    const Outcome m_outcome;
    const AdSdkValue m_paid;
    std::atomic<bool> m_destroyed{false};
    std::atomic<bool> m_shown{false};
};

// Banners answer nothing; they only keep what was asked of them.
class SimulatedBanner : public AdSdkBanner {
  public:
    void Load() override { m_loaded = true; }
    void Hide() override { m_hidden = true; }
    void Destroy() override { m_loaded = false; }

  private:
    bool m_loaded = false;
    bool m_hidden = false;
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdScript script)
    : m_core(std::make_shared<Core>(std::move(script))) {
    // The plain pointer stays valid because the destructor joins the worker before m_core is let
    // go.
    m_core->worker = std::thread([core = m_core.get()] { core->Run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard guard(m_core->workLock);
        m_core->stopping = true;
        // Work not yet taken is discarded, as are answers still pending; a batch already running
        // is finished before the join returns.
        m_core->work.clear();
    }
    m_core->workChanged.notify_all();
    m_core->worker.join();
}

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    if (onComplete) m_core->Schedule(0.0, std::move(onComplete));
}

void SimulatedAdNetwork::Load(AdSdkFormat format, const std::string& unit, LoadCallback onLoaded) {
    Core& core = *m_core;
    AdScript::Entry entry;
    {
        std::lock_guard guard(core.lock);
        // The first request uses the first script entry, and so on. Past the end, or where an
        // entry leaves a field open, the defaults apply next and the draws last.
        const size_t index = static_cast<size_t>(core.loadRequests++);
        if (index < core.script.requests.size()) entry = core.script.requests[index];
        // Four draws for every request, used or not, so that what one entry gives does not
        // move the draws of the requests after it.
        const uint64_t fill = core.draws(), delay = core.draws(), outcome = core.draws(),
                       paid = core.draws();
        const AdScript::Entry& given = core.script.defaults;
        if (!entry.fill) entry.fill = given.fill;
        if (!entry.loadDelay) entry.loadDelay = given.loadDelay;
        if (!entry.outcome) entry.outcome = given.outcome;
        if (!entry.paidMicros) entry.paidMicros = given.paidMicros;
        if (!entry.fill) entry.fill = fill % AdScript::kDrawnNoFillOneIn != 0;
        // The remainder runs from 0 to 1000, so 250 gives a quarter of kDrawnLoadDelayMax and 1000
        // gives all of it.
        if (!entry.loadDelay)
            entry.loadDelay =
                static_cast<double>(delay % 1001) / 1000.0 * AdScript::kDrawnLoadDelayMax;
        // Of the ten remainders, 0 closes before the reward, 1 fails to show and the other eight
        // close normally.
        if (!entry.outcome)
            entry.outcome = outcome % 10 == 0   ? Outcome::ClosedBeforeReward
                            : outcome % 10 == 1 ? Outcome::FailedToShow
                                                : Outcome::Closed;
        if (!entry.paidMicros)
            entry.paidMicros =
                static_cast<int64_t>(paid % static_cast<uint64_t>(AdScript::kDrawnPaidMicrosBelow));
    }
    // Held weakly because the delivery sits in the core's own list; a strong pointer there would
    // make the core keep itself alive.
    std::weak_ptr<Core> weak = m_core;
    const std::string currency = core.script.currencyCode;
    // The capture copies `unit`, though it is a reference here, so the caller's string may be gone
    // by delivery.
    core.Schedule(*entry.loadDelay, [=, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!*entry.fill) {
            const AdSdkError error{"No fill."};
            onLoaded(nullptr, &error);
            return;
        }
        onLoaded(std::make_shared<SimulatedAd>(format, unit, weak, *entry.outcome,
                                               AdSdkValue{*entry.paidMicros, currency}),
                 nullptr);
    });
}

// Banners are not tied to the core: they take no draws and do not count as load requests.
std::shared_ptr<AdSdkBanner> SimulatedAdNetwork::CreateBanner(const std::string&) {
    return std::make_shared<SimulatedBanner>();
}

void SimulatedAdNetwork::Advance(double seconds) {
    Core& core = *m_core;
    std::vector<Core::Pending> due;
    {
        std::lock_guard guard(core.lock);
        core.now += seconds;
        // Future answers move to the front and stay; due ones gather at the back and are taken
        // out. An answer due exactly now counts as due, so a zero delay arrives even with
        // Advance(0).
        auto split =
            std::stable_partition(core.pending.begin(), core.pending.end(),
                                  [&](const Core::Pending& p) { return p.due > core.now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(core.pending.end()));
        core.pending.erase(split, core.pending.end());
    }
    if (due.empty()) return;
    // Due time comes first, request order second: delays of 0.5 and 0.2 asked for together and
    // both due in one step arrive as 0.2, then 0.5.
    std::sort(due.begin(), due.end(), [](const Core::Pending& a, const Core::Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::unique_lock guard(core.workLock);
    for (auto& p : due) core.work.push_back(std::move(p.deliver));
    // The worker and this call wait on the same condition variable, so both sides wake all
    // waiters.
    core.workChanged.notify_all();
    core.workChanged.wait(guard, [&] { return core.work.empty() && !core.working; });
}

int SimulatedAdNetwork::loadRequests() const {
    std::lock_guard guard(m_core->lock);
    return m_core->loadRequests;
}

double SimulatedAdNetwork::now() const {
    std::lock_guard guard(m_core->lock);
    return m_core->now;
}

}  // namespace engine

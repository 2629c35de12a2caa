/*
 * Do builds a block from two callbacks given to detail::RunGroup: the first calls Do on the
 * members, the second, once told that all have ended, turns their outcomes into CompletionStatus
 * records and stores these as the group's Result. Both callbacks hold the group, so it stays alive
 * as long as they do. Until a run has completed, Result is an empty vector in the list form and a
 * null pointer in the other two.
 */
#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/CompletionStatus.h"
#include "kestrel/IMonad.h"
#include "kestrel/detail/GroupRun.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// Wait-for-all groups: run every member side by side until all have ended and report each
// member's outcome as a CompletionStatus, in member order; a member's failure only shows in its
// record, and the group itself never fails (Error is always none). <T> gives a vector; <T1, T2>
// and <T1, T2, T3> give a pair or tuple made once when the group ends and shared by its readers.
// Each run works on a copy of the member list taken when its block starts.
template <class... Ts>
class WaitAllConcurrentMonad;

template <class T>
class WaitAllConcurrentMonad<T> : public engine::Object,
                                  public IMonad<std::vector<CompletionStatus<T>>> {
  public:
    explicit WaitAllConcurrentMonad(std::vector<std::shared_ptr<IMonad<T>>> ms)
        : _ms(std::move(ms)) {
        // Checked once here, so that Do can use the members without testing them; an empty list
        // passes.
        for (const auto& m : _ms) {
            if (!m) throw std::invalid_argument("A group member is missing");
        }
    }

    const std::vector<CompletionStatus<T>>& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return nullptr; }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        // Shared by both callbacks: the first fills it and the second reads it, so the records
        // match the blocks in number and order.
        auto members = std::make_shared<std::vector<std::shared_ptr<IMonad<T>>>>();
        return detail::RunGroup(
            [self, members] {
                *members = self->_ms;
                std::vector<engine::Block> blocks;
                blocks.reserve(members->size());
                // A monad listed twice has Do called twice, and both of its records are then read
                // from that one monad.
                for (const auto& m : *members) blocks.push_back(m->Do());
                return blocks;
            },
            [self, members](bool allEnded) {
                // Nothing is stored for a run that did not end in full, so Result keeps the value
                // of the last complete run.
                if (!allEnded) return false;
                std::vector<CompletionStatus<T>> records;
                records.reserve(members->size());
                // Outcomes are read from the member monads, not from their blocks, so a record
                // shows what its monad holds at this moment.
                for (const auto& m : *members) records.emplace_back(*m);
                // Moved in only when complete: an error while a record is built leaves the old
                // Result untouched. The move replaces the contents behind the reference that
                // Result gave out, so a reader who needs them past the next run must copy the
                // vector.
                self->m_result = std::move(records);
                return true;
            });
    }

  private:
    std::vector<std::shared_ptr<IMonad<T>>> _ms;
    std::vector<CompletionStatus<T>> m_result;
};

// The members may have different value types, which one vector could not hold, so each has a field
// of its own and the records form a pair.
template <class T1, class T2>
class WaitAllConcurrentMonad<T1, T2>
    : public engine::Object,
      public IMonad<std::shared_ptr<const std::pair<CompletionStatus<T1>, CompletionStatus<T2>>>> {
  public:
    using Records = std::shared_ptr<const std::pair<CompletionStatus<T1>, CompletionStatus<T2>>>;

    WaitAllConcurrentMonad(std::shared_ptr<IMonad<T1>> m1, std::shared_ptr<IMonad<T2>> m2)
        : _m1(std::move(m1)), _m2(std::move(m2)) {
        if (!_m1 || !_m2) throw std::invalid_argument("A group member is missing");
    }

    const Records& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return nullptr; }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        return detail::RunGroup(
            [self] {
                // A braced list is evaluated from left to right, so Do is called on the first
                // member before the second.
                return std::vector<engine::Block>{self->_m1->Do(), self->_m2->Do()};
            },
            [self](bool allEnded) {
                if (!allEnded) return false;
                // A new pair is made for each completed run and only the pointer is replaced, so a
                // reader who copied the earlier pointer keeps the earlier records unchanged.
                self->m_result =
                    std::make_shared<const std::pair<CompletionStatus<T1>, CompletionStatus<T2>>>(
                        CompletionStatus<T1>(*self->_m1), CompletionStatus<T2>(*self->_m2));
                return true;
            });
    }

  private:
    std::shared_ptr<IMonad<T1>> _m1;
    std::shared_ptr<IMonad<T2>> _m2;
    Records m_result;
};

// Works as the pair form does, with a third member; the tuple follows the constructor's order, so
// std::get<2> is the record of m3.
template <class T1, class T2, class T3>
class WaitAllConcurrentMonad<T1, T2, T3>
    : public engine::Object,
      public IMonad<std::shared_ptr<
          const std::tuple<CompletionStatus<T1>, CompletionStatus<T2>, CompletionStatus<T3>>>> {
  public:
    using Records = std::shared_ptr<
        const std::tuple<CompletionStatus<T1>, CompletionStatus<T2>, CompletionStatus<T3>>>;

    WaitAllConcurrentMonad(std::shared_ptr<IMonad<T1>> m1, std::shared_ptr<IMonad<T2>> m2,
                           std::shared_ptr<IMonad<T3>> m3)
        : _m1(std::move(m1)), _m2(std::move(m2)), _m3(std::move(m3)) {
        if (!_m1 || !_m2 || !_m3) throw std::invalid_argument("A group member is missing");
    }

    const Records& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return nullptr; }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        return detail::RunGroup(
            [self] {
                return std::vector<engine::Block>{self->_m1->Do(), self->_m2->Do(),
                                                  self->_m3->Do()};
            },
            [self](bool allEnded) {
                if (!allEnded) return false;
                // The order in which the three records are built is unspecified, but their places
                // in the tuple are fixed.
                self->m_result =
                    std::make_shared<const std::tuple<CompletionStatus<T1>, CompletionStatus<T2>,
                                                      CompletionStatus<T3>>>(
                        CompletionStatus<T1>(*self->_m1), CompletionStatus<T2>(*self->_m2),
                        CompletionStatus<T3>(*self->_m3));
                return true;
            });
    }

  private:
    std::shared_ptr<IMonad<T1>> _m1;
    std::shared_ptr<IMonad<T2>> _m2;
    std::shared_ptr<IMonad<T3>> _m3;
    Records m_result;
};

}  // namespace Dunmere::Kestrel

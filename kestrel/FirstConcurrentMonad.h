#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/AggregateError.h"
#include "kestrel/IMonad.h"
#include "kestrel/detail/GroupRun.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

// First-of group: runs every member side by side and ends with the outcome of the first member
// to end that counts (onlyCompleted: only members that succeed count; otherwise every member
// that ends, success or failure). When several count in one step, the earliest in member order
// decides. With no member counting once all have ended, it fails with an AggregateError of every
// member's error in member order (none for an empty group). Members still running at the end are
// disposed. Each run works on a copy of the member list taken when its block starts.
template <class T>
class FirstConcurrentMonad : public engine::Object, public IMonad<T> {
  public:
    FirstConcurrentMonad(std::vector<std::shared_ptr<IMonad<T>>> ms, bool onlyCompleted)
        : _ms(std::move(ms)), _onlyCompleted(onlyCompleted) {
        for (const auto& m : _ms) {
            if (!m) throw std::invalid_argument("A group member is missing");
        }
    }

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        auto members = std::make_shared<std::vector<std::shared_ptr<IMonad<T>>>>();
        return detail::RunGroup(
            [self, members] {
                *members = self->_ms;
                std::vector<engine::Block> blocks;
                blocks.reserve(members->size());
                for (const auto& m : *members) blocks.push_back(Member(self, m));
                return blocks;
            },
            [self, members](bool allEnded) {
                if (!allEnded && !self->_any) return false;
                if (self->_any) {
                    if (std::exception_ptr error = self->_any->Error()) {
                        self->m_error = error;
                    } else {
                        self->m_result = self->_any->Result();
                        self->m_error = nullptr;
                    }
                } else {
                    std::vector<std::exception_ptr> errors;
                    errors.reserve(members->size());
                    for (const auto& m : *members) errors.push_back(m->Error());
                    self->m_error = std::make_exception_ptr(AggregateError(std::move(errors)));
                }
                return true;
            });
    }

  private:
    static engine::Block Member(std::shared_ptr<FirstConcurrentMonad> self,
                                std::shared_ptr<IMonad<T>> member) {
        co_yield member->Do();
        if (member->Error() && self->_onlyCompleted) co_return;  // a failure does not count
        self->_any = member;
    }

    std::vector<std::shared_ptr<IMonad<T>>> _ms;
    std::shared_ptr<IMonad<T>> _any;
    bool _onlyCompleted;
    T m_result{};
    std::exception_ptr m_error;
};

}  // namespace Dunmere::Kestrel

#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/detail/GroupRun.h"
#include "kestrel/detail/SharedSelf.h"

namespace Dunmere::Kestrel {

namespace detail {

// What the all-of groups share: the error of the member that failed. Members that fail in the
// same step write it in turn, last member first, so the earliest in member order is kept.
class AllOfGroup : public engine::Object {
  public:
    std::exception_ptr GroupError() const { return m_groupError; }
    void SetGroupError(std::exception_ptr error) { m_groupError = std::move(error); }

  private:
    std::exception_ptr m_groupError;
};

template <class M>
engine::Block AllOfMember(std::shared_ptr<AllOfGroup> group, std::shared_ptr<IMonad<M>> member) {
    co_yield member->Do();
    if (std::exception_ptr error = member->Error()) group->SetGroupError(error);
}

template <class M>
void RequireMember(const std::shared_ptr<IMonad<M>>& member) {
    if (!member) throw std::invalid_argument("A group member is missing");
}

}  // namespace detail

// All-of groups, run side by side on one thread: ConcurrentMonad<T> over any number of members
// (Result: every result in member order), <T1, T2> (a pair) and <T1, T2, T3> (a tuple). A group
// succeeds when every member has; it fails at the end of the step in which a member first fails,
// with that member's error, and disposes the members still running. Each run works on a copy of
// the member list taken when its block starts.
template <class... Ts>
class ConcurrentMonad;

template <class T>
class ConcurrentMonad<T> : public detail::AllOfGroup, public IMonad<std::vector<T>> {
  public:
    explicit ConcurrentMonad(std::vector<std::shared_ptr<IMonad<T>>> ms) : _ms(std::move(ms)) {
        for (const auto& m : _ms) detail::RequireMember(m);
    }

    const std::vector<T>& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return GroupError(); }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        auto members = std::make_shared<std::vector<std::shared_ptr<IMonad<T>>>>();
        return detail::RunGroup(
            [self, members] {
                *members = self->_ms;
                std::vector<engine::Block> blocks;
                blocks.reserve(members->size());
                for (const auto& m : *members) blocks.push_back(detail::AllOfMember<T>(self, m));
                return blocks;
            },
            [self, members](bool allEnded) {
                if (allEnded) {
                    if (!self->GroupError()) {
                        std::vector<T> results;
                        results.reserve(members->size());
                        for (const auto& m : *members) results.push_back(m->Result());
                        self->m_result = std::move(results);
                    }
                    return true;
                }
                return static_cast<bool>(self->GroupError());
            });
    }

  private:
    std::vector<std::shared_ptr<IMonad<T>>> _ms;
    std::vector<T> m_result;
};

template <class T1, class T2>
class ConcurrentMonad<T1, T2> : public detail::AllOfGroup, public IMonad<std::pair<T1, T2>> {
  public:
    ConcurrentMonad(std::shared_ptr<IMonad<T1>> m1, std::shared_ptr<IMonad<T2>> m2)
        : _m1(std::move(m1)), _m2(std::move(m2)) {
        detail::RequireMember(_m1);
        detail::RequireMember(_m2);
    }

    const std::pair<T1, T2>& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return GroupError(); }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        return detail::RunGroup(
            [self] {
                return std::vector<engine::Block>{detail::AllOfMember<T1>(self, self->_m1),
                                                  detail::AllOfMember<T2>(self, self->_m2)};
            },
            [self](bool allEnded) {
                if (allEnded) {
                    if (!self->GroupError())
                        self->m_result = {self->_m1->Result(), self->_m2->Result()};
                    return true;
                }
                return static_cast<bool>(self->GroupError());
            });
    }

  private:
    std::shared_ptr<IMonad<T1>> _m1;
    std::shared_ptr<IMonad<T2>> _m2;
    std::pair<T1, T2> m_result{};
};

template <class T1, class T2, class T3>
class ConcurrentMonad<T1, T2, T3> : public detail::AllOfGroup,
                                    public IMonad<std::tuple<T1, T2, T3>> {
  public:
    ConcurrentMonad(std::shared_ptr<IMonad<T1>> m1, std::shared_ptr<IMonad<T2>> m2,
                    std::shared_ptr<IMonad<T3>> m3)
        : _m1(std::move(m1)), _m2(std::move(m2)), _m3(std::move(m3)) {
        detail::RequireMember(_m1);
        detail::RequireMember(_m2);
        detail::RequireMember(_m3);
    }

    const std::tuple<T1, T2, T3>& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return GroupError(); }
    engine::Block Do() override {
        auto self = detail::SharedSelf(this);
        return detail::RunGroup(
            [self] {
                return std::vector<engine::Block>{detail::AllOfMember<T1>(self, self->_m1),
                                                  detail::AllOfMember<T2>(self, self->_m2),
                                                  detail::AllOfMember<T3>(self, self->_m3)};
            },
            [self](bool allEnded) {
                if (allEnded) {
                    if (!self->GroupError()) {
                        self->m_result = {self->_m1->Result(), self->_m2->Result(),
                                          self->_m3->Result()};
                    }
                    return true;
                }
                return static_cast<bool>(self->GroupError());
            });
    }

  private:
    std::shared_ptr<IMonad<T1>> _m1;
    std::shared_ptr<IMonad<T2>> _m2;
    std::shared_ptr<IMonad<T3>> _m3;
    std::tuple<T1, T2, T3> m_result{};
};

}  // namespace Dunmere::Kestrel

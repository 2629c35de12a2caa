#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// A value of type T moved from a start to an end through a setter. Without a getter the start is
// the one given at construction; with one it is read when the tween starts.
template <class T>
class ValueTrack : public TweenTrack {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTrack(Getter get, Setter set, T end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}
    ValueTrack(T start, T end, Setter set)
        : m_set(std::move(set)), m_start(start), m_end(end), m_captured(true) {}

    void Capture() override {
        if (m_captured) return;
        m_captured = true;
        if (m_get) m_start = m_get();
        if (m_relative) m_end = tween_math::Offset(m_start, m_end);
    }
    void MakeFrom() override {
        const T current = m_get ? m_get() : m_start;
        const T from = m_relative ? tween_math::Offset(current, m_end) : m_end;
        m_start = from;
        m_end = current;
        m_captured = true;
        if (m_set) m_set(m_start);
    }
    // A given start (the tween then never reads one).
    void SetStart(const T& start) {
        Capture();
        m_start = start;
        if (m_set) m_set(m_start);
    }
    void SetRelative(bool relative) override { m_relative = relative; }
    void Apply(float eased) override {
        if (m_set) m_set(tween_math::Lerp(m_start, m_end, eased));
    }
    const T& start() const { return m_start; }
    const T& end() const { return m_end; }

  private:
    Getter m_get;
    Setter m_set;
    T m_start{};
    T m_end{};
    bool m_captured = false;
    bool m_relative = false;
};

}  // namespace engine

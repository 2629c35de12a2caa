#pragma once
#include <algorithm>
#include <list>

#include "utility/utilitys/InvalidOperationException.h"

namespace QuillbeamGames {

// A stack that forgets its oldest element when pushed at capacity. Enumerates from the top down.
// A capacity of 0 refuses every push; a negative capacity never fills (unbounded).
template <class T>
class FixedSizeStack {
  public:
    using const_iterator = typename std::list<T>::const_iterator;

    explicit FixedSizeStack(int maxSize) : _limit(maxSize) {}

    // Throws InvalidOperationException when the capacity is 0 (there is no bottom to drop).
    void Push(T value) {
        if (static_cast<int>(_list.size()) == _limit) {
            if (_list.empty())
                throw InvalidOperationException("The Stack has no room: its capacity is 0");
            _list.pop_back();
        }
        _list.push_front(std::move(value));
    }

    // Throws InvalidOperationException "The Stack is empty" and changes nothing when empty.
    T Pop() {
        if (_list.empty()) throw InvalidOperationException("The Stack is empty");
        T top = std::move(_list.front());
        _list.pop_front();
        return top;
    }

    const T& Peek() const {
        if (_list.empty()) throw InvalidOperationException("The Stack is empty");
        return _list.front();
    }

    void Clear() { _list.clear(); }
    int Count() const { return static_cast<int>(_list.size()); }
    int Limit() const { return _limit; }

    bool IsTop(const T& value) const { return !_list.empty() && _list.front() == value; }
    bool Contains(const T& value) const {
        return std::find(_list.begin(), _list.end(), value) != _list.end();
    }

    const_iterator begin() const { return _list.begin(); }
    const_iterator end() const { return _list.end(); }

  private:
    int _limit;
    std::list<T> _list;  // front is the top
};

}  // namespace QuillbeamGames

#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// What kind of failure an Error is, for callers that act on it; the message says the rest.
enum class ErrorKind {
    Failed,        // anything not named below
    NotFound,      // the file or folder is missing
    Refused,       // a path or name from data did not pass its checks
    Malformed,     // the file is there but is not what it should be
    NewerVersion,  // written by a newer version than this build reads
    ReadOnly,      // can be read but not written
};

// Why a call failed: a message for the log and the player, and its kind.
struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Failed;
};

// The reason, as a Result of any type takes it: `return Fail("cannot be opened");`.
inline Error Fail(std::string message, ErrorKind kind = ErrorKind::Failed) {
    return Error{std::move(message), kind};
}

// The outcome of a call whose failure is expected (I/O, services, data): its value, or the
// Error that says why there is none. Result<void> is the outcome of a call that gives nothing.
// Reading the value of a failed result is a programming error and throws std::logic_error.
template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T> && !std::is_same_v<std::decay_t<T>, Error>);

  public:
    template <class U = T, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                                    !std::is_same_v<std::decay_t<U>, Result> &&
                                                    !std::is_same_v<std::decay_t<U>, Error>>>
    Result(U&& value) : m_value(std::in_place, std::forward<U>(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return Checked(*this); }
    const T& value() const& { return Checked(*this); }
    T&& value() && { return std::move(Checked(*this)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // The value, or `fallback` when the call failed.
    template <class U>
    T value_or(U&& fallback) const& {
        return ok() ? *m_value : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T value_or(U&& fallback) && {
        return ok() ? std::move(*m_value) : static_cast<T>(std::forward<U>(fallback));
    }

    // The reason; empty for a result that holds its value.
    const std::string& why() const { return m_error.message; }
    // The kind of failure; Failed for a result that holds its value (check ok() first).
    ErrorKind kind() const { return m_error.kind; }
    // The failure, to pass on as another Result's; only for a failed result.
    const Error& error() const {
        if (ok()) throw std::logic_error("the result holds a value, not an error");
        return m_error;
    }

  private:
    template <class Self>
    static auto& Checked(Self& self) {
        if (!self.ok()) throw std::logic_error("the result holds no value: " + self.why());
        return *self.m_value;
    }

    std::optional<T> m_value;
    Error m_error;  // empty while m_value holds the value
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const std::string& why() const { return m_error.message; }
    ErrorKind kind() const { return m_error.kind; }
    const Error& error() const {
        if (ok()) throw std::logic_error("the result holds no error");
        return m_error;
    }

  private:
    Error m_error;
    bool m_failed = false;
};

}  // namespace engine

#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Why an object-store request failed, for callers that act on it (the message says the rest).
enum class ObjectStoreFailure {
    None,       // the request succeeded
    Missing,    // no object of that name (or no bucket) in the store
    OverCap,    // the object is larger than the byte cap the caller gave
    Denied,     // the keys are wrong, or do not reach that bucket (HTTP 403)
    Network,    // no answer: the connection failed or timed out
    Server,     // the server answered with an error of its own (HTTP 5xx, or another status)
    Malformed,  // the answer, or the stored object, is not what it should be
    Refused,    // the object name failed its checks: no request was made
};

// The failure's name as logs show it ("Missing", "OverCap", ...).
const char* ToString(ObjectStoreFailure failure);

// The outcome of one object-store request: its value, or the failure with the HTTP status (0
// when no answer came, or for the folder store) and a message for the log. Messages never carry
// a key, a secret or a token. Reading the value of a failed result throws std::logic_error.
template <class T>
class [[nodiscard]] ObjectStoreResult {
  public:
    ObjectStoreResult(T value) : m_value(std::move(value)) {}
    static ObjectStoreResult Failed(ObjectStoreFailure failure, std::string message,
                                    int status = 0) {
        ObjectStoreResult result;
        result.m_failure =
            failure == ObjectStoreFailure::None ? ObjectStoreFailure::Server : failure;
        result.m_message = std::move(message);
        result.m_status = status;
        return result;
    }
    // The same failure as another result's, for a value of this type.
    template <class U>
    static ObjectStoreResult FailedAs(const ObjectStoreResult<U>& other) {
        return Failed(other.failure(), other.why(), other.status());
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    ObjectStoreFailure failure() const { return m_failure; }
    // The HTTP status of the answer (also of a successful one from the server; 0 otherwise).
    int status() const { return m_status; }
    const std::string& why() const { return m_message; }

    T& value() & { return Checked(*this); }
    const T& value() const& { return Checked(*this); }
    T&& value() && { return std::move(Checked(*this)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    ObjectStoreResult& WithStatus(int status) {
        m_status = status;
        return *this;
    }

  private:
    ObjectStoreResult() = default;
    template <class Self>
    static auto& Checked(Self& self) {
        if (!self.ok())
            throw std::logic_error("the object-store result holds no value: " + self.m_message);
        return *self.m_value;
    }

    std::optional<T> m_value;
    ObjectStoreFailure m_failure = ObjectStoreFailure::None;
    int m_status = 0;
    std::string m_message;
};

}  // namespace engine

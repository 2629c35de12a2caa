#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Text that is not JSON, found while a document is read. The reader throws it from whatever
// read meets the broken text; JsonReader::Read catches it and reports its message.
class JsonSyntaxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A callable passed down for the length of one call (no allocation, no ownership).
template <class Signature>
class JsonCallback;
template <class R, class... Args>
class JsonCallback<R(Args...)> {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, JsonCallback>)
        JsonCallback(F&& f)  // NOLINT: implicit on purpose, lambdas are passed as they are
        : m_object(const_cast<void*>(static_cast<const void*>(&f))),
          m_call([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

  private:
    void* m_object;
    R (*m_call)(void*, Args...);
};

// One value of a JSON document that is being read forward, once (the on-demand parser of
// simdjson underneath, so nothing is built: records are filled as the text is scanned).
//
// A value is a view into the reader. It stays usable while its parent is not moved on: inside
// the callback that hands it over, or, for Find, until the next Find or walk on the same
// object. Reading a value consumes it; read each value once. Values left unread are skipped.
//
// Checked reads never convert loosely: a number must fit its target (an integer must be
// written without fraction or exponent and lie in range; a float must be finite and within
// float range), and a value of another type is refused. A refused read leaves its target as it
// was. Broken text met by any read throws JsonSyntaxError.
class JsonValue {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    // How a checked read went.
    enum class Fit { Ok, WrongType, OutOfRange };

    Type type();
    bool IsNull() { return type() == Type::Null; }

    Fit Read(bool& out);
    Fit Read(std::string& out);
    // The unescaped text, valid until the next read of this document.
    Fit ReadText(std::string_view& out);
    Fit Read(float& out);
    Fit Read(double& out);
    Fit Read(int32_t& out);
    Fit Read(int64_t& out);
    // An integer within [lowest, highest].
    Fit ReadInteger(int64_t lowest, int64_t highest, int64_t& out);
    // An enumeration given by its number, within [lowest, highest].
    template <class E>
    requires std::is_enum_v<E> Fit ReadEnum(int64_t lowest, int64_t highest, E& out) {
        int64_t n = 0;
        const Fit fit = ReadInteger(lowest, highest, n);
        if (fit == Fit::Ok) out = static_cast<E>(n);
        return fit;
    }

    // The value as written in the document (for messages: a number that does not fit is
    // reported as its own text, whatever its size). Consumes scalars; empty for containers.
    std::string Token();

    // Calls `each` for every field of an object, in document order; false (nothing called)
    // when the value is not an object.
    bool ForEachField(JsonCallback<void(std::string_view key, JsonValue& value)> each);
    // Calls `each` for every element of an array, in order; false when not an array.
    bool ForEachElement(JsonCallback<void(JsonValue& value)> each);
    // The field of an object under `key`, wherever it stands; nothing when the value is not an
    // object or has no such field. With a key given twice, the first one.
    std::optional<JsonValue> Find(std::string_view key);

    // Reads the whole value, to depth `maxDepth` of nested containers, so that broken text
    // inside it is found (skipped values are only scanned, not checked). Throws
    // JsonSyntaxError for broken text and for nesting deeper than `maxDepth`.
    void Check(int maxDepth = kMaxCheckDepth);

    static constexpr int kMaxCheckDepth = 512;

    // The reader's own storage of the parser's value (see JsonReader.cpp).
    struct Storage {
        alignas(8) unsigned char bytes[32];
    };
    explicit JsonValue(const Storage& storage) : m_storage(storage) {}

  private:
    Storage m_storage;
};

// Reads one document.
class JsonReader {
  public:
    // Calls `root` with the document's top value, then checks that nothing but white space
    // follows it. False, with the reason in `why`, when the text is not JSON (JsonSyntaxError
    // from anywhere in the read is caught here; other exceptions pass through).
    static bool Read(std::string_view text, JsonCallback<void(JsonValue& root)> root,
                     std::string* why);
    // Checks a whole document without reading it into anything.
    static bool Check(std::string_view text, std::string* why);
    // Checks the whole document, then reads it as Read does: `root` is called only for text that
    // is JSON throughout, so that a reader looking fields up (and so skipping the rest) takes
    // nothing from a broken document.
    static bool ReadChecked(std::string_view text, JsonCallback<void(JsonValue& root)> root,
                            std::string* why);
    // A name for a value type in messages ("an object", "a number", ...).
    static const char* Describe(JsonValue::Type type);
};

}  // namespace engine

#include "engine/JsonReader.h"

#include <simdjson.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

namespace od = simdjson::ondemand;

static_assert(sizeof(od::value) <= sizeof(JsonValue::Storage::bytes));
static_assert(alignof(od::value) <= 8);
static_assert(std::is_trivially_copyable_v<od::value> &&
              std::is_trivially_destructible_v<od::value>);

od::value& Of(JsonValue::Storage& s) {
    return *std::launder(reinterpret_cast<od::value*>(s.bytes));
}

JsonValue Wrap(od::value v) {
    JsonValue::Storage s;
    ::new (static_cast<void*>(s.bytes)) od::value(v);
    return JsonValue(s);
}

[[noreturn]] void Broken(simdjson::error_code code) {
    throw JsonSyntaxError(std::string("the text is not valid JSON (") +
                          simdjson::error_message(code) + ")");
}

template <class T>
T Take(simdjson::simdjson_result<T>&& result) {
    T out{};
    if (auto code = std::move(result).get(out)) Broken(code);
    return out;
}

JsonValue::Type TypeOf(od::json_type t) {
    switch (t) {
        case od::json_type::array:
            return JsonValue::Type::Array;
        case od::json_type::object:
            return JsonValue::Type::Object;
        case od::json_type::number:
            return JsonValue::Type::Number;
        case od::json_type::string:
            return JsonValue::Type::String;
        case od::json_type::boolean:
            return JsonValue::Type::Bool;
        case od::json_type::null:
            break;
    }
    return JsonValue::Type::Null;
}

// True when a number is written as an integer (no fraction, no exponent).
bool IntegerToken(std::string_view token) {
    for (char c : token) {
        if (c == '.' || c == 'e' || c == 'E') return false;
    }
    return true;
}

// The token without the white space the parser leaves after it.
std::string_view Trimmed(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' ||
                              token.back() == '\t'))
        token.remove_suffix(1);
    return token;
}

// True for an integer as JSON writes it: -?(0|[1-9][0-9]*), up to white space.
bool WellFormedInteger(std::string_view token) {
    token = Trimmed(token);
    if (!token.empty() && token.front() == '-') token.remove_prefix(1);
    if (token.empty() || (token.front() == '0' && token.size() > 1)) return false;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The number; nothing for an integer beyond 64 bits, which the parser does not take but JSON
// allows (such a number fits no field).
std::optional<od::number> NumberOf(od::value& v) {
    od::number number;
    if (auto code = v.get_number().get(number)) {
        if (WellFormedInteger(v.raw_json_token())) return std::nullopt;
        Broken(code);
    }
    return number;
}

// One parser and one padded copy of the text per thread, reused from document to document
// (both grow to the largest document read); a read started inside another read on the same
// thread gets its own.
struct Workspace {
    od::parser parser;
    std::vector<char> buffer;
    bool busy = false;
};

thread_local Workspace t_workspace;

class Lease {
  public:
    Lease() {
        if (t_workspace.busy) {
            m_own = std::make_unique<Workspace>();
            m_space = m_own.get();
        } else {
            m_space = &t_workspace;
        }
        m_space->busy = true;
    }
    ~Lease() { m_space->busy = false; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Workspace& operator*() const { return *m_space; }

  private:
    std::unique_ptr<Workspace> m_own;
    Workspace* m_space;
};

// A field's key. Keys without escapes (nearly all) are taken from the text as they stand, which
// spares copying each one into the parser's string buffer; the text is padded and its quotes
// are known to pair up, so the scan ends at the closing quote.
std::string_view KeyOf(od::field& f) {
    const char* start = f.key().raw();
    for (const char* p = start;; ++p) {
        if (*p == '"') return std::string_view(start, static_cast<size_t>(p - start));
        if (*p == '\\') break;
    }
    return Take(f.unescaped_key());
}

void CheckValue(od::value v, int depthLeft, int maxDepth) {
    const JsonValue::Type type = TypeOf(Take(v.type()));
    if ((type == JsonValue::Type::Object || type == JsonValue::Type::Array) && depthLeft <= 0)
        throw JsonSyntaxError("the text nests deeper than " + std::to_string(maxDepth) + " levels");
    switch (type) {
        case JsonValue::Type::Object: {
            od::object object = Take(v.get_object());
            for (auto field : object) {
                od::field f = Take(std::move(field));
                KeyOf(f);
                CheckValue(f.value(), depthLeft - 1, maxDepth);
            }
            break;
        }
        case JsonValue::Type::Array: {
            od::array array = Take(v.get_array());
            for (auto element : array)
                CheckValue(Take(std::move(element)), depthLeft - 1, maxDepth);
            break;
        }
        case JsonValue::Type::Number: {
            // Every JSON number reads as a double but integers beyond 64 bits, which are
            // well formed all the same.
            double d = 0;
            if (auto code = v.get_double().get(d); code && !WellFormedInteger(v.raw_json_token()))
                Broken(code);
            break;
        }
        case JsonValue::Type::String:
            Take(v.get_string());
            break;
        case JsonValue::Type::Bool:
            Take(v.get_bool());
            break;
        case JsonValue::Type::Null:
            if (!Take(v.is_null())) Broken(simdjson::INCORRECT_TYPE);
            break;
    }
}

}  // namespace

JsonValue::Type JsonValue::type() {
    return TypeOf(Take(Of(m_storage).type()));
}

JsonValue::Fit JsonValue::Read(bool& out) {
    if (type() != Type::Bool) return Fit::WrongType;
    out = Take(Of(m_storage).get_bool());
    return Fit::Ok;
}

JsonValue::Fit JsonValue::ReadText(std::string_view& out) {
    if (type() != Type::String) return Fit::WrongType;
    out = Take(Of(m_storage).get_string());
    return Fit::Ok;
}

JsonValue::Fit JsonValue::Read(std::string& out) {
    std::string_view text;
    const Fit fit = ReadText(text);
    if (fit == Fit::Ok) out.assign(text);
    return fit;
}

JsonValue::Fit JsonValue::Read(double& out) {
    // A failed read leaves the value where it was, so its type and text can still be asked.
    od::value& value = Of(m_storage);
    double v = 0;
    if (auto code = value.get_double().get(v)) {
        if (type() != Type::Number) return Fit::WrongType;
        // Numbers beyond the double range are broken text to the parser; integers beyond
        // 64 bits are left to the C library.
        const std::string token(value.raw_json_token());
        if (!WellFormedInteger(token)) Broken(code);
        v = std::strtod(token.c_str(), nullptr);
    }
    if (!std::isfinite(v)) return Fit::OutOfRange;
    out = v;
    return Fit::Ok;
}

JsonValue::Fit JsonValue::Read(float& out) {
    double v = 0;
    const Fit fit = Read(v);
    if (fit != Fit::Ok) return fit;
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) return Fit::OutOfRange;
    out = static_cast<float>(v);
    return Fit::Ok;
}

JsonValue::Fit JsonValue::ReadInteger(int64_t lowest, int64_t highest, int64_t& out) {
    if (type() != Type::Number) return Fit::WrongType;
    od::value& v = Of(m_storage);
    if (!IntegerToken(v.raw_json_token())) return Fit::WrongType;
    const std::optional<od::number> number = NumberOf(v);
    // Integers from 2^63 up come as unsigned or not at all: out of every range.
    if (!number || number->get_number_type() != od::number_type::signed_integer)
        return Fit::OutOfRange;
    const int64_t n = number->get_int64();
    if (n < lowest || n > highest) return Fit::OutOfRange;
    out = n;
    return Fit::Ok;
}

JsonValue::Fit JsonValue::Read(int64_t& out) {
    return ReadInteger(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                       out);
}

JsonValue::Fit JsonValue::Read(int32_t& out) {
    int64_t n = 0;
    const Fit fit =
        ReadInteger(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n);
    if (fit == Fit::Ok) out = static_cast<int32_t>(n);
    return fit;
}

std::string JsonValue::Token() {
    const Type t = type();
    if (t == Type::Object || t == Type::Array) return {};
    return std::string(Trimmed(Of(m_storage).raw_json_token()));
}

bool JsonValue::ForEachField(JsonCallback<void(std::string_view, JsonValue&)> each) {
    od::object object;
    if (auto code = Of(m_storage).get_object().get(object)) {
        if (code == simdjson::INCORRECT_TYPE) return false;
        Broken(code);
    }
    for (auto field : object) {
        od::field f = Take(std::move(field));
        JsonValue value = Wrap(f.value());
        each(KeyOf(f), value);
    }
    return true;
}

bool JsonValue::ForEachElement(JsonCallback<void(JsonValue&)> each) {
    od::array array;
    if (auto code = Of(m_storage).get_array().get(array)) {
        if (code == simdjson::INCORRECT_TYPE) return false;
        Broken(code);
    }
    for (auto element : array) {
        JsonValue value = Wrap(Take(std::move(element)));
        each(value);
    }
    return true;
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) {
    if (type() != Type::Object) return std::nullopt;
    od::value& v = Of(m_storage);
    od::value found;
    const auto code = v.find_field_unordered(key).get(found);
    if (code == simdjson::NO_SUCH_FIELD) return std::nullopt;
    if (code) Broken(code);
    return Wrap(found);
}

void JsonValue::Check(int maxDepth) {
    CheckValue(Of(m_storage), maxDepth, maxDepth);
}

bool JsonReader::Read(std::string_view text, JsonCallback<void(JsonValue&)> root,
                      std::string* why) {
    Lease lease;
    Workspace& space = *lease;
    space.buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    if (!text.empty()) std::memcpy(space.buffer.data(), text.data(), text.size());
    std::memset(space.buffer.data() + text.size(), ' ', simdjson::SIMDJSON_PADDING);
    try {
        od::document document = Take(space.parser.iterate(
            simdjson::padded_string_view(space.buffer.data(), text.size(), space.buffer.size())));
        // Scalars at the top are refused here: no content file is a bare value.
        const od::json_type type = Take(document.type());
        if (type != od::json_type::object && type != od::json_type::array) {
            throw JsonSyntaxError(std::string("the document is ") + Describe(TypeOf(type)) +
                                  ", not an object or an array");
        }
        JsonValue value = Wrap(Take(document.get_value()));
        root(value);
        // Whatever the reader left unread of the top value is skipped; then only the end of the
        // text may follow.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
            document.rewind();
            if (auto code = document.raw_json().error()) Broken(code);
            if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
                throw JsonSyntaxError("the text goes on after the document");
        }
        return true;
    } catch (const JsonSyntaxError& error) {
        if (why) *why = error.what();
        return false;
    }
}

bool JsonReader::Check(std::string_view text, std::string* why) {
    return Read(
        text, [](JsonValue& root) { root.Check(); }, why);
}

bool JsonReader::ReadChecked(std::string_view text, JsonCallback<void(JsonValue&)> root,
                             std::string* why) {
    return Check(text, why) && Read(text, root, why);
}

const char* JsonReader::Describe(JsonValue::Type type) {
    switch (type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return "a boolean";
        case JsonValue::Type::Number:
            return "a number";
        case JsonValue::Type::String:
            return "a text";
        case JsonValue::Type::Array:
            return "an array";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace engine

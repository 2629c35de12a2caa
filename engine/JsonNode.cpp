/*
 * Builds a whole JSON tree from the reader's values, answers typed reads on its nodes and writes
 * it back as compact text. Parse starts Build, which calls itself for nested arrays and objects.
 * Scalars are held as text in m_scalar, so range checks wait until a typed Read asks for a certain
 * type. m_type decides which of the members counts, and both the reads and DumpTo go by it.
 */
#include "engine/JsonNode.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr int kMaxDepth = 128;

// Each level of nesting is one more call, so the limit bounds the stack that a document can use.
// The root has depth 0: a value inside 128 arrays is accepted, and one inside 129 throws.
JsonNode Build(JsonValue& value, int depth) {
    if (depth > kMaxDepth) throw JsonSyntaxError("the text nests deeper than 128 levels");
    switch (value.type()) {
        case JsonValue::Type::Null:
            value.Token();
            return JsonNode();
        case JsonValue::Type::Bool: {
            bool b = false;
            value.Read(b);
            return JsonNode::Boolean(b);
        }
        case JsonValue::Type::String: {
            std::string text;
            value.Read(text);
            return JsonNode::Text(std::move(text));
        }
        case JsonValue::Type::Number: {
            // Kept as written; the typed reads check the range. The grammar is checked here:
            // the C library must take the whole text.
            std::string token = value.Token();
            char* end = nullptr;
            // Only where the parse stops matters, not the result. "1e999" overflows to infinity
            // but is consumed whole and kept, while "1-2" stops at the minus sign and is refused.
            std::strtod(token.c_str(), &end);
            if (token.empty() || *end != '\0')
                throw JsonSyntaxError("the text is not valid JSON (a broken number)");
            return JsonNode::NumberText(std::move(token));
        }
        case JsonValue::Type::Array: {
            JsonNode node = JsonNode::Array();
            value.ForEachElement([&](JsonValue& e) { node.Append(Build(e, depth + 1)); });
            return node;
        }
        case JsonValue::Type::Object: {
            JsonNode node = JsonNode::Object();
            value.ForEachField([&](std::string_view key, JsonValue& v) {
                // Set replaces a repeated key in place: {"a":1,"b":2,"a":3} gives a = 3, still
                // ahead of b.
                node.Set(std::string(key), Build(v, depth + 1));
            });
            return node;
        }
    }
    return JsonNode();
}

// Judges the spelling, not the value: "1.0" and "1e3" are whole numbers but do not count as
// integers.
bool IntegerText(const std::string& text) {
    return text.find_first_of(".eE") == std::string::npos;
}

void AppendText(std::string& out, const std::string& text) {
    out += '"';
    // The bytes must be unsigned: as negative chars, UTF-8 bytes would pass the test for control
    // characters and be escaped instead of copied.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

JsonNode JsonNode::Text(std::string text) {
    JsonNode n;
    n.m_type = Type::String;
    n.m_scalar = std::move(text);
    return n;
}

// JSON has no NaN or infinity, so both are stored as zero.
JsonNode JsonNode::Number(double value) {
    JsonNode n;
    n.m_type = Type::Number;
    char buf[32];
    // Shortest text that reads back as the same double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0);
    n.m_scalar.assign(buf, ec == std::errc() ? end : buf);
    // Marks a whole double as a non-integer: 3.0 is formatted as "3" and stored as "3.0", so it
    // reads back as a double and the integer reads refuse it. Text with an exponent, such as
    // "1e+22", is left alone.
    if (n.m_scalar.find_first_of(".eE") == std::string::npos) n.m_scalar += ".0";
    return n;
}

JsonNode JsonNode::Integer(int64_t value) {
    JsonNode n;
    n.m_type = Type::Number;
    n.m_scalar = std::to_string(value);
    return n;
}

JsonNode JsonNode::Boolean(bool value) {
    JsonNode n;
    n.m_type = Type::Bool;
    n.m_scalar = value ? "true" : "false";
    return n;
}

JsonNode JsonNode::Object(Fields fields) {
    JsonNode n;
    n.m_type = Type::Object;
    // Goes through Set rather than moving the list over, so that of repeated keys the last value
    // wins.
    for (auto& [key, value] : fields) n.Set(std::move(key), std::move(value));
    return n;
}

JsonNode JsonNode::Array(std::vector<JsonNode> elements) {
    JsonNode n;
    n.m_type = Type::Array;
    n.m_elements = std::move(elements);
    return n;
}

JsonNode JsonNode::NumberText(std::string token) {
    JsonNode n;
    n.m_type = Type::Number;
    n.m_scalar = std::move(token);
    return n;
}

Result<JsonNode> JsonNode::Parse(std::string_view text) {
    JsonNode root;
    std::string why;
    if (!JsonReader::Read(
            text, [&](JsonValue& value) { root = Build(value, 0); }, &why))
        return Fail(why, ErrorKind::Malformed);
    return root;
}

JsonValue::Fit JsonNode::Read(std::string& out) const {
    if (m_type != Type::String) return Fit::WrongType;
    out = m_scalar;
    return Fit::Ok;
}

JsonValue::Fit JsonNode::Read(bool& out) const {
    if (m_type != Type::Bool) return Fit::WrongType;
    out = m_scalar == "true";
    return Fit::Ok;
}

JsonValue::Fit JsonNode::Read(int64_t& out) const {
    if (m_type != Type::Number || !IntegerText(m_scalar)) return Fit::WrongType;
    int64_t n = 0;
    const char* end = m_scalar.data() + m_scalar.size();
    // The whole text has to be used up: "12x", possible through NumberText, stops early and is a
    // wrong type. 9223372036854775808, one above the largest int64_t, is out of range. Parsing
    // into n keeps out untouched on failure.
    auto [ptr, ec] = std::from_chars(m_scalar.data(), end, n);
    if (ec == std::errc::result_out_of_range) return Fit::OutOfRange;
    if (ec != std::errc() || ptr != end) return Fit::WrongType;
    out = n;
    return Fit::Ok;
}

// Reads the wide type first and then narrows, so 3000000000 is reported as out of range and not as
// a wrong type.
JsonValue::Fit JsonNode::Read(int32_t& out) const {
    int64_t n = 0;
    const Fit fit = Read(n);
    if (fit != Fit::Ok) return fit;
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return Fit::OutOfRange;
    out = static_cast<int32_t>(n);
    return Fit::Ok;
}

JsonValue::Fit JsonNode::Read(double& out) const {
    if (m_type != Type::Number) return Fit::WrongType;
    const double v = std::strtod(m_scalar.c_str(), nullptr);
    // Overflow in strtod gives infinity, so "1e999" ends here as out of range.
    if (!std::isfinite(v)) return Fit::OutOfRange;
    out = v;
    return Fit::Ok;
}

JsonValue::Fit JsonNode::Read(float& out) const {
    double v = 0;
    const Fit fit = Read(v);
    if (fit != Fit::Ok) return fit;
    // Checked before the cast, because converting a double beyond float's range is undefined. 1e39
    // is refused here.
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) return Fit::OutOfRange;
    out = static_cast<float>(v);
    return Fit::Ok;
}

// Searches in order, so the cost grows with the number of fields. The returned pointer can dangle
// after a later Set adds a field, since the vector may move its entries.
const JsonNode* JsonNode::Find(std::string_view key) const {
    if (m_type != Type::Object) return nullptr;
    for (const auto& [k, v] : m_fields) {
        if (k == key) return &v;
    }
    return nullptr;
}

// Meant for Object nodes: the type is not changed here, and on another type Find and DumpTo ignore
// the stored fields.
void JsonNode::Set(std::string key, JsonNode value) {
    for (auto& [k, v] : m_fields) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_fields.emplace_back(std::move(key), std::move(value));
}

std::string JsonNode::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

// Nested values append to the same string, so no text is built per level. Fields come out in the
// order they were first set, which keeps the output stable across a read and a write.
void JsonNode::DumpTo(std::string& out) const {
    switch (m_type) {
        case Type::Null:
            out += "null";
            return;
        case Type::Bool:
        case Type::Number:
            out += m_scalar;
            return;
        case Type::String:
            AppendText(out, m_scalar);
            return;
        case Type::Array: {
            out += '[';
            for (size_t i = 0; i < m_elements.size(); ++i) {
                if (i) out += ',';
                m_elements[i].DumpTo(out);
            }
            out += ']';
            return;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [k, v] : m_fields) {
                if (!first) out += ',';
                first = false;
                AppendText(out, k);
                out += ':';
                v.DumpTo(out);
            }
            out += '}';
            return;
        }
    }
}

// The caller supplies the article in wanted: WrongType with "a text" gives "is not a text". The
// result is a predicate, to be put after the name of the entry.
std::string DescribeFit(JsonValue::Fit fit, const char* wanted) {
    switch (fit) {
        case JsonValue::Fit::Ok:
            return "is fine";
        case JsonValue::Fit::WrongType:
            return std::string("is not ") + wanted;
        case JsonValue::Fit::OutOfRange:
            return std::string("is out of range for ") + wanted;
    }
    return "cannot be read";
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/Result.h"

namespace engine {

// A JSON document held whole, for the small files the program reads and writes itself
// (settings, service stores). Numbers keep the text they were written with, so a value that
// fits no target (1e999, 2^64) is still read and can be refused by the typed read of its
// entry alone; the rest of the document stays usable. Plain value; any thread.
class JsonNode {
  public:
    using Type = JsonValue::Type;
    using Fit = JsonValue::Fit;
    using Fields = std::vector<std::pair<std::string, JsonNode>>;

    JsonNode() = default;
    static JsonNode Text(std::string text);
    static JsonNode Number(double value);
    static JsonNode Integer(int64_t value);
    static JsonNode Boolean(bool value);
    static JsonNode Object(Fields fields = {});
    static JsonNode Array(std::vector<JsonNode> elements = {});
    // A number as written in a document (not checked here: see the reads).
    static JsonNode NumberText(std::string token);

    // The document of `text`, or why it is not JSON (the reader's message).
    static Result<JsonNode> Parse(std::string_view text);

    Type type() const { return m_type; }
    bool IsObject() const { return m_type == Type::Object; }

    // Checked reads, as JsonValue's: an integer is written without fraction or exponent and
    // lies in range; a float or double is finite and within range; no loose conversion. A
    // refused read leaves `out` as it was.
    Fit Read(std::string& out) const;
    Fit Read(bool& out) const;
    Fit Read(int64_t& out) const;
    Fit Read(int32_t& out) const;
    Fit Read(double& out) const;
    Fit Read(float& out) const;

    // The field under `key` of an object (the last one when a key is given twice), or null
    // for a missing field or a value that is not an object.
    const JsonNode* Find(std::string_view key) const;
    // Sets a field of an object, replacing one of the same key.
    void Set(std::string key, JsonNode value);
    const Fields& fields() const { return m_fields; }
    const std::vector<JsonNode>& elements() const { return m_elements; }
    void Append(JsonNode value) { m_elements.push_back(std::move(value)); }

    // The value as written in the document: a number's own text, a text unescaped.
    const std::string& scalar() const { return m_scalar; }

    // Compact JSON text of the value.
    std::string Dump() const;

  private:
    void DumpTo(std::string& out) const;

    Type m_type = Type::Null;
    std::string m_scalar;
    Fields m_fields;
    std::vector<JsonNode> m_elements;
};

// A name for a read that failed, for messages: "is not a text", "is out of range", ...
std::string DescribeFit(JsonValue::Fit fit, const char* wanted);

}  // namespace engine

/*
 * Turns a JSON document into a map from term to text. Load checks that the file exists, reads it
 * whole and hands the text to Parse, which fills a local table field by field while the reader
 * walks the document. A wrong shape found inside those callbacks leaves them as a NotATable
 * exception, and Parse turns it into a Malformed result, so a caller gets either a complete table
 * or a reason.
 */
#include "engine/localization/LanguageTable.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/JsonReader.h"

namespace engine {

namespace {

// A document that is JSON but not a language table; caught in Parse.
class NotATable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

Result<LanguageTable> LanguageTable::Parse(std::string_view text) {
    LanguageTable table;
    bool sawTerms = false;
    std::string why;
    bool read = false;
    try {
        read = JsonReader::ReadChecked(
            text,
            [&](JsonValue& root) {
                const bool isObject = root.ForEachField([&](std::string_view key, JsonValue& v) {
                    if (key == "language") {
                        if (v.Read(table.m_language) != JsonValue::Fit::Ok)
                            throw NotATable("\"language\" is not a string");
                    } else if (key == "terms") {
                        // Set before the walk, so an empty "terms" object still counts as present
                        // and gives a valid table with no terms. A second "terms" object would add
                        // to the first instead of replacing it.
                        sawTerms = true;
                        const bool terms = v.ForEachField([&](std::string_view term, JsonValue& t) {
                            std::string value;
                            if (t.Read(value) != JsonValue::Fit::Ok)
                                throw NotATable("the text of term \"" + std::string(term) +
                                                "\" is " + JsonReader::Describe(t.type()) +
                                                ", not a string");
                            table.m_terms.insert_or_assign(std::string(term), std::move(value));
                        });
                        if (!terms) throw NotATable("\"terms\" is not an object");
                    }
                });
                if (!isObject) throw NotATable("the document is not an object");
            },
            &why);
    } catch (const NotATable& error) {
        return Fail(error.what(), ErrorKind::Malformed);
    }
    // Two kinds of bad input end differently: text that is not JSON arrives here with the reader's
    // reason, while valid JSON of the wrong shape has already returned from the catch above.
    if (!read) return Fail("not JSON: " + why, ErrorKind::Malformed);
    if (!sawTerms) return Fail("it has no \"terms\" object", ErrorKind::Malformed);
    return table;
}

Result<LanguageTable> LanguageTable::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports trouble by returning false instead of throwing, so a folder
    // at this path or a failed status query also ends as NotFound.
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail("no language table at " + file.string(), ErrorKind::NotFound);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto table = Parse(text);
    // Puts the path in front of Parse's reason and keeps its kind, so callers can still tell
    // Malformed from NotFound.
    if (!table) return Fail(file.string() + " is malformed: " + table.why(), table.kind());
    return table;
}

std::optional<std::string> LanguageTable::Find(const std::string& term) const {
    auto it = m_terms.find(term);
    if (it == m_terms.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine

#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// The terms of one language: term -> text. Read from a JSON file of the form
//   {"language": "English", "terms": {"Tutorial/complete": "Well done!", ...}}
// where "language" is the language's name (optional; the file's name says it otherwise) and
// every term's text is a string. Other top-level fields are ignored so that tools may add notes.
class LanguageTable {
  public:
    LanguageTable() = default;

    // The table of a document; Malformed (with the reason) when the text is not JSON, is not an
    // object, has no "terms" object, or a term's text is not a string. A term given twice keeps
    // its last text.
    static Result<LanguageTable> Parse(std::string_view text);
    // Reads and parses a file; NotFound when there is no such file.
    static Result<LanguageTable> Load(const std::filesystem::path& file);

    // The language named inside the document; empty when it names none.
    const std::string& language() const { return m_language; }
    // The term's text, or nothing when the table does not hold the term.
    std::optional<std::string> Find(const std::string& term) const;
    bool Contains(const std::string& term) const { return m_terms.count(term) != 0; }
    size_t size() const { return m_terms.size(); }

    void Set(const std::string& term, std::string text) { m_terms[term] = std::move(text); }

  private:
    std::string m_language;
    std::map<std::string, std::string, std::less<>> m_terms;
};

}  // namespace engine

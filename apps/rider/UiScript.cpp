/*
 * Turns script text into a list of checked commands, so that a mistake anywhere is found before a
 * line is run. Loading reads the whole file and hands its text to the parser, which splits each
 * line into words, skips blanks and comments, and has one function check the rest by command name.
 * That function fills in only the fields its command uses and leaves the others at their defaults.
 * The first error discards the whole script and names the file and line.
 */
#include "UiScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rider {

namespace {

std::vector<std::string> Words(const std::string& line) {
    // Extraction splits at any run of whitespace, so no word is empty, and the '\r' of a Windows
    // line ending disappears. There is no quoting: a name with a space in it becomes two words.
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    // A non-blank character was found above, so this search succeeds too. "  pages \r" becomes
    // "pages".
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// Checks one line's words into `out`; false with the reason in `why`.
bool ParseLine(const std::vector<std::string>& w, UiScript::Line& out, std::string& why) {
    using Kind = UiScript::Kind;
    // The caller must pass at least one word; Parse skips lines that have none.
    const std::string& command = w[0];
    const size_t args = w.size() - 1;
    if (command == "tap" || command == "text") {
        // The path is optional and stays empty when only the page and the item are given.
        if (args < 2 || args > 3) {
            why = command + " takes PAGE ITEM [PATH]";
            return false;
        }
        out.kind = command == "tap" ? Kind::Tap : Kind::Text;
        out.page = w[1];
        out.item = w[2];
        if (args == 3) out.path = w[3];
        return true;
    }
    if (command == "key") {
        if (args != 1 || w[1] != "escape") {
            why = "key takes escape";
            return false;
        }
        out.kind = Kind::Escape;
        return true;
    }
    if (command == "wait") {
        char* end = nullptr;
        errno = 0;
        // strtod reports a number too large through errno, which is why errno is cleared first.
        // With a wrong argument count it is not called and `end` stays null.
        const double seconds = args == 1 ? std::strtod(w[1].c_str(), &end) : -1;
        // The count is tested first, so a null `end` is not dereferenced. A character left at
        // `end` refuses "1.5s", and isfinite refuses "inf" and "nan", which strtod accepts.
        if (args != 1 || *end || errno || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 3600) {
            why = "wait takes SECONDS, a number from 0 to 3600";
            return false;
        }
        out.kind = Kind::Wait;
        out.seconds = seconds;
        return true;
    }
    if (command == "shot") {
        if (args != 1) {
            why = "shot takes FILE.png";
            return false;
        }
        const std::filesystem::path path(w[1]);
        std::string extension = path.extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The extension was lowered above, so "Home.PNG" passes. A bare ".png" counts as a name
        // without an extension and is refused.
        if (extension != ".png" || path.stem().empty()) {
            why = "shot writes PNG files: '" + w[1] + "' does not end in .png";
            return false;
        }
        std::error_code ec;
        // A plain file name has no parent and goes to the current folder. With the error code
        // passed in, a folder that cannot be examined yields false instead of an exception, and is
        // reported as missing.
        if (!path.parent_path().empty() && !std::filesystem::is_directory(path.parent_path(), ec)) {
            why = "shot: the folder '" + path.parent_path().string() + "' does not exist";
            return false;
        }
        out.kind = Kind::Shot;
        out.file = w[1];
        return true;
    }
    if (command == "pages") {
        if (args != 0) {
            why = "pages takes nothing";
            return false;
        }
        out.kind = Kind::Pages;
        return true;
    }
    if (command == "gifts") {
        if (args != 0) {
            why = "gifts takes nothing";
            return false;
        }
        out.kind = Kind::Gifts;
        return true;
    }
    if (command == "luckydraw") {
        if (args != 0) {
            why = "luckydraw takes nothing";
            return false;
        }
        out.kind = Kind::LuckyDraw;
        return true;
    }
    if (command == "continue") {
        if (args != 0) {
            why = "continue takes nothing";
            return false;
        }
        out.kind = Kind::Continue;
        return true;
    }
    if (command == "swipe") {
        if (args != 1 || (w[1] != "left" && w[1] != "right")) {
            why = "swipe takes left or right";
            return false;
        }
        // Three fifths of the screen's width in a quarter of a second.
        const bool left = w[1] == "left";
        // A swipe is stored as an ordinary drag, so the runner needs no case for it. "left" names
        // the way the finger moves: from 0.8 to 0.2 of the width, at half the height.
        out.kind = Kind::Drag;
        out.x1 = left ? 0.8 : 0.2;
        out.x2 = left ? 0.2 : 0.8;
        out.y1 = out.y2 = 0.5;
        out.seconds = 0.25;
        return true;
    }
    if (command == "drag") {
        double v[5] = {};
        bool ok = args == 5;
        // The loop ends at the first bad number, and with a wrong count it does not start, so w[i
        // + 1] stays within the words.
        for (size_t i = 0; ok && i < 5; ++i) {
            char* end = nullptr;
            errno = 0;
            v[i] = std::strtod(w[i + 1].c_str(), &end);
            // The first four values are screen fractions and stop at 1; the fifth is the duration
            // and may reach 60.
            const double top = i == 4 ? 60.0 : 1.0;
            // As with wait, the whole word must be a finite number in range: "0.5x" and "-0.1"
            // both fail.
            ok = !*end && !errno && std::isfinite(v[i]) && v[i] >= 0 && v[i] <= top;
        }
        if (!ok) {
            why =
                "drag takes X1 Y1 X2 Y2 SECONDS: viewport units from 0 to 1, seconds from 0 to 60";
            return false;
        }
        out.kind = Kind::Drag;
        out.x1 = v[0];
        out.y1 = v[1];
        out.x2 = v[2];
        out.y2 = v[3];
        out.seconds = v[4];
        return true;
    }
    why = "unknown line '" + command +
          "' (the lines are tap, key escape, wait, text, shot, pages, continue, gifts, "
          "swipe and drag)";
    return false;
}

}  // namespace

std::optional<UiScript> UiScript::Load(const std::string& file, std::string& error) {
    // Binary mode leaves line endings as they are in the file; the word splitting and trimming
    // remove a '\r'.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": the script cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(file, text.str(), error);
}

std::optional<UiScript> UiScript::Parse(const std::string& file, const std::string& text,
                                        std::string& error) {
    UiScript script;
    script.m_file = file;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before the skip below, so that blank and comment lines are included and the
        // number matches the file.
        ++number;
        const auto words = Words(raw);
        // The empty test guards words[0], and a word has at least one character, so its first one
        // can be read. An indented '#' also starts a comment; one later in a line is an ordinary
        // word.
        if (words.empty() || words[0][0] == '#') continue;
        Line line;
        line.number = number;
        line.written = Trimmed(raw);
        std::string why;
        if (!ParseLine(words, line, why)) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.m_lines.push_back(std::move(line));
    }
    // Text with only blanks and comments gives a valid script with no lines.
    return script;
}

std::string UiScript::Where(const Line& line) const {
    return m_file + ":" + std::to_string(line.number);
}

}  // namespace rider

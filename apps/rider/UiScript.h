#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rider {

// A `rider ui` script: one move or question a line, run in order. Words are separated by spaces
// or tabs; empty lines and lines whose first word starts with '#' are skipped.
//   tap PAGE ITEM [PATH]    a finger's tap at the element's drawn position
//   key escape              the phone's back key
//   wait SECONDS            lets that much game time pass (a number from 0 up)
//   text PAGE ITEM [PATH]   prints the label's text
//   shot FILE.png           writes the screen as an 8-bit RGBA PNG (its folder must exist)
//   pages                   prints the live full page and overlays
//   continue                taps the reward overlay's "tap to continue" while it waits for one
//   gifts                   prints the store's daily gifts: amount, claimable or when claimed
//   luckydraw               opens the daily lucky draw as the home page's lucky-draw button does
//                           (that button shows only in the view state "Welcome")
//   swipe left|right        a quick horizontal drag across the screen's middle
//   drag X1 Y1 X2 Y2 SECONDS a finger pressed at (X1, Y1), moved to (X2, Y2) over SECONDS and
//                           lifted; viewport units (0 to 1, origin bottom left)
// PAGE is a page's name or, when no page has it, a state's; ITEM an item's element name; PATH
// the child path below the element ("Buttons/Confirm").
class UiScript {
  public:
    enum class Kind { Tap, Escape, Wait, Text, Shot, Pages, Drag, Continue, Gifts, LuckyDraw };
    struct Line {
        Kind kind = Kind::Pages;
        int number = 0;       // 1-based line in the file
        std::string written;  // the line as written, without surrounding blanks
        std::string page, item, path;
        double seconds = 0;  // wait, drag
        // drag (and swipe): from and to, in viewport units
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string file;  // shot
    };

    // Reads and checks the whole file; nothing on an error, with "FILE:LINE: why" (or "FILE:
    // why" when the file cannot be read) in `error`.
    static std::optional<UiScript> Load(const std::string& file, std::string& error);
    // The same for a script's text (`file` names it in errors).
    static std::optional<UiScript> Parse(const std::string& file, const std::string& text,
                                         std::string& error);

    const std::string& file() const { return m_file; }
    const std::vector<Line>& lines() const { return m_lines; }
    // "FILE:LINE" of a line, for messages.
    std::string Where(const Line& line) const;

  private:
    std::string m_file;
    std::vector<Line> m_lines;
};

}  // namespace rider

#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace fs = std::filesystem;

namespace contentgen {

namespace {

struct Rgba {
    float r, g, b, a;
};

// An RGBA picture, rows from the top, straight (not premultiplied) alpha.
class Picture {
  public:
    Picture(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Paints `color` where `inside` holds, in the box (x0, y0, size) of the picture (y down),
    // with coverage from 4 x 4 samples; the shape is given in the box's own units, -1..1 on
    // both axes, y up.
    void Fill(int x0, int y0, int w, int h, Rgba color,
              const std::function<bool(float, float)>& inside) {
        for (int y = std::max(0, y0); y < std::min(m_h, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(m_w, x0 + w); ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float u = ((x - x0) + (sx + 0.5f) / 4) / w * 2 - 1;
                        const float v = 1 - ((y - y0) + (sy + 0.5f) / 4) / h * 2;
                        if (inside(u, v)) ++hits;
                    }
                }
                if (hits > 0) Over(x, y, {color.r, color.g, color.b, color.a * hits / 16.0f});
            }
        }
    }

    bool WritePng(const fs::path& path) const {
        std::vector<unsigned char> bytes(m_px.size() * 4);
        for (size_t i = 0; i < m_px.size(); ++i) {
            const Rgba& p = m_px[i];
            const float c[4] = {p.r, p.g, p.b, p.a};
            for (size_t k = 0; k < 4; ++k)
                bytes[i * 4 + k] =
                    static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
        return contentgen::WritePng(path, m_w, m_h, 4, bytes);
    }

  private:
    void Over(int x, int y, Rgba s) {
        Rgba& d = m_px[static_cast<size_t>(y) * m_w + x];
        const float a = s.a + d.a * (1 - s.a);
        if (a <= 0) return;
        d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
             (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
    }

    int m_w, m_h;
    std::vector<Rgba> m_px;
};

constexpr float kPi = 3.14159265f;
constexpr int kCell = 64;

bool Circle(float u, float v, float r) {
    return u * u + v * v <= r * r;
}

bool Heart(float u, float v) {
    // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled into the box.
    const float x = u * 1.25f, y = v * 1.25f + 0.15f;
    const float q = x * x + y * y - 1;
    return q * q * q - x * x * y * y * y <= 0;
}

bool Star(float u, float v) {
    // Inside the five-pointed star of outer radius 0.95 and inner radius 0.4.
    const float r = std::sqrt(u * u + v * v);
    float a = std::atan2(u, v);  // 0 at the top
    const float sector = 2 * kPi / 5;
    a = std::fmod(std::fabs(a) + sector / 2, sector) - sector / 2;
    // The edge between an outer point (angle 0) and an inner one (angle sector / 2).
    const float ro = 0.95f, ri = 0.4f;
    const float x0 = 0, y0 = ro, x1 = ri * std::sin(sector / 2), y1 = ri * std::cos(sector / 2);
    const float px = r * std::sin(std::fabs(a)), py = r * std::cos(a);
    // Which side of the edge the point lies on (the centre is inside).
    const float cross = (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
    return cross <= 0;
}

bool Note(float u, float v) {
    // A head (a tilted ellipse), a stem and a flag.
    const float hx = u + 0.25f, hy = v + 0.5f;
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float ex = (hx * c + hy * s) / 0.36f, ey = (-hx * s + hy * c) / 0.25f;
    if (ex * ex + ey * ey <= 1) return true;
    if (u >= 0.02f && u <= 0.14f && v >= -0.5f && v <= 0.85f) return true;
    return u >= 0.14f && u <= 0.55f && v <= 0.85f && v >= 0.85f - 0.35f - (u - 0.14f) * 0.6f &&
           v >= 0.5f - (u - 0.14f) * 0.9f;
}

bool Disc(float u, float v) {
    const float r2 = u * u + v * v;
    return r2 <= 0.9f * 0.9f && r2 >= 0.22f * 0.22f;
}

// Seven segments (a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle) of a digit in a box of -1..1: bars 0.26 thick.
bool Segment(char which, float u, float v) {
    const float t = 0.13f, w = 0.62f, h = 0.9f;
    auto horizontal = [&](float y) { return std::fabs(v - y) <= t && std::fabs(u) <= w - t; };
    auto vertical = [&](float x, float y0, float y1) {
        return std::fabs(u - x) <= t && v >= y0 + t && v <= y1 - t;
    };
    switch (which) {
        case 'a':
            return horizontal(h);
        case 'b':
            return vertical(w, 0, h);
        case 'c':
            return vertical(w, -h, 0);
        case 'd':
            return horizontal(-h);
        case 'e':
            return vertical(-w, -h, 0);
        case 'f':
            return vertical(-w, 0, h);
        default:
            return horizontal(0);
    }
}

bool Digit(int d, float u, float v) {
    static const std::array<const char*, 10> kSegments = {
        "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    for (const char* s = kSegments[static_cast<size_t>(d)]; *s; ++s) {
        if (Segment(*s, u, v)) return true;
    }
    return false;
}

struct Entry {
    std::string name;
    int column, row;  // cell of the atlas, rows from the top
};

std::string RectJson(const Entry& e, int atlasHeight) {
    // Texels from the texture's lower-left corner, as the engine's textures count them.
    const int x = e.column * kCell;
    const int y = atlasHeight - (e.row + 1) * kCell;
    std::ostringstream o;
    o << "{\"name\": \"" << e.name << "\", \"rect\": [" << x << ", " << y << ", " << kCell << ", "
      << kCell << "]}";
    return o.str();
}

bool WriteTextSprites(const fs::path& root) {
    const Rgba gold{1.0f, 0.80f, 0.20f, 1}, darkGold{0.80f, 0.55f, 0.08f, 1};
    const Rgba pink{0.96f, 0.30f, 0.45f, 1}, yellow{1.0f, 0.88f, 0.30f, 1};
    const Rgba white{1, 1, 1, 1}, blue{0.45f, 0.55f, 1.0f, 1};
    Picture atlas(11 * kCell, 2 * kCell);
    const std::vector<Entry> defaults = {
        {"coin", 0, 0}, {"heart", 1, 0}, {"star", 2, 0}, {"note", 3, 0}, {"disc", 4, 0}};
    auto cell = [&](const Entry& e, Rgba color, const std::function<bool(float, float)>& shape) {
        atlas.Fill(e.column * kCell, e.row * kCell, kCell, kCell, color, shape);
    };
    cell(defaults[0], gold, [](float u, float v) { return Circle(u, v, 0.92f); });
    cell(defaults[0], darkGold,
         [](float u, float v) { return Circle(u, v, 0.68f) && !Circle(u, v, 0.52f); });
    cell(defaults[0], darkGold,
         [](float u, float v) { return std::fabs(u) <= 0.1f && std::fabs(v) <= 0.36f; });
    cell(defaults[1], pink, Heart);
    cell(defaults[2], yellow, Star);
    cell(defaults[3], white, Note);
    cell(defaults[4], blue, Disc);
    std::vector<Entry> digits;
    for (int d = 0; d <= 10; ++d) {
        Entry e{std::to_string(d), d, 1};
        digits.push_back(e);
        if (d < 10) {
            cell(e, white, [d](float u, float v) { return Digit(d, u * 1.3f, v * 1.2f); });
        } else {
            // "10": two narrower digits side by side.
            cell(e, white, [](float u, float v) {
                return (u < 0 && Digit(1, (u + 0.5f) * 2.4f, v * 1.2f)) ||
                       (u >= 0 && Digit(0, (u - 0.5f) * 2.4f, v * 1.2f));
            });
        }
    }
    if (!atlas.WritePng(root / "UI/TextSprites.png")) return false;
    std::ostringstream o;
    o << "{\n  \"texture\": \"UI/TextSprites.png\",\n  \"sets\": [\n";
    auto set = [&](const char* name, const std::vector<Entry>& entries, bool last) {
        o << "    {\"name\": \"" << name << "\", \"sprites\": [\n";
        for (size_t i = 0; i < entries.size(); ++i)
            o << "      " << RectJson(entries[i], atlas.height())
              << (i + 1 < entries.size() ? ",\n" : "\n");
        o << "    ]}" << (last ? "\n" : ",\n");
    };
    set("Default", defaults, false);
    set("Digits", digits, true);
    o << "  ]\n}\n";
    std::ofstream out(root / "UI/TextSprites.json", std::ios::binary);
    out << o.str();
    return static_cast<bool>(out);
}

// Four hearts, the last one lost (grey, split by a crack): a miss costs a heart.
bool WriteFirstDeathPicture(const fs::path& root) {
    Picture p(320, 240);
    const Rgba pink{0.96f, 0.30f, 0.45f, 1}, grey{0.45f, 0.45f, 0.52f, 1};
    for (int k = 0; k < 4; ++k) {
        const bool lost = k == 3;
        p.Fill(8 + k * 78, 80, 72, 72, lost ? grey : pink, [lost](float u, float v) {
            if (!Heart(u, v)) return false;
            if (!lost) return true;
            // The crack: a zig-zag band down the middle left empty.
            const float zig = 0.18f * std::fabs(std::fmod(v * 3 + 3, 1.0f) - 0.5f) * 2 - 0.09f;
            return std::fabs(u - zig) > 0.07f;
        });
    }
    // A cross above the lost heart.
    p.Fill(250, 20, 48, 48, {1, 1, 1, 1}, [](float u, float v) {
        return (std::fabs(u - v) < 0.22f || std::fabs(u + v) < 0.22f) && std::fabs(u) < 0.8f &&
               std::fabs(v) < 0.8f;
    });
    return p.WritePng(root / "UI/tut_die_img.png");
}

// The bubble's pointer: a white triangle standing on its base, its tip at the top middle.
bool WriteBubblePointer(const fs::path& root) {
    Picture p(40, 32);
    p.Fill(0, 0, 40, 32, {1, 1, 1, 1}, [](float u, float v) {
        // From the whole base (v = -1) to the tip (v = 1).
        return std::fabs(u) <= (1 - v) * 0.5f;
    });
    return p.WritePng(root / "UI/bubble_pointer.png");
}

// The run's heart: white, so the page's image colour tints it.
bool WriteHeartPicture(const fs::path& root) {
    Picture p(96, 96);
    p.Fill(0, 0, 96, 96, {1, 1, 1, 1}, Heart);
    return p.WritePng(root / "UI/heart.png");
}

// A rectangle with rounded corners over the whole box: `r` is the corner radius in box units.
bool RoundedBox(float u, float v, float r) {
    const float du = std::max(std::fabs(u) - (1 - r), 0.0f);
    const float dv = std::max(std::fabs(v) - (1 - r), 0.0f);
    return du * du + dv * dv <= r * r;
}

// A cassette tape in the difficulty's colour: the body, a light label strip, a dark window with
// two white reels. The reward overlay lays it behind a won song's cover.
bool WriteTapePicture(const fs::path& root, const char* name, Rgba body) {
    Picture p(320, 200);
    const Rgba label{1, 1, 1, 0.85f}, window{0.12f, 0.10f, 0.18f, 1}, reel{1, 1, 1, 1};
    p.Fill(0, 0, 320, 200, body, [](float u, float v) { return RoundedBox(u, v, 0.16f); });
    p.Fill(24, 16, 272, 44, label, [](float u, float v) { return RoundedBox(u, v, 0.3f); });
    p.Fill(64, 78, 192, 84, window, [](float u, float v) { return RoundedBox(u, v, 0.4f); });
    for (int x : {84, 180}) {
        p.Fill(x, 84, 72, 72, reel,
               [](float u, float v) { return Circle(u, v, 0.9f) && !Circle(u, v, 0.35f); });
    }
    return p.WritePng(root / "UI" / name);
}

// A notification dot: a white disc, tinted by the image that shows it.
bool WriteDotPicture(const fs::path& root) {
    Picture p(48, 48);
    p.Fill(0, 0, 48, 48, {1, 1, 1, 1}, [](float u, float v) { return Circle(u, v, 0.95f); });
    return p.WritePng(root / "UI/dot.png");
}

// One difficulty's look on the pack panel: its colour and the ground of its background.
struct DifficultyLook {
    const char* suffix;
    Rgba colour;  // the difficulty's text colour
    Rgba ground;  // the panel's ground in that difficulty
};

constexpr DifficultyLook kDifficultyLooks[] = {
    {"A", {0.40f, 0.90f, 0.50f, 1}, {0.20f, 0.42f, 0.30f, 1}},
    {"B", {0.40f, 0.70f, 1.00f, 1}, {0.20f, 0.32f, 0.52f, 1}},
    {"C", {1.00f, 0.40f, 0.50f, 1}, {0.50f, 0.20f, 0.28f, 1}},
    {"Last", {1.00f, 0.82f, 0.30f, 1}, {0.50f, 0.40f, 0.16f, 1}},
};

// The tape's reel in the difficulty's colour: a ring with six windows round a white hub.
bool WriteTapeRollPicture(const fs::path& root, const DifficultyLook& look) {
    Picture p(64, 64);
    p.Fill(0, 0, 64, 64, look.colour, [](float u, float v) {
        if (!Circle(u, v, 0.95f) || Circle(u, v, 0.3f)) return false;
        // Six windows between the spokes, on the ring's inner half.
        const float r = std::sqrt(u * u + v * v);
        const float a = std::atan2(v, u) / (2 * kPi) * 6;
        const bool window = r > 0.4f && r < 0.72f && std::fabs(a - std::round(a)) > 0.18f;
        return !window;
    });
    p.Fill(0, 0, 64, 64, {1, 1, 1, 1}, [](float u, float v) { return Circle(u, v, 0.22f); });
    return p.WritePng(root / "UI/Difficulty" / (std::string("tape_roll_") + look.suffix + ".png"));
}

// The panel's background in the difficulty: its ground, with lighter diagonal stripes in the
// upper right where the tape and the pack's name sit. The rest is the plain ground.
bool WriteDifficultyBackground(const fs::path& root, const DifficultyLook& look) {
    Picture p(240, 135);
    p.Fill(0, 0, 240, 135, look.ground, [](float, float) { return true; });
    const Rgba stripe{look.colour.r, look.colour.g, look.colour.b, 0.18f};
    p.Fill(0, 0, 240, 135, stripe, [](float u, float v) {
        if (u < 0.1f || v < 0.1f) return false;
        return std::fmod(u * 4 + v * 2 + 8, 1.0f) < 0.3f;
    });
    return p.WritePng(root / "UI/Difficulty" / (std::string("bg_") + look.suffix + ".png"));
}

bool WriteDifficultyPictures(const fs::path& root) {
    for (const auto& look : kDifficultyLooks) {
        if (!WriteTapeRollPicture(root, look) || !WriteDifficultyBackground(root, look))
            return false;
    }
    return true;
}

}  // namespace

bool WriteUiPictures(const fs::path& root) {
    if (!WriteTextSprites(root) || !WriteFirstDeathPicture(root) || !WriteBubblePointer(root) ||
        !WriteHeartPicture(root) ||
        !WriteTapePicture(root, "tape_a.png", {0.35f, 0.80f, 0.45f, 1}) ||
        !WriteTapePicture(root, "tape_b.png", {1.0f, 0.72f, 0.25f, 1}) ||
        !WriteTapePicture(root, "tape_c.png", {0.95f, 0.35f, 0.40f, 1}) || !WriteDotPicture(root) ||
        !WriteDifficultyPictures(root)) {
        std::fprintf(stderr, "contentgen: cannot write the UI pictures under %s\n",
                     root.string().c_str());
        return false;
    }
    std::printf(
        "UI pictures: the text sprites (5 and 11), the first-death picture, the bubble's "
        "pointer, the heart, the tapes A, B and C, the notification dot, the difficulties' tape "
        "rolls and backgrounds\n");
    return true;
}

}  // namespace contentgen

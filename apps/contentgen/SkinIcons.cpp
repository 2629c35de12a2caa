/*
 * Parses the skin catalogue once, then sends its three lists through one loop that makes a blank
 * canvas, paints the shared backdrop, lets a per-kind callback draw on top and saves a PNG. Shapes
 * are predicates over pixel coordinates, and the canvas turns them into soft-edged coverage, so
 * the drawing order decides what hides what. The first failed write ends the run, and icons
 * already saved stay on disk.
 */
#include "SkinIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace fs = std::filesystem;

namespace contentgen {

namespace {

constexpr int kSize = 128;
// Catalogue units to pixels: a head of about 0.3 across fills most of the icon.
constexpr float kPixelsPerUnit = 300.0f;

struct Rgba {
    float r, g, b, a;
};

// Straight-alpha RGBA, rows from the top; shapes are tested in pixel units (y down).
class Icon {
  public:
    Icon() : m_px(static_cast<size_t>(kSize) * kSize, Rgba{0, 0, 0, 0}) {}

    // Tests 16 points per pixel, at 0.125, 0.375, 0.625 and 0.875 along each axis, and uses the
    // share that falls inside as coverage: 4 hits blend the colour at a quarter strength, which
    // smooths the edges.
    void Fill(Rgba c, const std::function<bool(float, float)>& inside) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
                if (hits) Over(m_px[static_cast<size_t>(y) * kSize + x], c, hits / 16.0f);
            }
        }
    }

    // Clamps before scaling because a value outside 0 to 255 would wrap in the byte. Rounding
    // sends 0.5 to 128.
    bool Write(const fs::path& path) const {
        std::vector<unsigned char> bytes(m_px.size() * 4);
        for (size_t i = 0; i < m_px.size(); ++i) {
            const float c[4] = {m_px[i].r, m_px[i].g, m_px[i].b, m_px[i].a};
            for (size_t k = 0; k < 4; ++k)
                bytes[i * 4 + k] =
                    static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
        fs::create_directories(path.parent_path());
        return WritePng(path, kSize, kSize, 4, bytes);
    }

  private:
    // Source-over blending for colours not multiplied by their alpha, hence the division by the
    // resulting alpha. An opaque colour half covering an empty pixel gives alpha 0.5 and keeps its
    // full colour, so edges do not darken. The early return avoids dividing by zero.
    static void Over(Rgba& d, Rgba s, float cover) {
        const float sa = s.a * cover;
        const float a = sa + d.a * (1 - sa);
        if (a <= 0) return;
        d = {(s.r * sa + d.r * d.a * (1 - sa)) / a, (s.g * sa + d.g * d.a * (1 - sa)) / a,
             (s.b * sa + d.b * d.a * (1 - sa)) / a, a};
    }
    std::vector<Rgba> m_px;
};

// Reads the digit pairs at 1, 3 and 5, ignores what follows and sets alpha to 1. Text that is too
// short or lacks the "#" gives white, also the result for a paint without a colour.
Rgba Hex(const std::string& text) {
    if (text.size() < 7 || text[0] != '#') return {1, 1, 1, 1};
    auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

// Measures how far a point lies outside the rectangle shrunk by r, and accepts it up to distance
// r, which rounds the corners. With h 4 and r 2 the inner height is zero, so the bar gets
// half-circle ends.
std::function<bool(float, float)> Rect(float cx, float cy, float w, float h, float r = 0) {
    return [=](float x, float y) {
        const float dx = std::max(std::fabs(x - cx) - (w / 2 - r), 0.0f);
        const float dy = std::max(std::fabs(y - cy) - (h / 2 - r), 0.0f);
        return dx * dx + dy * dy <= r * r;
    };
}

std::function<bool(float, float)> Round(float cx, float cy, float radius) {
    return [=](float x, float y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

// A missing or non-numeric entry counts as 0, so a part without an offset sits at the head's
// centre.
float Num(const nlohmann::json& v, size_t i) {
    return v.is_array() && v.size() > i && v[i].is_number() ? v[i].get<float>() : 0.0f;
}

void Background(Icon& icon) {
    icon.Fill({0.17f, 0.14f, 0.32f, 1}, Rect(64, 64, 124, 124, 18));
}

// The parts from the front, the farthest first; the head's centre a little below the middle.
void DrawHead(Icon& icon, const nlohmann::json& head) {
    std::vector<nlohmann::json> parts(head["parts"].begin(), head["parts"].end());
    // Larger depth is painted first and nearer parts cover it. The stable sort keeps catalogue
    // order for equal depths, so overlaps come out the same on each run.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return Num(a.value("offset", nlohmann::json::array()), 2) >
               Num(b.value("offset", nlohmann::json::array()), 2);
    });
    for (const auto& part : parts) {
        const auto size = part.value("size", nlohmann::json::array());
        const auto offset = part.value("offset", nlohmann::json::array());
        const float cx = 64 + Num(offset, 0) * kPixelsPerUnit;
        // Catalogue y points up and pixel y down, hence the minus: an offset of 0.1 moves the part
        // 30 pixels up, to 40.
        const float cy = 70 - Num(offset, 1) * kPixelsPerUnit;
        const Rgba c = Hex(part.value("color", std::string("#FFFFFF")));
        const std::string shape = part.value("shape", std::string());
        const float k = kPixelsPerUnit;
        // The first size is a radius for spheres, cylinders and discs, so the rectangles double
        // it: a cylinder of radius 0.1 is 60 pixels wide. A box gives its full width. An unknown
        // shape draws nothing.
        if (shape == "Sphere") {
            icon.Fill(c, Round(cx, cy, Num(size, 0) * k));
        } else if (shape == "Box") {
            icon.Fill(c, Rect(cx, cy, Num(size, 0) * k, Num(size, 1) * k, 2));
        } else if (shape == "Cylinder") {
            icon.Fill(c, Rect(cx, cy, 2 * Num(size, 0) * k, Num(size, 1) * k, 3));
        } else if (shape == "Disc") {
            icon.Fill(c, Rect(cx, cy, 2 * Num(size, 0) * k, 4, 2));
        }
    }
}

// A list that is not an array counts as nothing to do, and skins without an `itemSprite` are
// skipped. `written` is shared by the calls and grows only after a successful save.
bool WriteKind(const fs::path& root, const nlohmann::json& list,
               const std::function<void(Icon&, const nlohmann::json&)>& draw, int& written) {
    if (!list.is_array()) return true;
    for (const auto& skin : list) {
        const std::string sprite = skin.value("itemSprite", std::string());
        if (sprite.empty()) continue;
        Icon icon;
        Background(icon);
        draw(icon, skin);
        if (!icon.Write(root / (sprite + ".png"))) return false;
        ++written;
    }
    return true;
}

}  // namespace

bool WriteSkinIcons(const fs::path& root) {
    const fs::path catalogue = CONTENTGEN_SKIN_CATALOGUE;
    std::ifstream file(catalogue);
    std::stringstream text;
    text << file.rdbuf();
    // The last argument makes bad JSON return a discarded value instead of throwing, so an
    // unreadable file and a malformed one share the error below.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!file || doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "contentgen: cannot read the skin catalogue %s\n",
                     catalogue.string().c_str());
        return false;
    }
    int written = 0;
    // The && chain skips the later kinds after a failure. An absent list becomes an empty array
    // and succeeds.
    const bool ok =
        WriteKind(root, doc.value("heads", nlohmann::json::array()), DrawHead, written) &&
        WriteKind(
            root, doc.value("bodyPaints", nlohmann::json::array()),
            [](Icon& icon, const nlohmann::json& paint) {
                // A rider's body with its head, in the paint.
                icon.Fill(Hex(paint.value("color", std::string())), Rect(64, 78, 44, 64, 8));
                // The body spans y 46 to 110 and the head 18 to 50, so the head, drawn second,
                // covers the overlap.
                icon.Fill({1.0f, 0.8f, 0.58f, 1}, Round(64, 34, 16));
            },
            written) &&
        WriteKind(
            root, doc.value("boardPaints", nlohmann::json::array()),
            [](Icon& icon, const nlohmann::json& paint) {
                // A board from the side, with its wheels.
                icon.Fill(Hex(paint.value("color", std::string())), Rect(64, 60, 104, 18, 9));
                for (float x : {36.0f, 92.0f}) icon.Fill({0.9f, 0.9f, 0.9f, 1}, Round(x, 80, 9));
            },
            written);
    if (!ok) {
        std::fprintf(stderr, "contentgen: cannot write the skin icons under %s\n",
                     root.string().c_str());
        return false;
    }
    std::printf("Skin icons: %d\n", written);
    return true;
}

}  // namespace contentgen

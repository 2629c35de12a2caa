/*
 * Makes shapes by adding vertices with a normal and uv to a Builder, then joining them into
 * triangles by index. The indices come from Add or follow from the order of adding, so the vertex
 * loops and the triangle loops must change together. Builder::Triangle settles the winding from
 * the normals, which lets the shapes name corners in either direction. Make then moves the arrays
 * into a new mesh. Combine skips the Builder and joins the arrays of finished meshes.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The arrays of a shape while it is made.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Returns the new vertex's index. Equal points are not merged, so a corner can be added again
    // with another normal or uv.
    int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }

    // Adds the triangle wound clockwise seen from the side its vertices' normals face (the
    // engine's left-handed rule: Cross(b - a, c - a) points to the front).
    void Triangle(int a, int b, int c) {
        const auto at = [this](int i) { return vertices[static_cast<size_t>(i)]; };
        const Vector3 face = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        const Vector3 n = normals[static_cast<size_t>(a)] + normals[static_cast<size_t>(b)] +
                          normals[static_cast<size_t>(c)];
        // Swapping two corners reverses the cross product. For a disc of radius 1 and 4 segments,
        // the first triangle is the centre, (1, 0, 0) and (0, 1, 0): its cross product is (0, 0,
        // 1), the normals add up to (0, 0, -3), the dot is -3, and so b and c change places.
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Empties the builder, so it is called once, at the end. Vertices go in before triangles
    // because SetTriangles throws for an index beyond the vertices.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Fewer than three steps around a circle enclose no area.
int AtLeast3(int segments) {
    return std::max(3, segments);
}

// The point `i` of `segments` steps around the unit circle, counter-clockwise from +x.
Vector2 OnCircle(int i, int segments) {
    // With 4 segments, step 1 is a quarter turn and gives (0, 1). Step `segments` comes back to
    // the start, which the closed rims rely on.
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a), std::sin(a)};
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes; the corners are centre +/- u +/- v.
    const struct {
        Vector3 n, u, v;
    } faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        // Each normal and axis has a single non-zero part, so multiplying by the half size picks
        // the right extent. For size (2, 4, 6) the -z face has its centre at (0, 0, -3), u = (1,
        // 0, 0) and v = (0, 2, 0), so its first corner is (-1, -2, -3).
        const Vector3 centre(f.n.x * h.x, f.n.y * h.y, f.n.z * h.z);
        const Vector3 u(f.u.x * h.x, f.u.y * h.y, f.u.z * h.z);
        const Vector3 v(f.v.x * h.x, f.v.y * h.y, f.v.z * h.z);
        const int a = b.Add(centre - u - v, f.n, {0, 0});
        const int c = b.Add(centre - u + v, f.n, {0, 1});
        const int d = b.Add(centre + u + v, f.n, {1, 1});
        const int e = b.Add(centre + u - v, f.n, {1, 0});
        b.Triangle(a, c, d);
        b.Triangle(a, d, e);
    }
    return b.Make("Box");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cube(float size) {
    auto mesh = Box(Vector3(size, size, size));
    // Box has already named the mesh "Box".
    mesh->name = "Cube";
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad(float width, float height) {
    Builder b;
    const float x = width * 0.5f, y = height * 0.5f;
    const Vector3 n(0, 0, -1);
    const int a = b.Add({-x, -y, 0}, n, {0, 0});
    const int c = b.Add({-x, y, 0}, n, {0, 1});
    const int d = b.Add({x, y, 0}, n, {1, 1});
    const int e = b.Add({x, -y, 0}, n, {1, 0});
    // The two triangles share the diagonal from a to d.
    b.Triangle(a, c, d);
    b.Triangle(a, d, e);
    return b.Make("Quad");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    segments = AtLeast3(segments);
    Builder b;
    const float y = height * 0.5f;
    // The side: a bottom and a top vertex per step, the seam doubled.
    for (int i = 0; i <= segments; ++i) {
        const Vector2 c = OnCircle(i, segments);
        const Vector3 n(c.x, 0, c.y);
        // Runs from 0 to 1 around the side. The doubled seam lets the last step hold u = 1 where
        // the first holds 0; with one shared vertex the last segment would run the texture
        // backwards.
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add({c.x * radius, -y, c.y * radius}, n, {u, 0});
        b.Add({c.x * radius, y, c.y * radius}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Step i put its bottom vertex at 2i and its top at 2i + 1, so step 1 joins 2 and 3 to 4
        // and 5. These indices count from 0, so the side must be added before the caps.
        const int lo = 2 * i, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
        b.Triangle(lo, hi, hi2);
        b.Triangle(lo, hi2, lo2);
    }
    // The caps: a centre and a rim of `segments` vertices each.
    for (const float side : {-1.0f, 1.0f}) {
        // The caps have their own rim vertices because their normals point along y while the
        // side's point outwards.
        const Vector3 n(0, side, 0);
        const int centre = b.Add({0, side * y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vector2 c = OnCircle(i, segments);
            b.Add({c.x * radius, side * y, c.y * radius}, n,
                  {0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y});
        }
        // The rim is not doubled here, so the remainder joins the last vertex to the first: with
        // 16 segments, i = 15 uses centre + 16 and centre + 1.
        for (int i = 0; i < segments; ++i)
            b.Triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % segments);
    }
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Disc(float radius, int segments) {
    segments = AtLeast3(segments);
    Builder b;
    const Vector3 n(0, 0, -1);
    const int centre = b.Add({0, 0, 0}, n, {0.5f, 0.5f});
    // The rim's first point is added again at the end, so the triangles need no wrap: with 24
    // segments the last one uses centre + 24 and centre + 25.
    for (int i = 0; i <= segments; ++i) {
        const Vector2 c = OnCircle(i, segments);
        b.Add({c.x * radius, c.y * radius, 0}, n, {0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y});
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, centre + 1 + i, centre + 2 + i);
    return b.Make("Disc");
}

std::shared_ptr<Mesh> PrimitiveMesh::Ring(float innerRadius, float outerRadius, int segments) {
    segments = AtLeast3(segments);
    Builder b;
    const Vector3 n(0, 0, -1);
    for (int i = 0; i <= segments; ++i) {
        const Vector2 c = OnCircle(i, segments);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add({c.x * innerRadius, c.y * innerRadius, 0}, n, {u, 0});
        b.Add({c.x * outerRadius, c.y * outerRadius, 0}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Inner vertices have even indices and outer ones odd, two per step, as on the cylinder's
        // side.
        const int in = 2 * i, out = in + 1, in2 = in + 2, out2 = in + 3;
        b.Triangle(in, out, out2);
        b.Triangle(in, out2, in2);
    }
    return b.Make("Ring");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    segments = AtLeast3(segments);
    rings = std::max(2, rings);
    Builder b;
    // Each ring is a row of segments + 1 vertices, the last repeating the first for the uv seam.
    // With 12 segments, ring 2 and step 3 give 2 * 13 + 3 = 29.
    const auto index = [segments](int ring, int i) { return ring * (segments + 1) + i; };
    for (int r = 0; r <= rings; ++r) {
        // From the south pole (r = 0) to the north pole.
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        // `y` is the height and `across` the radius of this ring on a unit sphere. With 8 rings, r
        // = 4 is the equator, where y is about 0 and across is 1.
        const float y = -std::cos(polar), across = std::sin(polar);
        for (int i = 0; i <= segments; ++i) {
            const Vector2 c = OnCircle(i, segments);
            // The poles' vertices get an exact unit normal, whatever the sine's rounding.
            const Vector3 n = (r == 0 || r == rings) ? Vector3(0, y < 0 ? -1.0f : 1.0f, 0)
                                                     : Vector3(c.x * across, y, c.y * across);
            b.Add(n * radius, n.Normalized(),
                  {static_cast<float>(i) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < segments; ++i) {
            const int a = index(r, i), a2 = index(r, i + 1);
            const int c = index(r + 1, i), c2 = index(r + 1, i + 1);
            // A pole's row is one point repeated, so a and a2 coincide at r = 0, and c and c2 in
            // the last band; the triangle using both would have no area.
            if (r != 0) b.Triangle(a, c, a2);           // no sliver at the south pole
            if (r != rings - 1) b.Triangle(a2, c, c2);  // nor at the north pole
        }
    }
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Combine(const std::vector<Part>& parts, const char* name) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Taken before this part's vertices are added. After a first quad of 4 vertices base is 4,
        // so the second quad's indices 0, 1, 2 become 4, 5, 6.
        const int base = static_cast<int>(vertices.size());
        const auto count = m.vertices().size();
        for (size_t i = 0; i < count; ++i) {
            // Parts are moved but not turned or scaled, so their normals can be copied as they
            // are.
            vertices.push_back(m.vertices()[i] + part.offset);
            // Filling the gaps keeps each array as long as the vertices, so later parts' normals
            // and uvs stay in line with their own vertices.
            normals.push_back(i < m.normals().size() ? m.normals()[i] : Vector3::Zero());
            uv.push_back(i < m.uv().size() ? m.uv()[i] : Vector2::Zero());
            // The part's colour is used even when its mesh has vertex colours of its own.
            colors.push_back(part.color);
        }
        for (int t : m.triangles()) triangles.push_back(base + t);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine

#pragma once
// The outline of a wide pen's stroke, built as the GDI builds it: each
// segment's body is a parallelogram whose half-widths are rounded to whole
// pixels (a plain rectangle for horizontal and vertical segments), and every
// point carries a round cap inscribed in a width x width square. The outline
// is a list of parts, each giving at most one span a row; the union of
// their spans is the stroke (filled in WidePen.cpp).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Compiler.h"
#include "vcl/raster/Edges.h"

namespace raster::detail {

// The cap's rows: row r of a w x w cap spans [inset(r), w - inset(r)).
class CapProfile {
public:
    explicit CapProfile(int w);
    RASTER_ALWAYS_INLINE i64 inset(i64 r) const {
        if (insets_) [[likely]]
            return insets_[r];
        return circle_inset(r);
    }

private:
    // Caps up to this size follow the GDI's incremental ellipse exactly;
    // the trace costs one step per pixel of the width. Beyond it the rows
    // are the pixels whose centres lie in the circle, worked out per row.
    static constexpr int kTracedLimit = 1 << 17;

    i64 circle_inset(i64 r) const;

    int w_;
    const int* insets_ = nullptr;
    std::vector<int> large_;
};

// One part of the outline: a rectangle, a cap, or a band of rows of a
// segment's body between two of its edges. The edges are kept apart, so
// that the parts stay small to make, sort and copy.
struct Part {
    enum Kind { Box, Cap, Band } kind = Box;
    i64 top = 0, bottom = 0;  // rows [top, bottom)
    i64 left = 0, right = 0;  // Box: columns; Cap: its cell's columns; Band: its quadrilateral's
    std::size_t edge = 0;     // Band: its edges are edges[edge] and edges[edge + 1]
};

// A few parts or edges in place, for short strokes: no buffer to reach,
// and nothing cleared before it is written.
template <class T, std::size_t N>
class Few {
public:
    Few() {}
    void push_back(const T& t) { new (&store_.items[size_++]) T(t); }
    void resize(std::size_t n) { size_ = n; }  // never grows
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return store_.items[i]; }
    const T& operator[](std::size_t i) const { return store_.items[i]; }
    T* begin() { return store_.items; }
    T* end() { return store_.items + size_; }
    const T* begin() const { return store_.items; }
    const T* end() const { return store_.items + size_; }

private:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    union Store {
        Store() {}
        T items[N];
    } store_;
    std::size_t size_ = 0;
};

// The most parts and edges a stroke through n points makes: a cap per
// point, and per segment up to three bands with two edges each.
constexpr std::size_t max_parts(std::size_t points) {
    return points + 3 * (points - 1);
}
constexpr std::size_t max_edges(std::size_t points) {
    return 6 * (points - 1);
}

inline Part cap_part(i64 x, i64 y, int w) {
    Part p;
    p.kind = Part::Cap;
    p.left = x - w / 2;
    p.top = y - w / 2;
    p.right = p.left + w;
    p.bottom = p.top + w;
    return p;
}

inline Part cap_part(Point c, int w) {
    return cap_part(c.x, c.y, w);
}

inline Part box_part(i64 l, i64 t, i64 r, i64 b) {
    Part p;
    p.kind = Part::Box;
    p.left = l;
    p.top = t;
    p.right = r;
    p.bottom = b;
    return p;
}

// A convex quadrilateral cut into bands of rows, top down, each between
// the two of its edges that cross all of the band's rows; a row crosses
// exactly two edges of it or none.
struct QuadBands {
    struct Band {
        i64 top, bottom;              // rows [top, bottom)
        std::array<std::uint8_t, 2> edge;  // its sides, in `edges`
    };
    Few<Edge, 4> edges;  // the sides that are not horizontal, in order round it
    Few<Band, 3> bands;
    i64 left = 0, right = 0;  // the corners' columns: [least, greatest + 1)
};

inline QuadBands quad_bands(const std::array<std::array<i64, 2>, 4>& v) {
    QuadBands q;
    std::array<i64, 4> ys{};
    for (int i = 0; i < 4; ++i) {
        const auto a = v[i], b = v[(i + 1) % 4];
        ys[i] = a[1];
        if (a[1] != b[1]) q.edges.push_back(Edge::between(a[0], a[1], b[0], b[1]));
    }
    // Four values: a sorting network, not a general sort.
    auto order = [&](int i, int j) {
        if (ys[j] < ys[i]) std::swap(ys[i], ys[j]);
    };
    order(0, 1);
    order(2, 3);
    order(0, 2);
    order(1, 3);
    order(1, 2);
    const auto [min_x, max_x] = std::minmax({v[0][0], v[1][0], v[2][0], v[3][0]});
    q.left = min_x;
    q.right = max_x + 1;
    for (int i = 0; i + 1 < 4; ++i) {
        if (ys[i] == ys[i + 1]) continue;
        QuadBands::Band band{ys[i], ys[i + 1], {}};
        int found = 0;
        for (std::size_t e = 0; e < q.edges.size() && found < 2; ++e)
            if (q.edges[e].top <= band.top && q.edges[e].bottom >= band.bottom)
                band.edge[found++] = static_cast<std::uint8_t>(e);
        if (found == 2) q.bands.push_back(band);
    }
    return q;
}

// The quadrilateral's bands as parts, each with its own two edges.
template <class Parts, class Edges>
void add_quad(const std::array<std::array<i64, 2>, 4>& v, Parts& parts, Edges& band_edges) {
    const QuadBands q = quad_bands(v);
    for (const QuadBands::Band& band : q.bands) {
        Part p;
        p.kind = Part::Band;
        p.top = band.top;
        p.bottom = band.bottom;
        p.left = q.left;
        p.right = q.right;
        p.edge = band_edges.size();
        band_edges.push_back(q.edges[band.edge[0]]);
        band_edges.push_back(q.edges[band.edge[1]]);
        parts.push_back(p);
    }
}

// The four corners of the body of the segment from (0, 0) to (dx, dy)
// (both nonzero), w wide, in order round it. The body of a segment from
// any other point is the same moved there, as every rounding is of a
// length.
std::array<std::array<i64, 2>, 4> body_corners(i64 dx, i64 dy, int w);

inline std::array<std::array<i64, 2>, 4> body_corners(Point a, Point b, int w) {
    auto v = body_corners(static_cast<i64>(b.x) - a.x, static_cast<i64>(b.y) - a.y, w);
    for (auto& corner : v) {
        corner[0] += a.x;
        corner[1] += a.y;
    }
    return v;
}

// The body of the segment a-b; nothing for a zero-length segment.
template <class Parts, class Edges>
void add_body(Point a, Point b, int w, Parts& parts, Edges& edges) {
    const i64 dx = static_cast<i64>(b.x) - a.x, dy = static_cast<i64>(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        const i64 t = static_cast<i64>(a.y) - w / 2;
        parts.push_back(box_part(std::min(a.x, b.x), t, static_cast<i64>(std::max(a.x, b.x)) + 1, t + w));
    } else if (dx == 0) {
        const i64 l = static_cast<i64>(a.x) - w / 2;
        parts.push_back(box_part(l, std::min(a.y, b.y), l + w, static_cast<i64>(std::max(a.y, b.y)) + 1));
    } else {
        add_quad(body_corners(a, b, w), parts, edges);
    }
}

// A row where a cap lies apart from the body's span: all of its spans, to
// be joined by the filler.
struct SplitRow {
    i64 row;
    std::array<Span, 3> spans;
    std::size_t count;
};

// The stroke of one segment, the commonest, from (0, 0) to (dx, dy), made
// row by row from the top down: each row the one span its parts make
// there, or, on a row where a cap lies apart from the body, an empty span
// and the row's spans set aside. The stroke of the segment from any point
// is these rows moved there.
class SegmentRows {
public:
    SegmentRows(i64 dx, i64 dy, int width);

    // The rows it covers: [top(), bottom()).
    i64 top() const { return top_; }
    i64 bottom() const { return bottom_; }

    // Rows [from, to) into rows[0, to - from), the rows set aside into
    // split (room for the caps' rows among them); returns how many were
    // set aside. Each
    // call goes on below the last one's rows, each band's edges stepped on
    // from the band above, so that each step runs as a tight loop.
    std::size_t make(i64 from, i64 to, Span* rows, SplitRow* split);

private:
    std::array<Part, 2> caps_;
    QuadBands body_;
    CapProfile profile_;
    i64 top_, bottom_;
    // The crossings of edges edge_l_ and edge_r_, both on row stepped_.
    Crossing l_, r_;
    std::size_t edge_l_ = 4, edge_r_ = 4;
    i64 stepped_;
};

// The outline of a stroke through `points`: a cap at each point, a body
// for each segment, the parts of any row left to right in no order.
template <class Parts, class Edges>
void add_stroke(std::span<const Point> points, int w, Parts& parts, Edges& edges) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        parts.push_back(cap_part(points[i], w));
        if (i + 1 < points.size()) add_body(points[i], points[i + 1], w, parts, edges);
    }
}

}  // namespace raster::detail

// The wide pen: the stroke's outline (StrokeOutline.h) swept row by row
// into the blitter. Each part joins the sweep at its first row and leaves
// after its last, so a row looks only at the parts crossing it, and the
// blitter joins their spans, so each pixel is changed once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "vcl/raster/Blitter.h"
#include "vcl/raster/Compiler.h"
#include "vcl/raster/StrokeOutline.h"
#include "vcl/raster/WidePen.h"

namespace raster::detail {

namespace {

// Strokes through up to this many points (a cursor's closed triangle, a
// rectangle's frame) keep their outline in place.
constexpr std::size_t kInPlacePoints = 5;

// A part the rows have reached; a band with its edges' crossings.
struct ActivePart {
    const Part* part;
    Crossing a, b;
};

// The part's span on `row` (which it covers); a band steps its edges on.
RASTER_ALWAYS_INLINE inline Span part_span(ActivePart& p, i64 row, const CapProfile& profile) {
    switch (p.part->kind) {
        case Part::Box: return {p.part->left, p.part->right};
        case Part::Cap: {
            const i64 in = profile.inset(row - p.part->top);
            return {p.part->left + in, p.part->right - in};
        }
        case Part::Band: break;
    }
    return span_between(p.a, p.b);
}

// Drops the parts that lie wholly off the surface, which then cost nothing.
template <class Parts>
void keep_visible(Parts& parts, i64 width, i64 height) {
    std::size_t kept = 0;
    for (const Part& p : parts)
        if (p.bottom > 0 && p.top < height && p.right > 0 && p.left < width) parts[kept++] = p;
    parts.resize(kept);
}

// The stroke's rows from the top down into the blitter. The parts, their
// edges, the active parts and a row's spans are held by the caller, in
// place or on the heap.
template <class Parts, class Edges, class Active, class Spans>
Rect sweep(Blitter& filler, Parts& parts, const Edges& edges, Active& active, Spans& spans,
           const CapProfile& profile) {
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.top < b.top; });
    i64 last = filler.top();
    for (const Part& p : parts) last = std::max(last, p.bottom);
    last = std::min(last, filler.bottom());
    std::size_t next = 0;
    for (i64 row = parts.empty() ? last : std::max(parts[0].top, filler.top()); row < last; ++row) {
        for (; next < parts.size() && parts[next].top <= row; ++next) {
            const Part& p = parts[next];
            if (p.bottom <= row) continue;
            ActivePart joined{&p, {}, {}};
            if (p.kind == Part::Band) {
                joined.a = edges[p.edge].crossing(row);
                joined.b = edges[p.edge + 1].crossing(row);
            }
            active.push_back(joined);
        }
        std::size_t n = 0;
        for (std::size_t i = 0; i < active.size();) {
            if (active[i].part->bottom <= row) {
                active[i] = active[active.size() - 1];
                active.resize(active.size() - 1);
                continue;
            }
            spans[n++] = part_span(active[i], row, profile);
            ++i;
        }
        filler.row(row, std::span<Span>(spans.begin(), n));
    }
    return filler.touched();
}

// The rows of a segment's stroke made at a time, few enough for the stack.
constexpr i64 kChunkRows = 128;

// The rows set aside among a segment's rows [from, to), moved to start at
// `a`, into the filler one by one; out of line, and called only where
// there are any, so that the loop over the other rows keeps its registers.
RASTER_NOINLINE void fill_split_moved(Blitter& filler, Point a, i64 from, i64 to, const SplitRow* split, std::size_t splits) {
    for (std::size_t i = 0; i < splits; ++i) {
        const SplitRow& sr = split[i];
        if (sr.row < from || sr.row >= to) continue;
        std::array<Span, 3> moved;
        for (std::size_t k = 0; k < sr.count; ++k) moved[k] = {sr.spans[k].left + a.x, sr.spans[k].right + a.x};
        filler.row(sr.row + a.y, std::span<Span>(moved.data(), sr.count));
    }
}

// A segment's rows [from, to) as made by SegmentRows, moved to start at
// `a`, into the filler: the rows of one span in one run, the rows set
// aside one by one. The rows lie within the filler's.
void fill_moved(Blitter& filler, Point a, i64 from, i64 to, const Span* rows, const SplitRow* split,
                std::size_t splits) {
    const i64 ax = a.x, first = from + a.y;
    fill_rows(filler, first, to + a.y, [&](i64 y) {
        const Span sp = rows[y - first];
        return Span{sp.left + ax, sp.right + ax};
    });
    if (splits > 0) fill_split_moved(filler, a, from, to, split, splits);
}

// A stroke of one segment, the commonest: its rows made from (0, 0) a
// chunk at a time and moved to start at a. Rows the surface does not show
// are not made.
Rect segment_stroke(Surface& s, DrawOp op, Point a, i64 dx, i64 dy, int width, Color c) {
    Blitter filler(s, op, c);
    SegmentRows maker(dx, dy, width);
    const i64 first = std::max(maker.top(), filler.top() - a.y), last = std::min(maker.bottom(), filler.bottom() - a.y);
    std::array<Span, kChunkRows> rows;
    std::array<SplitRow, kChunkRows> split;
    for (i64 from = first; from < last; from += kChunkRows) {
        const i64 to = std::min(from + kChunkRows, last);
        const std::size_t splits = maker.make(from, to, rows.data(), split.data());
        fill_moved(filler, a, from, to, rows.data(), split.data(), splits);
    }
    return filler.touched();
}

Rect stroke_in_place(Surface& s, DrawOp op, std::span<const Point> points, int width, const CapProfile& profile, Color c) {
    constexpr std::size_t kParts = max_parts(kInPlacePoints);
    Few<Part, kParts> parts;
    Few<Edge, max_edges(kInPlacePoints)> edges;
    Few<ActivePart, kParts> active;
    std::array<Span, kParts> spans;
    add_stroke(points, width, parts, edges);
    Blitter filler(s, op, c);
    return sweep(filler, parts, edges, active, spans, profile);
}

Rect stroke_on_heap(Surface& s, DrawOp op, std::span<const Point> points, int width, const CapProfile& profile, Color c) {
    std::vector<Part> parts;
    std::vector<Edge> edges;
    parts.reserve(max_parts(points.size()));
    edges.reserve(max_edges(points.size()));
    add_stroke(points, width, parts, edges);
    keep_visible(parts, s.width(), s.height());
    std::vector<ActivePart> active;
    std::vector<Span> spans(parts.size());
    Blitter filler(s, op, c);
    return sweep(filler, parts, edges, active, spans, profile);
}

}  // namespace

Rect wide_polyline(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c) {
    if (points.empty() || s.width() == 0 || s.height() == 0) return {};
    if (points.size() == 2) {
        const i64 dx = static_cast<i64>(points[1].x) - points[0].x, dy = static_cast<i64>(points[1].y) - points[0].y;
        return segment_stroke(s, op, points[0], dx, dy, width, c);
    }
    const CapProfile profile(width);
    if (points.size() <= kInPlacePoints) return stroke_in_place(s, op, points, width, profile, c);
    return stroke_on_heap(s, op, points, width, profile, c);
}

}  // namespace raster::detail

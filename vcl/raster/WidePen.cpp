// The wide pen: the stroke's outline (StrokeOutline.h) swept row by row
// into the span filler. Each part joins the sweep at its first row and
// leaves after its last, so a row looks only at the parts crossing it, and
// the filler joins their spans, so each pixel is changed once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "vcl/raster/Spans.h"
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
[[gnu::always_inline]] inline Span part_span(ActivePart& p, i64 row, const CapProfile& profile) {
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

// The stroke's rows from the top down into the filler. The parts, their
// edges, the active parts and a row's spans are held by the caller, in
// place or on the heap.
template <class Parts, class Edges, class Active, class Spans, DrawOp Op>
Rect sweep(SpanFiller<Op>& filler, Parts& parts, const Edges& edges, Active& active, Spans& spans,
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
        if (n == 1) filler.fill_span(row, spans[0]);
        else filler.fill_row(row, std::span<Span>(spans.begin(), n));
    }
    return filler.touched();
}

// A cap's span on `row`, which it covers.
[[gnu::always_inline]] inline Span cap_span(const Part& cap, i64 row, const CapProfile& profile) {
    const i64 in = profile.inset(row - cap.top);
    return {cap.left + in, cap.right - in};
}

// The rows of a segment's stroke made at a time, few enough for the stack.
constexpr i64 kChunkRows = 128;

// A row where a cap lies apart from the body's span: all of its spans, to
// be joined by the filler.
struct SplitRow {
    i64 row;
    std::array<Span, 3> spans;
    std::size_t count;
};

// A row set aside holds {its index in the rows set aside, kSetAside}: an
// empty span to the filler.
constexpr i64 kSetAside = INT64_MIN;

// `rows` rows of a band into `out`. The loop steps copies of the
// crossings, which nothing else reaches meanwhile.
inline void band_rows(Span* out, i64 rows, Crossing& left, Crossing& right) {
    if (left.dq == 0 && left.drem == 0 && right.dq == 0 && right.drem == 0) {
        // Upright edges, a box's: every row the same span, nothing to step.
        std::fill_n(out, rows, Span{std::min(left.x, right.x), std::max(left.x, right.x)});
        return;
    }
    Crossing l = left, r = right;
    for (i64 i = 0; i < rows; ++i) out[i] = span_between(l, r);
    left = l;
    right = r;
}

// A stroke of one segment, the commonest, in chunks of rows, each made
// before it is painted, so that each step runs as a tight loop: first each
// row takes the body's span, band by band (each band's edges stepped on
// from the band above); then the caps' rows join the spans they meet, a
// row where one lies apart being set aside whole; last the rows go to the
// filler in one run, and the rows set aside one by one.
template <DrawOp Op>
Rect segment_stroke(Surface& s, Point a, Point b, int width, const CapProfile& profile, Color c) {
    const std::array<Part, 2> caps{cap_part(a, width), cap_part(b, width)};
    const QuadBands body = body_bands(a, b, width);
    SpanFiller<Op> filler(s, c);
    i64 top = std::min(caps[0].top, caps[1].top), bottom = std::max(caps[0].bottom, caps[1].bottom);
    if (!body.bands.empty()) {
        top = std::min(top, body.bands.begin()->top);
        bottom = std::max(bottom, (body.bands.end() - 1)->bottom);
    }
    const i64 first = std::max(top, filler.top()), last = std::min(bottom, filler.bottom());
    // The crossings of edges edge_l and edge_r, both on row `stepped`.
    Crossing l, r;
    std::size_t edge_l = 4, edge_r = 4;
    i64 stepped = first;
    std::array<Span, kChunkRows> rows;
    std::array<SplitRow, kChunkRows> split;
    for (i64 from = first; from < last; from += kChunkRows) {
        const i64 to = std::min(from + kChunkRows, last);
        i64 made = from;  // rows [from, made) hold their body's span
        for (const QuadBands::Band& band : body.bands) {
            const i64 band_from = std::max(band.top, from), band_to = std::min(band.bottom, to);
            if (band_from >= band_to) continue;
            std::fill(rows.begin() + (made - from), rows.begin() + (band_from - from), Span{0, 0});
            if (stepped != band_from) edge_l = edge_r = 4;
            // An edge that goes on from the band above keeps its crossing.
            for (const std::size_t e : band.edge) {
                if (e == edge_l || e == edge_r) continue;
                const std::size_t other = e == band.edge[0] ? band.edge[1] : band.edge[0];
                if (edge_l == other) {
                    r = body.edges[e].crossing(band_from);
                    edge_r = e;
                } else {
                    l = body.edges[e].crossing(band_from);
                    edge_l = e;
                }
            }
            band_rows(rows.data() + (band_from - from), band_to - band_from, l, r);
            made = stepped = band_to;
        }
        std::fill(rows.begin() + (made - from), rows.begin() + (to - from), Span{0, 0});
        std::size_t splits = 0;
        for (const Part& cap : caps) {
            for (i64 row = std::max(cap.top, from), end = std::min(cap.bottom, to); row < end; ++row) {
                const Span cs = cap_span(cap, row, profile);
                if (cs.right <= cs.left) continue;
                Span& h = rows[static_cast<std::size_t>(row - from)];
                if (h.right == kSetAside) {
                    SplitRow& sr = split[static_cast<std::size_t>(h.left)];
                    sr.spans[sr.count++] = cs;
                } else if (cs.left <= h.right && h.left <= cs.right) {
                    h = {std::min(h.left, cs.left), std::max(h.right, cs.right)};
                } else if (h.right <= h.left) {
                    h = cs;
                } else {
                    split[splits] = {row, {h, cs, Span{0, 0}}, 2};
                    h = {static_cast<i64>(splits++), kSetAside};
                }
            }
        }
        filler.fill_rows(from, to, [&](i64 row) { return rows[static_cast<std::size_t>(row - from)]; });
        for (std::size_t i = 0; i < splits; ++i)
            filler.fill_row(split[i].row, std::span<Span>(split[i].spans.data(), split[i].count));
    }
    return filler.touched();
}

template <DrawOp Op>
Rect stroke_in_place(Surface& s, std::span<const Point> points, int width, const CapProfile& profile, Color c) {
    constexpr std::size_t kParts = max_parts(kInPlacePoints);
    Few<Part, kParts> parts;
    Few<Edge, max_edges(kInPlacePoints)> edges;
    Few<ActivePart, kParts> active;
    std::array<Span, kParts> spans;
    add_stroke(points, width, parts, edges);
    SpanFiller<Op> filler(s, c);
    return sweep(filler, parts, edges, active, spans, profile);
}

template <DrawOp Op>
Rect stroke_on_heap(Surface& s, std::span<const Point> points, int width, const CapProfile& profile, Color c) {
    std::vector<Part> parts;
    std::vector<Edge> edges;
    parts.reserve(max_parts(points.size()));
    edges.reserve(max_edges(points.size()));
    add_stroke(points, width, parts, edges);
    keep_visible(parts, s.width(), s.height());
    std::vector<ActivePart> active;
    std::vector<Span> spans(parts.size());
    SpanFiller<Op> filler(s, c);
    return sweep(filler, parts, edges, active, spans, profile);
}

}  // namespace

Rect wide_polyline(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c) {
    if (points.empty() || s.width() == 0 || s.height() == 0) return {};
    const CapProfile profile(width);
    return with_op(op, [&](auto tag) {
        constexpr DrawOp kOp = decltype(tag)::value;
        if (points.size() == 2) return segment_stroke<kOp>(s, points[0], points[1], width, profile, c);
        if (points.size() <= kInPlacePoints) return stroke_in_place<kOp>(s, points, width, profile, c);
        return stroke_on_heap<kOp>(s, points, width, profile, c);
    });
}

}  // namespace raster::detail

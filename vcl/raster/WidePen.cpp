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

inline bool same_line(const Edge& a, const Edge& b) {
    return a.top == b.top && a.bottom == b.bottom && a.x1 == b.x1 && a.dx == b.dx;
}

// A stroke of one segment, the commonest, in chunks of rows, each outlined
// before it is painted, so that each step runs as a tight loop: first each
// row takes the body's span, from its bands in turn (which follow each
// other down the rows) with the edges' crossings in registers; then the
// caps' rows join the spans they meet, or are set apart where they do not;
// last each row goes to the filler.
template <DrawOp Op>
Rect segment_stroke(Surface& s, Point a, Point b, int width, const CapProfile& profile, Color c) {
    // Enough rows for most strokes at once, few enough for the stack.
    constexpr i64 kChunkRows = 128;
    Few<Part, max_parts(2)> parts;
    Few<Edge, max_edges(2)> edges;
    parts.push_back(cap_part(a, width));
    parts.push_back(cap_part(b, width));
    add_body(a, b, width, parts, edges);
    SpanFiller<Op> filler(s, c);
    const std::array<Part, 2> caps{parts[0], parts[1]};
    const Part* body = parts.begin() + 2;
    const Part* const body_end = parts.end();
    const i64 first = std::max(std::min(caps[0].top, caps[1].top), filler.top());
    const i64 last = std::min(std::max(caps[0].bottom, caps[1].bottom), filler.bottom());
    while (body != body_end && body->bottom <= first) ++body;
    Crossing left, right;
    const Edge* left_edge = nullptr;
    const Edge* right_edge = nullptr;
    bool walking = false;
    i64 walked_to = first;
    std::array<Span, kChunkRows> held;
    // Cap rows apart from the body: at most one a cap and row.
    std::array<std::array<Span, 2>, kChunkRows> apart;
    std::array<std::uint8_t, kChunkRows> apart_count;
    for (i64 top = first; top < last; top += kChunkRows) {
        const i64 bottom = std::min(top + kChunkRows, last);
        Span* out = held.data();
        std::fill_n(out, bottom - top, Span{0, 0});
        for (; body != body_end && body->top < bottom; ++body) {
            const i64 from = std::max(body->top, top), to = std::min(body->bottom, bottom);
            if (body->kind == Part::Box) {
                std::fill(out + (from - top), out + (to - top), Span{body->left, body->right});
            } else {
                // A band's crossings start on its first row shown and go on
                // from chunk to chunk.
                if (from == std::max(body->top, first)) {
                    // An edge that goes on from the band above is stepped on.
                    const Edge& l = edges[body->edge];
                    const Edge& r = edges[body->edge + 1];
                    const Crossing was_left = left, was_right = right;
                    const bool on = walking && walked_to == from;
                    left = on && same_line(l, *left_edge) ? was_left
                         : on && same_line(l, *right_edge) ? was_right : l.crossing(from);
                    right = on && same_line(r, *left_edge) ? was_left
                          : on && same_line(r, *right_edge) ? was_right : r.crossing(from);
                    left_edge = &l;
                    right_edge = &r;
                    walking = true;
                }
                walked_to = to;
                for (i64 row = from; row < to; ++row) out[row - top] = span_between(left, right);
            }
            if (body->bottom > bottom) break;  // goes on in the next chunk
        }
        bool any_apart = false;
        for (const Part& cap : caps) {
            for (i64 row = std::max(cap.top, top), end = std::min(cap.bottom, bottom); row < end; ++row) {
                const i64 in = profile.inset(row - cap.top);
                const Span cs{cap.left + in, cap.right - in};
                if (cs.right <= cs.left) continue;
                Span& h = out[row - top];
                if (h.right <= h.left) {
                    h = cs;
                } else if (h.left <= cs.right && cs.left <= h.right) {
                    h = {std::min(h.left, cs.left), std::max(h.right, cs.right)};
                } else {
                    if (!any_apart) std::fill_n(apart_count.data(), bottom - top, 0);
                    any_apart = true;
                    apart[row - top][apart_count[row - top]++] = cs;
                }
            }
        }
        if (!any_apart) {
            filler.fill_rows(top, bottom, [&](i64 row) { return out[row - top]; });
            continue;
        }
        for (i64 row = top; row < bottom; ++row) {
            const std::size_t i = static_cast<std::size_t>(row - top);
            std::array<Span, 3> spans{out[i]};
            std::copy_n(apart[i].begin(), apart_count[i], spans.begin() + 1);
            filler.fill_row(row, std::span<Span>(spans.data(), 1 + apart_count[i]));
        }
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

// The wide pen: the stroke's outline (StrokeOutline.h) swept row by row
// into the blitter. Each part joins the sweep at its first row and leaves
// after its last, so a row looks only at the parts crossing it, and the
// blitter joins their spans, so each pixel is changed once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/raster/Compiler.h"
#include "vcl/raster/Blitter.h"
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

// The rows of a segment's stroke made at a time where it is not kept,
// few enough for the stack.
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

// The rows of the last few segments' strokes, whole, each kept for its
// (dx, dy, width): a turtle draws the same segment again and again (each
// move of one length and heading), and moved to any start these rows are
// its stroke there. Segments up to kKeptRows rows tall in pens up to
// kKeptWidth wide are kept, so the memory stays small.
constexpr i64 kKeptRows = 256;
constexpr int kKeptWidth = 32;
constexpr std::size_t kKeptStrokes = 8;
// Only caps' rows are set aside, two caps kKeptWidth rows tall at most.
constexpr std::size_t kKeptSplits = 2 * kKeptWidth;

struct KeptStroke {
    i64 dx = 0, dy = 0;
    int width = 0;  // 0 for a slot not used yet
    unsigned used = 0;
    // The rows [top, bottom) that hold pixels.
    i64 top = 0, bottom = 0;
    std::size_t splits = 0;
    std::unique_ptr<Span[]> rows;  // rows[0] is row top
    std::unique_ptr<SplitRow[]> split;
};

// A segment fits when its rows, which reach at most width / 2 + 1 beyond
// its ends either way, are few enough.
bool keeps(i64 dy, int width) {
    return width <= kKeptWidth && std::max(dy, -dy) + width + 3 <= kKeptRows;
}

// A segment's shape, as the strokes are kept by.
struct SegmentShape {
    i64 dx = 0, dy = 0;
    int width = 0;
    bool operator==(const SegmentShape&) const = default;
};

// The strokes kept on one thread, which of them was used last, and the
// shapes of the last segments drawn that are not kept: a stroke is kept
// when it comes again soon, so that strokes that never come back (a
// circle's chords, a fan of lines) cost no more than being made.
struct KeptStrokes {
    std::array<KeptStroke, kKeptStrokes> slots;
    unsigned clock = 0;
    std::size_t last = 0;
    std::array<SegmentShape, 2 * kKeptStrokes> seen;
    std::size_t next_seen = 0;
};

// The kept stroke of the segment (dx, dy), which keeps() allows, when it
// is not the one used last: found among the others, or, for a shape
// drawn lately, made in place of the one used least lately; none for a
// shape not drawn lately.
RASTER_NOINLINE const KeptStroke* find_kept(KeptStrokes& kept, i64 dx, i64 dy, int width) {
    KeptStroke* slot = &kept.slots[0];
    for (KeptStroke& k : kept.slots) {
        if (k.width == width && k.dx == dx && k.dy == dy) {
            k.used = ++kept.clock;
            kept.last = static_cast<std::size_t>(&k - kept.slots.data());
            return &k;
        }
        if (k.used < slot->used) slot = &k;
    }
    const SegmentShape shape{dx, dy, width};
    if (std::find(kept.seen.begin(), kept.seen.end(), shape) == kept.seen.end()) {
        kept.seen[kept.next_seen] = shape;
        kept.next_seen = (kept.next_seen + 1) % kept.seen.size();
        return nullptr;
    }
    kept.last = static_cast<std::size_t>(slot - kept.slots.data());
    const unsigned clock = ++kept.clock;
    if (!slot->rows) {
        slot->rows.reset(new Span[kKeptRows]);
        slot->split.reset(new SplitRow[kKeptSplits]);
    }
    SegmentRows maker(dx, dy, width);
    KeptStroke& k = *slot;
    k.dx = dx;
    k.dy = dy;
    k.width = width;
    k.used = clock;
    k.splits = maker.make(maker.top(), maker.bottom(), k.rows.get(), k.split.get());
    // Trimmed to the rows that hold pixels, so that no drawing of it
    // hands over rows that paint nothing.
    i64 lit_top = maker.bottom(), lit_bottom = maker.top();
    auto reach = [&](i64 row, Span sp) {
        if (sp.right <= sp.left) return;
        lit_top = std::min(lit_top, row);
        lit_bottom = std::max(lit_bottom, row + 1);
    };
    for (i64 row = maker.top(); row < maker.bottom(); ++row) reach(row, k.rows[row - maker.top()]);
    for (std::size_t i = 0; i < k.splits; ++i)
        for (std::size_t j = 0; j < k.split[i].count; ++j) reach(k.split[i].row, k.split[i].spans[j]);
    if (lit_top >= lit_bottom) {
        k.top = k.bottom = 0;
        return &k;
    }
    std::copy(k.rows.get() + (lit_top - maker.top()), k.rows.get() + (lit_bottom - maker.top()), k.rows.get());
    k.top = lit_top;
    k.bottom = lit_bottom;
    // A row set aside keeps its spans joined and in order, so that each
    // drawing of it has nothing left to join.
    for (std::size_t i = 0; i < k.splits; ++i) {
        SplitRow& sr = k.split[i];
        std::sort(sr.spans.begin(), sr.spans.begin() + sr.count, [](Span x, Span y) { return x.left < y.left; });
        std::size_t joined = 0;
        for (std::size_t j = 0; j < sr.count; ++j) {
            if (sr.spans[j].right <= sr.spans[j].left) continue;
            if (joined > 0 && sr.spans[j].left <= sr.spans[joined - 1].right)
                sr.spans[joined - 1].right = std::max(sr.spans[joined - 1].right, sr.spans[j].right);
            else
                sr.spans[joined++] = sr.spans[j];
        }
        sr.count = joined;
    }
    return &k;
}

// The kept stroke of the segment (dx, dy), which keeps() allows, if any:
// mostly the one used last (a segment drawn on the picture and then on
// the window).
inline const KeptStroke* kept_stroke(i64 dx, i64 dy, int width) {
    thread_local KeptStrokes kept;
    const KeptStroke& k = kept.slots[kept.last];
    if (k.width == width && k.dx == dx && k.dy == dy) return &k;
    return find_kept(kept, dx, dy, width);
}

// A kept stroke moved to start at a, its rows that the surface shows.
Rect fill_kept(Surface& s, DrawOp op, const KeptStroke& k, Point a, Color c) {
    Blitter filler(s, op, c);
    const i64 from = std::max(k.top, filler.top() - a.y), to = std::min(k.bottom, filler.bottom() - a.y);
    if (from < to) fill_moved(filler, a, from, to, k.rows.get() + (from - k.top), k.split.get(), k.splits);
    return filler.touched();
}

// A stroke of one segment too tall or wide to keep: its rows made from
// (0, 0) a chunk at a time and moved to start at a. Rows the surface does
// not show are not made.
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

namespace {

// Strokes other than of a kept segment.
RASTER_NOINLINE Rect made_stroke(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c) {
    if (points.size() == 2) {
        const i64 dx = static_cast<i64>(points[1].x) - points[0].x, dy = static_cast<i64>(points[1].y) - points[0].y;
        return segment_stroke(s, op, points[0], dx, dy, width, c);
    }
    const CapProfile profile(width);
    if (points.size() <= kInPlacePoints) return stroke_in_place(s, op, points, width, profile, c);
    return stroke_on_heap(s, op, points, width, profile, c);
}

}  // namespace

Rect wide_polyline(Surface& s, DrawOp op, std::span<const Point> points, int width, Color c) {
    if (points.empty() || s.width() == 0 || s.height() == 0) return {};
    // One segment, the commonest, drawn as kept where it may be: the kept
    // rows are the same whatever the draw op.
    if (points.size() == 2) {
        const i64 dx = static_cast<i64>(points[1].x) - points[0].x, dy = static_cast<i64>(points[1].y) - points[0].y;
        if (const KeptStroke* k = keeps(dy, width) ? kept_stroke(dx, dy, width) : nullptr)
            return fill_kept(s, op, *k, points[0], c);
    }
    return made_stroke(s, op, points, width, c);
}

}  // namespace raster::detail

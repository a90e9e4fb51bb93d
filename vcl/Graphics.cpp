/*
 * Resolves and names colours, keeps the attributes of pens, brushes and fonts, and draws lines,
 * fills, shapes, bitmaps, pixels and text on a surface that a canvas subclass supplies. Attribute
 * setters store a value and raise Changed() when it differs from the old one; a drawing call reads
 * the attributes as they stand at that moment. Such a call obtains the surface, gives up if there
 * is none, lets the raster core or the text renderer write, and reports the touched area while the
 * surface is still held. Text depends on one shared renderer pointer, so it must be installed
 * before text is drawn or measured.
 */
#include "vcl/Graphics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "vcl/PointCopy.h"
#include "vcl/Saturated.h"
#include "vcl/SysUtils.h"
#include "vcl/raster/Curves.h"

namespace vcl {

namespace {

// The classic Windows scheme, indexed by COLOR_ number.
constexpr std::array<TColor, 25> kSystemColors = {
    0xC0C0C0,  // clScrollBar
    0x808000,  // clBackground
    0x800000,  // clActiveCaption
    0x808080,  // clInactiveCaption
    0xC0C0C0,  // clMenu
    0xFFFFFF,  // clWindow
    0x000000,  // clWindowFrame
    0x000000,  // clMenuText
    0x000000,  // clWindowText
    0xFFFFFF,  // clCaptionText
    0xC0C0C0,  // clActiveBorder
    0xC0C0C0,  // clInactiveBorder
    0x808080,  // clAppWorkSpace
    0x800000,  // clHighlight
    0xFFFFFF,  // clHighlightText
    0xC0C0C0,  // clBtnFace
    0x808080,  // clBtnShadow
    0x808080,  // clGrayText
    0x000000,  // clBtnText
    0xC0C0C0,  // clInactiveCaptionText
    0xFFFFFF,  // clBtnHighlight
    0x000000,  // cl3DDkShadow
    0xC0C0C0,  // cl3DLight
    0x000000,  // clInfoText
    0xE1FFFF,  // clInfoBk
};

struct ColorIdent {
    TColor color;
    const char* name;
};

// Order matters where two names share a value, since ColorToIdent takes the first match: 0xC0C0C0
// is answered as "clSilver" rather than "clLtGray", and 0x808080 as "clGray" rather than
// "clDkGray".
constexpr ColorIdent kColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

// a * b / c rounded to the nearest integer, halves away from zero.
std::int64_t MulDiv(int a, int b, int c) {
    // The product of two ints fits in 64 bits, so it cannot overflow here; c must not be 0.
    const std::int64_t n = static_cast<std::int64_t>(a) * b;
    std::int64_t q = n / c;
    const std::int64_t r = n % c;
    // The remainder carries the sign of n, so magnitudes are compared, and the signs of n and c
    // decide which way is away from zero. For -10 * 72 / 96, q is -7 and r is -48; twice 48
    // reaches 96, so the result is -8.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -std::int64_t{c} : c)) q += ((n < 0) == (c < 0)) ? 1 : -1;
    return q;
}

// Solid and clear brushes both come out as None, so a caller has to test for bsClear itself:
// FillRect returns early and DrawShape clears `filled`.
raster::Hatch HatchOf(TBrushStyle style) {
    switch (style) {
        case bsHorizontal: return raster::Hatch::Horizontal;
        case bsVertical: return raster::Hatch::Vertical;
        case bsFDiagonal: return raster::Hatch::FDiagonal;
        case bsBDiagonal: return raster::Hatch::BDiagonal;
        case bsCross: return raster::Hatch::Cross;
        case bsDiagCross: return raster::Hatch::DiagCross;
        case bsSolid:
        case bsClear: break;
    }
    return raster::Hatch::None;
}

// Sets `field` to `value`; true when that was a change.
template <class T>
bool Update(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Borrowed, not owned: nothing here deletes it, so the renderer has to outlive its use. While it
// is null, text measures 0 and is not drawn.
TTextRenderer* text_renderer = nullptr;

// The canvas of a bitmap draws on the bitmap's own pixels.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(raster::Surface& surface) : surface_(surface) {}

protected:
    // Uses the plain form of access, which opens no write stretch on the surface gate and so
    // closes none when it ends.
    TSurfaceWrite RequireSurface() override { return TSurfaceWrite(surface_); }

private:
    raster::Surface& surface_;
};

}  // namespace

TColor SpecialColorToRGB(TColor color) {
    // The two special values must be caught before the masking at the end, which would turn clNone
    // (0x1FFFFFFF) into white and clDefault (0x20000000) into black.
    if (color == clNone) return clBlack;
    if (color == clDefault) return kSystemColors[5];
    if ((color & 0xFF000000u) == 0x80000000u) {
        const TColor index = color & 0xFFu;
        // For example, clBtnFace (0x8000000F) has index 15 and gives 0xC0C0C0. The low byte can
        // reach 255 but the table ends at 24, so 0x80000019 gives black.
        return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
    }
    return color & 0x00FFFFFFu;
}

// `ident` keeps its old content when no name matches.
bool ColorToIdent(TColor color, std::string& ident) {
    for (const ColorIdent& c : kColorIdents) {
        if (c.color == color) {
            ident = c.name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const std::string& ident, TColor& color) {
    for (const ColorIdent& c : kColorIdents) {
        if (SameText(ident, c.name)) {
            color = c.color;
            return true;
        }
    }
    return false;
}

void TPen::SetStyle(TPenStyle value) {
    if (Update(style_, value)) Changed();
}

void TPen::Assign(TPersistent* source) {
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) return TPersistent::Assign(source);
    bool changed = Update(color_, pen->color_);
    // The |= runs each Update even after an earlier one reported a change; a short-circuiting ||
    // would leave the later attributes uncopied. Listeners then hear of the whole assignment once,
    // when the pen is complete.
    changed |= Update(width_, pen->width_);
    changed |= Update(mode_, pen->mode_);
    changed |= Update(style_, pen->style_);
    if (changed) Changed();
}

void TBrush::SetColor(TColor value) {
    if (Update(color_, value)) Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (Update(style_, value)) Changed();
}

void TBrush::Assign(TPersistent* source) {
    auto* brush = dynamic_cast<TBrush*>(source);
    // A null source fails the cast too, and so also goes to the base class.
    if (!brush) return TPersistent::Assign(source);
    bool changed = Update(color_, brush->color_);
    changed |= Update(style_, brush->style_);
    if (changed) Changed();
}

void TFont::SetName(const std::string& value) {
    if (Update(name_, value)) Changed();
}

void TFont::SetHeight(int value) {
    if (Update(height_, value)) Changed();
}

// The sign flips because character heights are negative: -11 gives -792 / 96, rounded to -8, hence
// 8 points. Rounding loses detail, as a height of -10 also reads as 8.
int TFont::Size() const {
    return static_cast<int>(-MulDiv(height_, 72, pixels_per_inch_));
}

// 8 points give 768 / 72, which rounds from 10.67 to 11 and is stored as height -11. The negation
// happens in 64 bits, before the clamp.
void TFont::SetSize(int value) {
    // A size whose height in pixels an int cannot hold gets the nearest.
    SetHeight(static_cast<int>(std::clamp<std::int64_t>(-MulDiv(value, pixels_per_inch_, 72), INT_MIN, INT_MAX)));
}

void TFont::SetColor(TColor value) {
    if (Update(color_, value)) Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (Update(style_, value)) Changed();
}

void TFont::SetCharset(TFontCharset value) {
    if (Update(charset_, value)) Changed();
}

void TFont::SetPitch(TFontPitch value) {
    if (Update(pitch_, value)) Changed();
}

void TFont::Assign(TPersistent* source) {
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) return TPersistent::Assign(source);
    bool changed = Update(name_, font->name_);
    changed |= Update(height_, font->height_);
    changed |= Update(color_, font->color_);
    changed |= Update(style_, font->style_);
    changed |= Update(charset_, font->charset_);
    changed |= Update(pitch_, font->pitch_);
    if (changed) Changed();
}

void SetTextRenderer(TTextRenderer* renderer) {
    text_renderer = renderer;
}

TTextRenderer* GetTextRenderer() {
    return text_renderer;
}

// The drawing methods use all three without a null test, so they have to exist from construction
// on.
TCanvas::TCanvas() : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::LineTo(int x, int y) {
    const TPoint from = pen_pos_;
    // The position moves before the early returns, so a clear pen or a missing surface still
    // leaves the pen at (x, y).
    pen_pos_ = {x, y};
    if (pen_->Style() == psClear) return;
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    raster::Painter painter(*surface);
    painter.set_draw_op(DrawOpOf(pen_->Mode()));
    const raster::Rect touched = painter.draw_line({from.X, from.Y}, {x, y}, pen_->Width(), ColorToRGB(pen_->Color()));
    if (!touched.empty()) Changed(touched);
}

// Unlike LineTo, neither starts from the pen position nor moves it.
void TCanvas::Polyline(std::span<const TPoint> points) {
    if (pen_->Style() == psClear) return;
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    // Short paths, such as a cursor's, go on the stack.
    const detail::TRasterPoints<8> path(points);
    raster::Painter painter(*surface);
    painter.set_draw_op(DrawOpOf(pen_->Mode()));
    const raster::Rect touched = painter.draw_polyline(path.span(), pen_->Width(), ColorToRGB(pen_->Color()));
    if (!touched.empty()) Changed(touched);
}

void TCanvas::FillRect(const TRect& rect) {
    if (brush_->Style() == bsClear) return;
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    // The pen's mode is not handed to this painter; only the brush decides the fill.
    raster::Painter painter(*surface);
    const raster::Rect touched = painter.fill_rect({rect.Left, rect.Top, rect.Right, rect.Bottom},
                                                   ColorToRGB(brush_->Color()), HatchOf(brush_->Style()));
    if (!touched.empty()) Changed(touched);
}

// Gathers pen and brush into one style for the callback, which does the drawing. The callback runs
// even when both are clear, with `outlined` and `filled` false.
void TCanvas::DrawShape(ShapeDraw draw, const void* args) {
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    raster::ShapeStyle style;
    style.outlined = pen_->Style() != psClear;
    style.pen_width = pen_->Width();
    style.pen = ColorToRGB(pen_->Color());
    style.filled = brush_->Style() != bsClear;
    style.brush = ColorToRGB(brush_->Color());
    style.hatch = HatchOf(brush_->Style());
    const raster::Rect touched = draw(*surface, DrawOpOf(pen_->Mode()), style, args);
    if (!touched.empty()) Changed(touched);
}

void TCanvas::Draw(int x, int y, TBitmap* graphic) {
    if (!graphic) return;
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    raster::Painter painter(*surface);
    const raster::Rect touched = painter.blit(graphic->Surface(), {x, y});
    if (!touched.empty()) Changed(touched);
}

TColor TCanvas::Pixels(int x, int y) {
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return raster::kInvalidColor;
    return surface->pixel(x, y);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    const TSurfaceWrite surface = RequireSurface();
    if (!surface) return;
    // Points outside must stop here, because Changed expects a rectangle clipped to the surface.
    // It also keeps x + 1 and y + 1 from overflowing.
    if (!surface->rect().contains(x, y)) return;
    surface->set_pixel(x, y, ColorToRGB(color));
    Changed({x, y, x + 1, y + 1});
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    // The surface is held only for this block and is released before the text is measured and the
    // pen moved.
    if (const TSurfaceWrite surface = RequireSurface()) {
        if (text_renderer) {
            // clNone tells the renderer to leave the background alone. A brush that is not clear
            // but has the colour clNone resolves to black, so the two cases stay distinct.
            const TColor background = brush_->Style() == bsClear ? clNone : ColorToRGB(brush_->Color());
            // The renderer's rectangle may reach past the surface, while Changed is promised a
            // clipped one.
            const raster::Rect touched =
                text_renderer->DrawText(*surface, x, y, text, *font_, background).intersected(surface->rect());
            if (!touched.empty()) Changed(touched);
        }
    }
    // The pen ends after the text, held at the integer range's edge.
    const long long end = static_cast<long long>(x) + TextWidth(text);
    MoveTo(detail::Saturated(end), y);
}

int TCanvas::TextWidth(const std::string& text) {
    return text_renderer ? text_renderer->TextExtent(text, *font_).X : 0;
}

int TCanvas::TextHeight(const std::string& text) {
    return text_renderer ? text_renderer->TextExtent(text, *font_).Y : 0;
}

// The canvas keeps a reference to surface_, which is declared before canvas_ and therefore is
// built first and destroyed last.
TBitmap::TBitmap() : canvas_(std::make_unique<TBitmapCanvas>(surface_)) {}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int width, int height) {
    // Refused before anything is allocated, as in a file: a size past the
    // limits would take more memory than a picture may.
    const long long w = std::max(width, 0), h = std::max(height, 0);
    // Both limits are inclusive: 65536 x 4096 is exactly 1 << 28 pixels and passes, while 65536 x
    // 4097 is refused.
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
        throw EInvalidGraphic("Cannot make a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                              " pixels, more than a picture may have (" + std::to_string(kMaxPictureSide) +
                              " a side, " + std::to_string(kMaxPicturePixels) + " in all)");
    // The surface object itself stays in place, so the canvas's reference to it remains good.
    surface_.resize(width, height);
}

// Checked against the current height, so at height 0 only the side limit can refuse a width; the
// pixel total is then tested once SetHeight is called.
void TBitmap::SetWidth(int value) {
    Resize(value, surface_.height());
}

void TBitmap::SetHeight(int value) {
    Resize(surface_.width(), value);
}

}  // namespace vcl

#pragma once
// The platform's Graphics unit: colours, pens, brushes, fonts, canvases
// and bitmaps, drawing through the raster core with the GDI's rules.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/SurfaceGate.h"
#include "vcl/raster/Painter.h"
#include "vcl/raster/Surface.h"

namespace raster {
struct ShapeStyle;
class PixelSet;
}

namespace vcl {

// $00BBGGRR for plain colours; the top bit set names a system colour
// (its low byte is the COLOR_ index).
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = 0x80000000;
inline constexpr TColor clBackground = 0x80000001;
inline constexpr TColor clActiveCaption = 0x80000002;
inline constexpr TColor clInactiveCaption = 0x80000003;
inline constexpr TColor clMenu = 0x80000004;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowFrame = 0x80000006;
inline constexpr TColor clMenuText = 0x80000007;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clCaptionText = 0x80000009;
inline constexpr TColor clActiveBorder = 0x8000000A;
inline constexpr TColor clInactiveBorder = 0x8000000B;
inline constexpr TColor clAppWorkSpace = 0x8000000C;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clGrayText = 0x80000011;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clInactiveCaptionText = 0x80000013;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor cl3DDkShadow = 0x80000015;
inline constexpr TColor cl3DLight = 0x80000016;
inline constexpr TColor clInfoText = 0x80000017;
inline constexpr TColor clInfoBk = 0x80000018;

// Plain RGB for any colour: system colours resolve to the classic Windows
// scheme's values; clNone and clDefault give clBlack and clWindow's RGB.
// Plain colours, which every drawing call passes, are answered inline.
TColor SpecialColorToRGB(TColor color);
inline TColor ColorToRGB(TColor color) {
    return (color & 0xFF000000u) == 0 ? color : SpecialColorToRGB(color);
}

// The colour's identifier ("clRed") when it has one, else false.
bool ColorToIdent(TColor color, std::string& ident);
// Accepts identifiers without regard to case.
bool IdentToColor(const std::string& ident, TColor& color);

// Base of pens, brushes and fonts: OnChange runs after an attribute took a
// new value, never when it was given the value it already had.
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed() { OnChange(this); }
};

enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};
// The raster core's operation for a pen mode; every drawing call asks.
inline raster::DrawOp DrawOpOf(TPenMode mode) {
    using enum raster::DrawOp;
    static constexpr raster::DrawOp kOps[] = {Black,       White,       Nop,         Not,      CopyPen,   NotCopyPen,
                                       MergePenNot, MaskPenNot,  MergeNotPen, MaskNotPen, MergePen, NotMergePen,
                                       MaskPen,     NotMaskPen,  XorPen,      NotXorPen};
    const auto i = static_cast<unsigned>(mode);
    return i < std::size(kOps) ? kOps[i] : CopyPen;
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
public:
    // The setters run for every line and cursor a canvas draws, so they
    // are inline: most calls give the value the pen already has.
    TColor Color() const { return color_; }
    void SetColor(TColor value) {
        if (color_ == value) return;
        color_ = value;
        Changed();
    }
    int Width() const { return width_; }
    // A negative width changes nothing.
    void SetWidth(int value) {
        if (value < 0 || width_ == value) return;
        width_ = value;
        Changed();
    }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value) {
        if (mode_ == value) return;
        mode_ = value;
        Changed();
    }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value);
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenMode mode_ = pmCopy;
    TPenStyle style_ = psSolid;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);
    void Assign(TPersistent* source) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// Height < 0 is the character height in pixels, Height > 0 the cell height;
// Size is in points at PixelsPerInch (96): Size = -Height * 72 / 96.
class TFont : public TGraphicsObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    int Height() const { return height_; }
    void SetHeight(int value);
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value);
    int PixelsPerInch() const { return pixels_per_inch_; }
    void Assign(TPersistent* source) override;

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    int pixels_per_inch_ = 96;
};

// How Graphics reaches the window system's text rendering without naming
// it: the window layer installs one renderer at start-up.
class TTextRenderer {
public:
    virtual ~TTextRenderer() = default;
    // Draws `text` (UTF-8) with its top-left cell corner at (x, y), the
    // background filled with `background` unless that is clNone; returns
    // the touched rectangle.
    virtual raster::Rect DrawText(raster::Surface& surface, int x, int y, const std::string& text,
                                  const TFont& font, TColor background) = 0;
    virtual TPoint TextExtent(const std::string& text, const TFont& font) = 0;
};
void SetTextRenderer(TTextRenderer* renderer);
TTextRenderer* GetTextRenderer();

// A picture file whose contents are no picture this platform reads, a
// picture that cannot be stored in the format asked for, or a size larger
// than a bitmap may have.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

namespace picture_file {
class TSource;
}

// How Graphics reaches the window system's image coding without naming it:
// the window layer installs one codec at start-up (Application->Initialize).
class TImageCodec {
public:
    virtual ~TImageCodec() = default;
    // The picture as the bytes of a PNG file; empty when encoding failed.
    virtual std::vector<std::uint8_t> EncodePng(const raster::Surface& picture) = 0;
    // Makes `picture` from the PNG `png` holds, whose header the caller has
    // read and checked against a picture's limits: `width` x `height`.
    // Reads `png` piece by piece as decoding goes, and holds no more than
    // the picture and what the file's own pixel format needs. False when
    // the data is damaged or ends early; the source's own EReadError when
    // reading it fails.
    virtual bool DecodePng(picture_file::TSource& png, int width, int height, raster::Surface& picture) = 0;
};
void SetImageCodec(TImageCodec* codec);
TImageCodec* GetImageCodec();

class TBitmap;
class TWinControl;

// Write access to a surface, for as long as the object lives. A window's
// surface may be read by another thread (the presenting thread, see
// SurfaceGate.h): its access holds a write stretch of the surface gate
// open from its making to its end, so the reader sees all that was
// written under it or none of it. A surface no other thread reads (a
// bitmap's) is simply handed out. Only a window hands out access to its
// own surface (TWinControl::WriteSurface); the object can be neither
// copied nor moved, so the stretch ends where its scope does.
class TSurfaceWrite {
public:
    // No surface: there is nothing to draw on.
    TSurfaceWrite() = default;
    // A surface no other thread reads.
    explicit TSurfaceWrite(raster::Surface& surface) : surface_(&surface) {}
    ~TSurfaceWrite() {
        if (stretch_) surface_gate::EndWrite();
    }
    TSurfaceWrite(const TSurfaceWrite&) = delete;
    TSurfaceWrite& operator=(const TSurfaceWrite&) = delete;

    explicit operator bool() const { return surface_ != nullptr; }
    raster::Surface& operator*() const { return *surface_; }
    raster::Surface* operator->() const { return surface_; }

private:
    friend class TWinControl;
    struct Shared {};
    TSurfaceWrite(raster::Surface& surface, Shared) : surface_(&surface), stretch_(surface_gate::BeginWrite()) {}

    raster::Surface* surface_ = nullptr;
    bool stretch_ = false;
};

// One polyline of TCanvas::DrawPaths, in a pen of its own.
struct TCanvasPath {
    std::span<const TPoint> points;
    TColor color = clBlack;
    // As a pen's: 0 and 1 draw thin lines, wider ones round-capped strokes.
    int width = 1;
    TPenMode mode = pmCopy;
    // The same shape comes back in the paths after it (every cursor of a
    // paint): its pixels are worked out once for the call and written
    // straight in, with the same result as drawing it.
    bool recurring = false;
    // The pixels of this shape in this width, as PathPixels gave them to a
    // caller that keeps them: written at the first point without looking
    // them up. Only the first point is then read.
    const raster::PixelSet* pixels = nullptr;
};

// The pixels `points` change in a pen `width` wide, for a caller that keeps
// them for a shape that comes back (as a turtle keeps its cursor's); empty
// for a path too long, too far-reaching or too wide.
std::shared_ptr<const raster::PixelSet> PathPixels(std::span<const TPoint> points, int width);

// Draws on a surface that a subclass provides. Pen, brush and font belong
// to the canvas; assigning to them copies attributes.
//
// Every drawing method holds the surface for as long as it writes, and
// reports what it changed while it still holds it:
//     void TCanvas::FillRect(const TRect& rect) {
//         const TSurfaceWrite surface = RequireSurface();
//         if (!surface) return;
//         raster::Painter painter(*surface);
//         const raster::Rect touched = painter.fill_rect(...);
//         if (!touched.empty()) Changed(touched);
//     }
// A method made of several drawing steps (a cursor taken off, a segment
// drawn, the cursor put back) takes the surface once around all of them,
// calling other drawing methods inside if it likes: the holds nest, and
// the presenting thread shows the window as it was before the steps or
// after them, never in between.
class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* value) { pen_->Assign(value); }
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* value) { brush_->Assign(value); }
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* value) { font_->Assign(value); }

    TPoint PenPos() const { return pen_pos_; }
    void SetPenPos(TPoint value) { pen_pos_ = value; }

    void MoveTo(int x, int y) { pen_pos_ = {x, y}; }
    // From the pen position up to, but not including, (x, y) for pens 0 or
    // 1 wide; wider pens end in a round cap. (x, y) becomes the pen position.
    void LineTo(int x, int y);
    void Polyline(std::span<const TPoint> points);
    // Each path in turn, as Polyline draws it with a pen of the path's
    // colour, width and mode, on the surface obtained once, reporting one
    // change for all of them. The canvas's pen stays as it is; its style
    // still applies (psClear draws nothing).
    void DrawPaths(std::span<const TCanvasPath> paths);
    void FillRect(const TRect& rect);
    // The box from (x1, y1) to (x2, y2), given either way round, its right
    // column and bottom row left out: outlined with the pen and filled with
    // the brush, both through the pen's mode.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // A one-pixel border just inside `rect` in the brush; the pen's mode does
    // not apply, and an inverted or empty rectangle draws nothing.
    void FrameRect(const TRect& rect);
    // The closed polygon through `points` (the last joined back to the
    // first), filled with the brush by PolyFillMode and outlined with the pen.
    void Polygon(std::span<const TPoint> points);
    // How Polygon fills where its outline crosses itself: ALTERNATE (the
    // default) or WINDING, as the GDI's SetPolyFillMode. Setting answers
    // the mode before, or 0 for any other value, which changes nothing.
    int PolyFillMode() const { return poly_fill_mode_; }
    int SetPolyFillMode(int mode);
    // Copies the whole bitmap with its top-left corner at (x, y).
    void Draw(int x, int y, TBitmap* graphic);
    // The ellipse inscribed in the box from (x1, y1) to (x2, y2), given
    // either way round, its right column and bottom row left out: outlined
    // with the pen and filled with the brush, both through the pen's mode.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // The box with its corners rounded as quarters of an x3 x y3 ellipse.
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    // The outline of the box's ellipse anticlockwise from the ray from its
    // centre through (x3, y3) to the ray through (x4, y4), with the pen.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The same stretch closed by a straight line, and filled.
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The same stretch closed by the two radii to the centre, and filled.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // $FFFFFFFF outside the surface.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

protected:
    // The surface to draw on, obtained when first needed (the platform's
    // device context) and held while the result lives; empty when there is
    // none.
    virtual TSurfaceWrite RequireSurface() = 0;
    // Drawing changed `touched` (clipped to the surface, not empty), while
    // the surface is still held.
    virtual void Changed(const raster::Rect&) {}

private:
    // A shape drawn by `draw` with the pen and brush as they stand; `args`
    // is handed on.
    using ShapeDraw = raster::Rect (*)(raster::Surface&, raster::DrawOp, const raster::ShapeStyle&, const void* args);
    void DrawShape(ShapeDraw draw, const void* args);

    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TFont> font_;
    TPoint pen_pos_;
    int poly_fill_mode_ = 1;  // ALTERNATE
};

class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    // Sizes below 0 count as 0; beyond kMaxPictureSide a side or
    // kMaxPicturePixels in all they raise EInvalidGraphic, the bitmap
    // staying as it was.
    int Width() const { return surface_.width(); }
    void SetWidth(int value);
    int Height() const { return surface_.height(); }
    void SetHeight(int value);
    TCanvas* Canvas() const { return canvas_.get(); }

    // A Windows bitmap, 24 bits a pixel, bottom-up; PNG when the name ends
    // in ".png" (in any case). The file is written beside its place and
    // then renamed into it, so a failed save leaves any old file whole.
    // Failures raise EFCreateError or EWriteError naming the file.
    void SaveToFile(const std::string& fileName);
    // Reads Windows bitmaps of 24 and 32 bits a pixel, bottom-up or
    // top-down, and PNG when the name ends in ".png". A missing or
    // unreadable file raises EFOpenError, one that ends early EReadError,
    // one of another kind, or larger than kMaxPictureSide a side or
    // kMaxPicturePixels in all, EInvalidGraphic; the bitmap then stays as
    // it was.
    void LoadFromFile(const std::string& fileName);
    static constexpr int kMaxPictureSide = 1 << 16;
    static constexpr long long kMaxPicturePixels = 1LL << 28;

    raster::Surface& Surface() { return surface_; }
    const raster::Surface& Surface() const { return surface_; }

private:
    void Resize(int width, int height);

    raster::Surface surface_;
    std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl

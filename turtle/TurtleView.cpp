// The turtle view: construction, clearing, painting, scrolling around the
// centred view and mouse coordinates in world terms.
#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "turtle/Turtle.h"
#include "turtle/TurtleDrawCache.h"
#include "turtle/TurtleModule.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"

using namespace turtle_module;

namespace turtle_module {

int OriginX = 0;
int OriginY = 0;
int CurX = 0;
int CurY = 0;
int OffX = 0;
int OffY = 0;
vcl::TRect CanvasRect;
std::array<bool, 256> Active{};
std::array<TPrevPoint, 256> Prev{};
bool FirstPaint = true;

}  // namespace turtle_module

namespace {

// Room for up to N values of a type that needs no destruction, each made
// only when it is about to be used: a paint's cursor paths, of which most
// paints use a few, would otherwise all be made first, 20 KB of stores
// ahead of the work.
template <class T, std::size_t N>
class Slots {
public:
    static_assert(std::is_trivially_destructible_v<T>);
    T& make(std::size_t i) { return *::new (static_cast<void*>(storage_ + i * sizeof(T))) T; }
    std::span<const T> first(std::size_t n) const {
        return {std::launder(reinterpret_cast<const T*>(storage_)), n};
    }

private:
    alignas(T) unsigned char storage_[N * sizeof(T)];
};

// Fills `rect` of `canvas` with `color`, leaving the canvas's brush as it was.
void FillSolid(vcl::TCanvas& canvas, vcl::TColor color, const vcl::TRect& rect) {
    vcl::TBrush* brush = canvas.Brush();
    vcl::TBrush kept;
    kept.Assign(brush);
    brush->SetColor(color);
    brush->SetStyle(vcl::bsSolid);
    canvas.FillRect(rect);
    brush->Assign(&kept);
}

}  // namespace

TTurtle::TTurtle(vcl::TComponent* owner)
    : vcl::TScrollingWinControl(owner), FCache(std::make_unique<TDrawCache>()) {
    // Here rather than in a static initializer of its own file, which a
    // static library would leave out of programs that never name it.
    RegisterTurtleClasses();
    // As large as the largest screen, so that a window on any of them
    // shows picture all over (the primary screen where none is known).
    FCanvasWidth = vcl::GetSystemMetrics(vcl::SM_CXSCREEN);
    FCanvasHeight = vcl::GetSystemMetrics(vcl::SM_CYSCREEN);
    const int screens = vcl::Screen->MonitorCount();
    for (int i = 0; i < screens; ++i) {
        FCanvasWidth = std::max(FCanvasWidth, vcl::Screen->Monitors(i)->Width());
        FCanvasHeight = std::max(FCanvasHeight, vcl::Screen->Monitors(i)->Height());
    }
    CanvasRect = vcl::Rect(0, 0, FCanvasWidth, FCanvasHeight);
    FTurtleHeight = 12;
    SetWidth(150);
    SetHeight(150);
    FWindowCanvas = std::make_unique<vcl::TControlCanvas>();
    FWindowCanvas->SetControl(this);
    FBitmap = std::make_unique<vcl::TBitmap>();
    FBitmap->SetWidth(FCanvasWidth);
    FBitmap->SetHeight(FCanvasHeight);
    OriginX = FCanvasWidth / 2;
    OriginY = FCanvasHeight / 2;
    FFont = FBitmap->Canvas()->Font();
    FBrush = std::make_unique<vcl::TBrush>();
    FPen = std::make_unique<vcl::TPen>();
    FBrush->OnChange = vcl::TNotifyEvent(this, &TTurtle::BrushChanged);
    FPen->OnChange = vcl::TNotifyEvent(this, &TTurtle::PenChanged);
    FFont->OnChange = vcl::TNotifyEvent(this, &TTurtle::FontChanged);
    FBGColor = 0xFFFFFF;
    FColor = 0xFFFFFF;
    FPenIsDown = true;
    FCursorVisible = true;
    Active[0] = true;
}

TTurtle::~TTurtle() {
    FPen.reset();
    FBrush.reset();
    FFont = nullptr;
    FBitmap.reset();
    FWindowCanvas.reset();
}

void TTurtle::Clear() {
    HomeAll();
    vcl::TCanvas* canvas = FBitmap->Canvas();
    vcl::TBrush* brush = canvas->Brush();
    brush->SetColor(FBGColor);
    // Filling with a clear brush would leave the picture as it is; like the
    // platform's own colour setter, a colour makes the brush solid.
    if (brush->Style() == vcl::bsClear) brush->SetStyle(vcl::bsSolid);
    canvas->FillRect(CanvasRect);
    // A solid fill over the whole bitmap leaves it one colour, so the
    // window takes that colour where the bitmap lies over it: the same
    // pixels as copying them there, for half the memory traffic.
    const bool plain = brush->Style() == vcl::bsSolid && CanvasRect.Left <= 0 && CanvasRect.Top <= 0 &&
                       FBitmap->Width() <= CanvasRect.Right && FBitmap->Height() <= CanvasRect.Bottom;
    brush->Assign(FBrush.get());
    if (plain)
        FillSolid(*FWindowCanvas, FBGColor,
                  vcl::Rect(Sub(0, OffX), Sub(0, OffY), Sub(FBitmap->Width(), OffX), Sub(FBitmap->Height(), OffY)));
    else
        FWindowCanvas->Draw(-OffX, -OffY, FBitmap.get());
    DrawCursor();
}

void TTurtle::HomeAll() {
    const int num = FNum;
    const bool penIsDown = FPenIsDown;
    if (FPenIsDown) PenUp();
    for (int i = 0; i < kTurtleCount; ++i) {
        if (!Active[static_cast<std::size_t>(i)]) continue;
        FNum = i;
        SetPos(0, 0);
        TurnLeft(FTurtles[static_cast<std::size_t>(i)].heading);
    }
    FNum = num;
    FPenIsDown = penIsDown;
    CenterView();
}

void TTurtle::CenterView() {
    // While a definition is read, the positions it stores (or leaves at
    // their defaults) are the view it asks for, which a stored BGColor's
    // clearing would otherwise move; the first size message centres it.
    if (ComponentState().Contains(vcl::csLoading)) return;
    HorzScrollBar()->SetPosition(ClientWidth() / 2);
    VertScrollBar()->SetPosition(ClientHeight() / 2);
}

void TTurtle::WMSize(vcl::TWMSize& message) {
    vcl::TScrollingWinControl::WMSize(message);
    HorzScrollBar()->SetRange(2 * ClientWidth());
    VertScrollBar()->SetRange(2 * ClientHeight());
    CenterView();
}

void TTurtle::WMPaint(vcl::TWMPaint& message) {
    // Positions reach the 32-bit limits: worked out saturated.
    OffX = Sub(OriginX, Sub(ClientWidth(), HorzScrollBar()->Position()));
    OffY = Sub(OriginY, Sub(ClientHeight(), VertScrollBar()->Position()));
    // The base paint fills the client area in the control's colour, which
    // only shows where the bitmap does not reach.
    const long long right = static_cast<long long>(OffX) + ClientWidth();
    const long long bottom = static_cast<long long>(OffY) + ClientHeight();
    if (OffX < 0 || OffY < 0 || right > FBitmap->Width() || bottom > FBitmap->Height())
        vcl::TScrollingWinControl::WMPaint(message);
    if (ComponentState() == vcl::TComponentState{vcl::csDesigning} || FirstPaint) {
        Clear();
        FirstPaint = false;
    }
    FWindowCanvas->Draw(-OffX, -OffY, FBitmap.get());
    // Every cursor in one drawing call.
    const int num = FNum;
    Slots<std::array<vcl::TPoint, 4>, kTurtleCount> corners;
    Slots<vcl::TCanvasPath, kTurtleCount> paths;
    std::size_t n = 0;
    int last = -1;
    for (int i = 0; i < kTurtleCount; ++i) {
        FNum = i;
        if (!CursorPath(paths.make(n), corners.make(n))) continue;
        ++n;
        last = i;
    }
    FWindowCanvas->DrawPaths(paths.first(n));
    if (last >= 0) {
        FNum = last;
        LeaveWindowPen(true);
    }
    FNum = num;
}

void TTurtle::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    // A click gives the picture the focus, so its key events work.
    if (CanFocus() && !Focused()) SetFocus();
    vcl::TScrollingWinControl::MouseDown(button, shift, Sub(x, Sub(ClientWidth(), HorzScrollBar()->Position())),
                                         Sub(Sub(ClientHeight(), VertScrollBar()->Position()), y));
}

void TTurtle::MouseMove(vcl::TShiftState shift, int x, int y) {
    vcl::TScrollingWinControl::MouseMove(shift, Sub(x, Sub(ClientWidth(), HorzScrollBar()->Position())),
                                         Sub(Sub(ClientHeight(), VertScrollBar()->Position()), y));
}

void TTurtle::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    vcl::TScrollingWinControl::MouseUp(button, shift, Sub(x, Sub(ClientWidth(), HorzScrollBar()->Position())),
                                       Sub(Sub(ClientHeight(), VertScrollBar()->Position()), y));
}

vcl::TCanvas* TTurtle::GetCanvas() {
    Invalidate();
    return FBitmap->Canvas();
}

void TTurtle::SetBGColor(vcl::TColor value) {
    FBGColor = value;
    Clear();
}

void TTurtle::SetFont(vcl::TFont* value) {
    FFont->Assign(value);
}

void TTurtle::SetPen(vcl::TPen* value) {
    if (value != FPen.get()) FPen->Assign(value);
}

void TTurtle::SetBrush(vcl::TBrush* value) {
    if (value != FBrush.get()) FBrush->Assign(value);
}

void TTurtle::BrushChanged(vcl::TObject*) {
    FWindowCanvas->Brush()->Assign(FBrush.get());
    FBitmap->Canvas()->Brush()->Assign(FBrush.get());
}

void TTurtle::FontChanged(vcl::TObject*) {
    FWindowCanvas->Font()->Assign(FFont);
}

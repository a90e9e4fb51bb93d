/*
 * Paints panels, runs timers and registers both, along with the radio group, for form definitions.
 * A panel paints in layers, background, outer bevel, inner bevel and caption, with one rectangle
 * shrinking from frame to frame. A timer brings each change of its interval or enabled state to
 * one place that starts or stops a native timer, whose ticks come back as OnTimer. A flag shared
 * with the running tick lets a handler free its own timer.
 */
#include "vcl/ExtCtrls.h"

#include <algorithm>
#include <climits>

#include "vcl/WidgetSet.h"

#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

// A one-pixel frame: `top_left` on the top and left edges, `bottom_right`
// on the bottom and right ones, as the platform's 3D frames.
void Frame3D(TCanvas& canvas, TRect& r, TColor top_left, TColor bottom_right) {
    // An empty rectangle is neither drawn nor shrunk.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    canvas.Brush()->SetColor(top_left);
    // The first colour stops a pixel short, leaving the top right and bottom left corners to the
    // second. In a 10x10 frame the top row covers x 0 to 8, and the right column at x 9 runs the
    // full height.
    canvas.FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
    canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
    canvas.Brush()->SetColor(bottom_right);
    canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
    canvas.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
    // Moves the caller's rectangle inside the frame, so the next bevel nests within this one.
    r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

// bvSpace gives up a pixel on each side without drawing; bvNone leaves the rectangle as it is.
void Bevel(TCanvas& canvas, TRect& r, TPanelBevel bevel) {
    if (bevel == bvRaised)
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow);
    else if (bevel == bvLowered)
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
    else if (bevel == bvSpace)
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TPanelBevel value) {
    if (value == bevel_outer_) return;
    bevel_outer_ = value;
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel value) {
    if (value == bevel_inner_) return;
    bevel_inner_ = value;
    Invalidate();
}

void TPanel::WMPaint(TWMPaint& message) {
    // Fills the background, so it must come before the frames and the caption.
    TWinControl::WMPaint(message);
    // The frames and the caption drawn in one hold of the surface.
    const TSurfaceWrite surface = WriteSurface();
    if (!surface) return;
    const int width = surface->width(), height = surface->height();
    TControlCanvas canvas;
    canvas.SetControl(this);
    TRect r{0, 0, width, height};
    Bevel(canvas, r, bevel_outer_);
    Bevel(canvas, r, bevel_inner_);
    // Without a text renderer the caption cannot be measured or drawn, so the frames are all that
    // shows.
    if (Caption().empty() || !GetTextRenderer()) return;
    canvas.SetFont(Font());
    // A clear brush lets the panel's background show between the letters.
    canvas.Brush()->SetStyle(bsClear);
    // Centred both ways: a caption 60 wide on a panel 185 wide starts at (185 - 60) / 2 = 62. One
    // wider than the panel starts at a negative x and loses both ends.
    canvas.TextOut((width - canvas.TextWidth(Caption())) / 2, (height - canvas.TextHeight(Caption())) / 2, Caption());
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    UpdateTimer();
}

// A Tick still on the stack holds a copy of this flag and learns from it that the members are
// gone.
TTimer::~TTimer() {
    *alive_ = false;
}

void TTimer::SetInterval(unsigned value) {
    if (value == interval_) return;
    interval_ = value;
    UpdateTimer();
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // In a form designer the timer does not run, whatever its properties say.
    if (ComponentState().Contains(csDesigning)) return;
    // An interval of 0 stops the timer just as Enabled false does; the native timer is kept for
    // the next start.
    if (!enabled_ || interval_ == 0) {
        if (handle_) handle_->Stop();
        return;
    }
    if (!handle_) {
        // The window system starts before its first timer.
        WidgetSet();
        handle_ = CreateNativeTimer([this] { Tick(); });
    }
    // Also reached while the timer runs, to pass on a new interval. The cap keeps the cast in
    // range: 3000000000 becomes 2147483647.
    handle_->Start(static_cast<int>(std::min<unsigned>(interval_, INT_MAX)));
}

void TTimer::Tick() {
    // A tick that arrives while the handler is still busy, say in a modal dialog, is dropped.
    if (in_handler_) return;
    in_handler_ = true;
    // A local copy, because the member alive_ goes away with the timer while the flag must still
    // be readable.
    const std::shared_ptr<bool> alive = alive_;
    // Dispatch keeps a handler's exception from leaving, so the line that clears in_handler_ is
    // still reached.
    TWidgetEvents::Dispatch([this] { Timer(); });
    // The handler may have freed the timer.
    if (*alive) in_handler_ = false;
}

void TTimer::Timer() {
    OnTimer(this);
}

namespace detail {

bool RegisterExtCtrls() {
    using namespace streaming;
    static constexpr std::string_view kBevelIdents[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    auto panel = RegisterClass<TPanel>("TPanel", "TWinControl");
    // The defaults describe a fresh panel: a raised outer bevel and no inner one.
    panel.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, kBevelIdents, bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, kBevelIdents, bvRaised)
        .String("Caption", &TPanel::Caption, &TPanel::SetCaption, "")
        .Integer("TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder);
    MouseEvents(panel).Event("OnResize", &TPanel::OnResize);
    auto timer = RegisterClass<TTimer>("TTimer", "TComponent");
    timer.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", &TTimer::OnTimer);
    DesignPosition(timer);
    return true;
}

}  // namespace detail

}  // namespace vcl

namespace vcl::detail {

bool RegisterExtCtrlsGroups() {
    using namespace streaming;
    auto group = RegisterClass<TRadioGroup>("TRadioGroup", "TWinControl");
    // ItemIndex defaults to -1, the framework's value for no item chosen. Items has a getter and
    // no setter, so it is published as the object the group already holds.
    group.String("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption, "")
        .Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1)
        .Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1)
        .Object("Items", &TRadioGroup::Items)
        .Integer("TabOrder", &TRadioGroup::TabOrder, &TRadioGroup::SetTabOrder);
    MouseEvents(group);
    return true;
}

}  // namespace vcl::detail

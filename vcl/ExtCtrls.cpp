#include "vcl/ExtCtrls.h"

#include "vcl/raster/Painter.h"
#include "vcl/streaming/Publish.h"

namespace vcl {

namespace {

// A one-pixel frame: `top_left` on the top and left edges, `bottom_right`
// on the bottom and right ones, as the platform's 3D frames.
void Frame3D(raster::Surface& surface, raster::Rect& r, TColor top_left, TColor bottom_right) {
    if (r.empty()) return;
    raster::Painter painter(surface);
    const raster::Color tl = ColorToRGB(top_left);
    const raster::Color br = ColorToRGB(bottom_right);
    painter.fill_rect({r.left, r.top, r.right - 1, r.top + 1}, tl);
    painter.fill_rect({r.left, r.top, r.left + 1, r.bottom - 1}, tl);
    painter.fill_rect({r.right - 1, r.top, r.right, r.bottom}, br);
    painter.fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, br);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

void Bevel(raster::Surface& surface, raster::Rect& r, TPanelBevel bevel) {
    if (bevel == bvRaised)
        Frame3D(surface, r, clBtnHighlight, clBtnShadow);
    else if (bevel == bvLowered)
        Frame3D(surface, r, clBtnShadow, clBtnHighlight);
    else if (bevel == bvSpace)
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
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
    TWinControl::WMPaint(message);
    const TSurfaceWrite access = WriteSurface();
    raster::Surface& surface = *access;
    raster::Rect r = surface.rect();
    Bevel(surface, r, bevel_outer_);
    Bevel(surface, r, bevel_inner_);
    TTextRenderer* text = GetTextRenderer();
    if (Caption().empty() || !text) return;
    const TPoint extent = text->TextExtent(Caption(), *Font());
    text->DrawText(surface, (surface.width() - extent.X) / 2, (surface.height() - extent.Y) / 2, Caption(), *Font(),
                   clNone);
}

namespace detail {

bool RegisterExtCtrls() {
    using namespace streaming;
    static constexpr std::string_view kBevelIdents[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    auto panel = RegisterClass<TPanel>("TPanel", "TWinControl");
    panel.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, kBevelIdents, bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, kBevelIdents, bvRaised)
        .String("Caption", &TPanel::Caption, &TPanel::SetCaption, "")
        .Integer("TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder);
    MouseEvents(panel).Event("OnResize", &TPanel::OnResize);
    return true;
}

}  // namespace detail

}  // namespace vcl

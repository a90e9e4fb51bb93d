// A windowed control's size and layout (the alignment of its children),
// its painting and its surface, and the canvas that draws on that surface.
#include "vcl/Controls.h"

#include <algorithm>
#include <vector>

#include "vcl/FlagGuard.h"
#include "vcl/WidgetSet.h"

namespace vcl {

// An unchanged rectangle returns at once, so setting the same bounds again costs no realign.
// CheckSize runs before any field is written, and the fields are written before the window and the
// children are told, so both see the new values.
void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    CheckSize(width, height);
    // Compared before the fields are overwritten, as afterwards it would be false every time. A
    // plain move skips SizeChanged but still asks the parent to realign.
    const bool sized = width != Width() || height != Height();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) handle_->SetBounds(NativeBounds());
    if (sized) SizeChanged();
    RequestParentRealign();
}

void TWinControl::SizeChanged() {
    ClientSizeChanged();
}

bool TWinControl::ClientSizeFollowed() const {
    return followed_client_width_ == ClientWidth() && followed_client_height_ == ClientHeight();
}

void TWinControl::ClientSizeChanged() {
    // A change made while the control answers the last one (a size handler
    // that sets a scroll range, which brings a bar, which narrows the
    // client area) is answered when that answer returns, in a round of its
    // own, not inside it: otherwise sizes that flip back and forth recurse
    // without end.
    if (following_size_) return;
    detail::FlagGuard guard(following_size_);
    // Answers that have not settled after a few rounds flip between two
    // layouts; holding the layout settles them within two rounds more.
    constexpr int kRoundsBeforeHolding = 3;
    constexpr int kMostRounds = 8;
    for (int round = 0; round < kMostRounds; ++round) {
        // Noted before answering, so that ClientSizeFollowed compares the size just answered with
        // the one the answer left behind.
        followed_client_width_ = ClientWidth();
        followed_client_height_ = ClientHeight();
        FitSurface();
        if (handle_)
            SendSize();
        else
            AlignControls();
        if (ClientSizeFollowed()) break;
        // Rounds 0 and 1 end without a hold; from round 2 on (2 + 1 >= 3) a round that is still
        // unsettled asks for one. Round 7 is the last, settled or not.
        if (round + 1 >= kRoundsBeforeHolding) HoldClientLayout();
    }
    Invalidate();
}

void TWinControl::SendSize() {
    TWMSize message;
    message.Width = ClientWidth();
    message.Height = ClientHeight();
    WMSize(message);
    // Comes after WMSize, so a resize handler finds the children already aligned.
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::FitSurface() {
    if (!handle_) return;
    const int w = std::max(0, ClientWidth());
    const int h = std::max(0, ClientHeight());
    if (w == surface_.width() && h == surface_.height()) return;
    const TSurfaceWrite surface = WriteSurface();
    surface->resize(w, h, ColorToRGB(Color()));
}

void TWinControl::AlignControls() {
    // Placing a child ends in its RequestParentRealign; a call that leads back here during the
    // pass is dropped, not queued.
    if (aligning_) return;
    if (ComponentState().Contains(csLoading)) {
        align_pending_ = true;
        return;
    }
    detail::FlagGuard guard(aligning_);
    // What is still free; each docked child cuts its strip off. From 0,0,200,100, an alTop child
    // 20 high takes 200x20, then an alLeft child 50 wide takes 50x80 at (0,20), and alClient gets
    // 150x80 at (50,20).
    TRect rest = ClientRect();
    // Collects into a list of its own, so a SetBounds that reorders controls_ does not upset the
    // loop. The stable sort keeps children at equal positions in their controls_ order.
    const auto take = [this](TAlign align, auto before) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == align && c->visible_) list.push_back(c);
        std::stable_sort(list.begin(), list.end(), before);
        return list;
    };
    for (TControl* c : take(alTop, [](TControl* a, TControl* b) { return a->top_ < b->top_; })) {
        // Cut to the room left: a child 30 high with 10 remaining becomes 10, and the next one 0.
        const int h = std::clamp(c->height_, 0, std::max(0, rest.Height()));
        c->SetBounds(rest.Left, rest.Top, std::max(0, rest.Width()), h);
        rest.Top += h;
    }
    // Sorted downwards, so the lowest child gets the bottom edge and the others stack above it;
    // alRight does the same from the right edge.
    for (TControl* c : take(alBottom, [](TControl* a, TControl* b) { return a->top_ > b->top_; })) {
        const int h = std::clamp(c->height_, 0, std::max(0, rest.Height()));
        c->SetBounds(rest.Left, rest.Bottom - h, std::max(0, rest.Width()), h);
        rest.Bottom -= h;
    }
    for (TControl* c : take(alLeft, [](TControl* a, TControl* b) { return a->left_ < b->left_; })) {
        const int w = std::clamp(c->width_, 0, std::max(0, rest.Width()));
        c->SetBounds(rest.Left, rest.Top, w, std::max(0, rest.Height()));
        rest.Left += w;
    }
    for (TControl* c : take(alRight, [](TControl* a, TControl* b) { return a->left_ > b->left_; })) {
        const int w = std::clamp(c->width_, 0, std::max(0, rest.Width()));
        c->SetBounds(rest.Right - w, rest.Top, w, std::max(0, rest.Height()));
        rest.Right -= w;
    }
    // The comparison orders nothing and rest is not reduced, so several alClient children share
    // one rectangle.
    for (TControl* c : take(alClient, [](TControl*, TControl*) { return false; }))
        c->SetBounds(rest.Left, rest.Top, std::max(0, rest.Width()), std::max(0, rest.Height()));
}

void TWinControl::WMPaint(TWMPaint&) {
    WriteSurface()->fill(ColorToRGB(Color()));
}

void TWinControl::WMSize(TWMSize&) {
    AlignControls();
}

void TWinControl::WindowSurfaceChanged(const raster::Rect& touched) {
    if (handle_) handle_->SurfaceChanged(touched);
}

void TWinControl::Invalidate() {
    if (handle_) handle_->Invalidate();
}

void TWinControl::Update() {
    if (!handle_) return;
    handle_->Update();
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->Update();
}

void TWinControl::InvalidateTree() {
    Invalidate();
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->InvalidateTree();
}

void TWinControl::Changed() {
    // Font, enabled and visible state are sent together, whichever of them changed.
    if (!handle_) return;
    handle_->SetFont(*Font());
    handle_->SetEnabled(Enabled());
    handle_->SetVisible(Visible());
    if (Visible()) InvalidateTree();
}

void TWinControl::TextChanged() {
    if (handle_) handle_->SetText(Text());
    Invalidate();
}

void TControlCanvas::SetControl(TControl* control) {
    control_ = control;
    // Null for a control without a window; RequireSurface then returns an empty TSurfaceWrite and
    // Changed reports to no window.
    window_ = dynamic_cast<TWinControl*>(control);
}

TSurfaceWrite TControlCanvas::RequireSurface() {
    if (!window_) return TSurfaceWrite();
    return window_->WriteSurface();
}

void TControlCanvas::Changed(const raster::Rect& touched) {
    TCanvas::Changed(touched);
    if (window_) window_->WindowSurfaceChanged(touched);
}

}  // namespace vcl

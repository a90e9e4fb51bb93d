#pragma once
// The platform's ExtCtrls unit: the panel, the timer and the radio group.
#include <functional>
#include <memory>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

namespace vcl {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// A container drawn by the framework: its colour, a one-pixel bevel
// outside and optionally inside, and Caption centred.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevel_outer_; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return bevel_inner_; }
    void SetBevelInner(TPanelBevel value);

    void WMPaint(TWMPaint& message) override;

private:
    TPanelBevel bevel_outer_ = bvRaised;
    TPanelBevel bevel_inner_ = bvNone;
};

// The native side of a timer (vcl/qt/QtExtCtrls.cpp): ticks from the
// event loop, every `interval` milliseconds while started.
class TTimerHandle {
public:
    virtual ~TTimerHandle() = default;
    // Starts counting the interval afresh.
    virtual void Start(int interval) = 0;
    virtual void Stop() = 0;
};

// Raises OnTimer every Interval milliseconds while Enabled, on the GUI
// thread from the event loop. A handler that runs longer than the interval
// gets one call when it is done, never a backlog, and a tick that comes
// while the handler still runs (it ran the event loop) is dropped.
// Interval 0 or Enabled False stops the timer; setting either starts the
// interval afresh.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    TNotifyEvent OnTimer;

protected:
    // Raises OnTimer.
    virtual void Timer();

private:
    void UpdateTimer();
    void Tick();

    unsigned interval_ = 1000;
    bool enabled_ = true;
    bool in_handler_ = false;
    std::unique_ptr<TTimerHandle> handle_;
    // Whether the timer is still there when its handler returns.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<TTimerHandle> CreateNativeTimer(std::function<void()> tick);

namespace detail {
// Including a unit's header registers its classes for form definitions
// (vcl/streaming/Publish.h).
bool RegisterExtCtrls();
inline const bool ext_ctrls_registered = RegisterExtCtrls();
}  // namespace detail

}  // namespace vcl

// The unit's radio group: its class here, its published properties in
// RegisterExtCtrlsGroups (ExtCtrls.cpp), its native frame in
// vcl/qt/QtChoices.cpp.

namespace vcl {

// A framed group of radio buttons, one per string of Items, in Columns
// columns filled top to bottom. ItemIndex is the checked one's index, -1
// for none; checking one, by the user or the program, raises OnClick.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* value) { items_->Assign(value); }
    int ItemIndex() const { return item_index_; }
    // Kept as read until the definition is loaded; then below -1 is -1
    // and beyond the last item the last.
    void SetItemIndex(int value);
    int Columns() const { return columns_; }
    // 1 to 16.
    void SetColumns(int value);
    // The buttons, for reading their state; they belong to the group.
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TRadioButton* Buttons(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    void Loaded() override;

protected:
    TWidgetHandle* CreateWidget(TWidgetHandle* parent) override;
    void SizeChanged() override;

private:
    void ItemsChanged();
    void UpdateButtons();
    void ArrangeButtons();
    void ButtonClick(TObject* sender);

    std::unique_ptr<TControlStrings> items_;
    std::vector<TRadioButton*> buttons_;
    int item_index_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

TWidgetHandle* CreateNativeWidget(TRadioGroup* control, TWidgetHandle* parent);

namespace detail {
bool RegisterExtCtrlsGroups();
inline const bool ext_ctrls_groups_registered = RegisterExtCtrlsGroups();
}  // namespace detail

}  // namespace vcl

// The native widgets of the controls one chooses with: check boxes, radio
// buttons and their group, scroll and track bars, memo, list and combo
// boxes. The framework holds their state and pushes it here; what the
// user does goes back through the controls' "From the widget set" calls.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/qt/QtHandles.h"
#include "vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// Strings cross this layer as UTF-8: fromStdString decodes it here, and toStdString encodes it
// again on the way back to a control.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Runs f on the control through the event dispatcher. Both are captured by reference, so the call
// has to happen before Report returns.
template <class Control, class F>
void Report(Control* control, F f) {
    TWidgetEvents::Dispatch([&] { f(control); });
}

// A box of text (a memo, a list, an editable combo box's edit): the font's
// colour on the platform's window colour, as an edit's.
void PaintBoxText(QWidget* widget, const TFont& font) {
    SetTextColours(widget, font.Color(), {QPalette::Text}, clWindow, {QPalette::Base});
}

// A caption drawn straight on the parent's pixels (check boxes, radio
// buttons, a group's title), in whichever text role the style takes, with
// the indicator's box in the platform's window colour so that its mark,
// drawn in the text colour, shows.
void PaintCaption(QWidget* widget, const TFont& font) {
    SetTextColours(widget, font.Color(), {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, clWindow,
                   {QPalette::Base});
}

// The framework decides the state: a click is reported, and the state it
// leads to is pushed back.
template <class Button>
class CheckHandle : public QtHandle, public TCheckHandle {
public:
    // Control is deduced, so on_click gets the concrete control class. The button is also the
    // context of the connection, which therefore ends with the widget.
    template <class Control, class OnClick>
    CheckHandle(Control* control, QWidget* parent, OnClick on_click) : QtHandle(control, new Button(parent)) {
        auto* button = Box();
        // Qt makes radio buttons under one parent exclusive by default. It would then uncheck
        // siblings by itself, and refuse to uncheck the checked one when SetState asks for it.
        button->setAutoExclusive(false);
        WatchInput(button);
        // clicked comes from a click, not from setChecked or setCheckState, so a state pushed by
        // SetState does not return as a click.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [control, on_click] { Report(control, on_click); });
    }

    void SetText(const std::string& text) override { Box()->setText(Q(text)); }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        PaintCaption(widget_, font);
    }

    void SetState(TCheckBoxState state, bool allow_grayed) override {
        const QSignalBlocker block(widget_);
        // A grayed state needs the third state even where the user may not choose it. With
        // allow_grayed false, the next push of checked or unchecked takes it away again.
        if constexpr (std::is_same_v<Button, QCheckBox>)
            Box()->setTristate(allow_grayed || state == cbGrayed);
        // Radio buttons have two states only: cbGrayed leaves one unchecked.
        if constexpr (std::is_same_v<Button, QCheckBox>)
            Box()->setCheckState(state == cbGrayed ? Qt::PartiallyChecked
                                                   : state == cbChecked ? Qt::Checked : Qt::Unchecked);
        else
            Box()->setChecked(state == cbChecked);
    }

private:
    Button* Box() const { return static_cast<Button*>(widget_.data()); }
};

// A range control: values pushed by the framework are no moves of the user.
template <class Slider>
class RangeHandle : public QtHandle, public TRangeHandle {
public:
    template <class Control>
    RangeHandle(Control* control, QWidget* parent) : QtHandle(control, new Slider(parent)) {
        auto* slider = Bar();
        WatchInput(slider);
        // valueChanged fires for the user's moves and for the program's alike; syncing_ tells them
        // apart.
        QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [this, control](int value) {
            if (!syncing_) Report(control, [value](Control* c) { c->UserMoved(value); });
        });
    }

    // Pushes the whole state at once. The range goes in before the position, because setValue
    // clamps to the range in force: with an old maximum of 50, a new position of 80 would end at
    // 50.
    void SetRange(const TRangeState& s) override {
        // Set before the first call on the bar, since setRange may already clamp the old value and
        // so emit valueChanged before setValue is reached.
        syncing_ = true;
        auto* bar = Bar();
        bar->setOrientation(s.Vertical ? Qt::Vertical : Qt::Horizontal);
        // With a page, the position is the page's first unit, so it stops where the page ends at
        // Max: Min 0, Max 100 and PageSize 10 give 0 to 91, the last page being 91 to 100. A page
        // longer than the range leaves only Min.
        bar->setRange(s.Min, s.PageSize > 0 ? std::max(s.Min, s.Max - s.PageSize + 1) : s.Max);
        bar->setSingleStep(std::max(1, s.SmallChange));
        bar->setPageStep(std::max(1, s.LargeChange));
        bar->setValue(s.Position);
        if constexpr (std::is_same_v<Slider, QSlider>) {
            // For an interval of 0 Qt picks the spacing itself, from the single and page steps.
            bar->setTickInterval(std::max(0, s.Frequency));
            // On a vertical slider Qt takes TicksBelow as the right side and TicksAbove as the
            // left.
            bar->setTickPosition(s.TickSides == 1   ? QSlider::TicksBelow
                                 : s.TickSides == 2 ? QSlider::TicksAbove
                                 : s.TickSides == 3 ? QSlider::TicksBothSides
                                                    : QSlider::NoTicks);
        }
        syncing_ = false;
    }

private:
    Slider* Bar() const { return static_cast<Slider*>(widget_.data()); }
    bool syncing_ = false;
};

// A memo on a plain text edit. Each change the user makes reports the whole text, not the part
// that changed.
class MemoHandle : public QtHandle, public TMemoHandle {
public:
    MemoHandle(TMemo* control, QWidget* parent) : QtHandle(control, new QPlainTextEdit(parent)) {
        auto* edit = Edit();
        WatchInput(edit);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, control] {
            TWidgetEvents::TextEdited(control, Edit()->toPlainText().toStdString());
        });
    }

    void SetText(const std::string& text) override {
        const QString value = Q(text);
        // setPlainText resets the caret and the undo history, so text equal to what is shown, such
        // as the user's own typing pushed back, must not be set again.
        if (Edit()->toPlainText() == value) return;
        const QSignalBlocker block(widget_);
        Edit()->setPlainText(value);
    }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        PaintBoxText(widget_, font);
    }

    void SetOptions(bool read_only, bool word_wrap, TScrollStyle bars, bool want_tabs) override {
        auto* edit = Edit();
        edit->setReadOnly(read_only);
        edit->setLineWrapMode(word_wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // Bars are always on or always off; none appears just because the text outgrows the box.
        edit->setHorizontalScrollBarPolicy(bars == ssHorizontal || bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                  : Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(bars == ssVertical || bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
        // Without want_tabs the Tab key moves the focus on instead of entering a tab.
        edit->setTabChangesFocus(!want_tabs);
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget_.data()); }
};

// Keeps the order and any duplicates, so a row number in the widget is the index in items.
QStringList ToQStrings(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items) list << Q(s);
    return list;
}

// A list box on a list widget. Moves of the current row, by mouse or keyboard, are reported;
// choosing the row that is already current reports nothing.
class ListBoxHandle : public QtHandle, public TItemsHandle {
public:
    ListBoxHandle(TListBox* control, QWidget* parent) : QtHandle(control, new QListWidget(parent)) {
        auto* list = List();
        WatchInput(list);
        QObject::connect(list, &QListWidget::currentRowChanged, list, [control](int row) {
            Report(control, [row](TListBox* c) { c->UserSelected(row); });
        });
    }

    void SetItems(const std::vector<std::string>& items) override {
        // Clearing moves the current row to none, which would otherwise be reported as a selection
        // of -1. No row is current afterwards, so the index has to be pushed again.
        const QSignalBlocker block(widget_);
        List()->clear();
        List()->addItems(ToQStrings(items));
    }

    void SetItemIndex(int index) override {
        const QSignalBlocker block(widget_);
        List()->setCurrentRow(index);
        // An index below 0 means no selection: the highlight is cleared along with the current
        // row.
        if (index < 0) List()->clearSelection();
    }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        PaintBoxText(widget_, font);
    }

private:
    QListWidget* List() const { return static_cast<QListWidget*>(widget_.data()); }
};

// A combo box that is either a plain pick list or has an edit. Picks and typing are reported
// separately, and SetStyle switches between the two forms.
class ComboHandle : public QtHandle, public TComboHandle {
public:
    ComboHandle(TComboBox* control, QWidget* parent) : QtHandle(control, new QComboBox(parent)) {
        auto* combo = Combo();
        // Enter in the edit changes the text only; the items are the program's.
        combo->setInsertPolicy(QComboBox::NoInsert);
        WatchInput(combo);
        // activated fires only when the user picks an item, even the one already current, and not
        // for setCurrentIndex.
        QObject::connect(combo, &QComboBox::activated, combo, [control](int index) {
            Report(control, [index](TComboBox* c) { c->UserSelected(index); });
        });
    }

    void SetStyle(TComboBoxStyle style, int drop_down_count) override {
        auto* combo = Combo();
        // The three styles listed give a pick list without typing; any other style gets an edit.
        const bool editable = style != csDropDownList && style != csOwnerDrawFixed && style != csOwnerDrawVariable;
        combo->setMaxVisibleItems(std::max(1, drop_down_count));
        // An unchanged form keeps its edit and the text in it. Connecting again to the same edit
        // would report each keystroke twice.
        if (editable == combo->isEditable()) return;
        combo->setEditable(editable);
        if (!editable) return;
        combo->setInsertPolicy(QComboBox::NoInsert);
        auto* control = control_;
        // Qt deletes the line edit when a combo box stops being editable, so each switch back
        // brings a new one that needs its own connection. textEdited fires for typing only, not
        // for text set by SetText.
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [control](const QString& text) {
            TWidgetEvents::TextEdited(control, text.toStdString());
        });
    }

    void SetItems(const std::vector<std::string>& items) override {
        // Filling an empty combo box makes Qt select its first item, so the index has to be pushed
        // after the items.
        const QSignalBlocker block(widget_);
        Combo()->clear();
        Combo()->addItems(ToQStrings(items));
    }

    void SetItemIndex(int index) override {
        const QSignalBlocker block(widget_);
        Combo()->setCurrentIndex(index);
    }

    void SetText(const std::string& text) override {
        auto* combo = Combo();
        // Without an edit the text shown follows the current index, so there is nothing to set.
        // Equal text is left alone, which keeps the caret in place while the user types.
        if (!combo->isEditable() || combo->currentText() == Q(text)) return;
        const QSignalBlocker block(widget_);
        combo->setEditText(Q(text));
    }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        PaintBoxText(widget_, font);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget_.data()); }
};

// The group's frame and caption; its radio buttons are children placed
// by the framework.
class GroupHandle : public QtHandle {
public:
    // Takes any windowed control, as only the title and font are pushed here; the group itself
    // reports no choice.
    GroupHandle(TWinControl* control, QWidget* parent) : QtHandle(control, new QGroupBox(parent)) {
        WatchInput(widget_);
    }

    void SetText(const std::string& text) override { static_cast<QGroupBox*>(widget_.data())->setTitle(Q(text)); }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        PaintCaption(widget_, font);
    }
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

// A click asks the control to toggle; the mark it settles on comes back through SetState.
TWidgetHandle* CreateNativeWidget(TCheckBox* control, TWidgetHandle* parent) {
    return new qt::CheckHandle<QCheckBox>(control, qt::ParentWidget(parent), [](TCheckBox* c) { c->Toggle(); });
}

TWidgetHandle* CreateNativeWidget(TRadioButton* control, TWidgetHandle* parent) {
    return new qt::CheckHandle<QRadioButton>(control, qt::ParentWidget(parent),
                                             [](TRadioButton* c) { c->UserClicked(); });
}

TWidgetHandle* CreateNativeWidget(TScrollBar* control, TWidgetHandle* parent) {
    return new qt::RangeHandle<QScrollBar>(control, qt::ParentWidget(parent));
}

// Shares RangeHandle with the scroll bar; the QSlider instance also compiles in the tick marks of
// SetRange.
TWidgetHandle* CreateNativeWidget(TTrackBar* control, TWidgetHandle* parent) {
    return new qt::RangeHandle<QSlider>(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TMemo* control, TWidgetHandle* parent) {
    return new qt::MemoHandle(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TListBox* control, TWidgetHandle* parent) {
    return new qt::ListBoxHandle(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TComboBox* control, TWidgetHandle* parent) {
    return new qt::ComboHandle(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TRadioGroup* control, TWidgetHandle* parent) {
    return new qt::GroupHandle(control, qt::ParentWidget(parent));
}

}  // namespace vcl

// The native widgets of the StdCtrls unit: the window system's own push
// button, line edit and label.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "vcl/StdCtrls.h"
#include "vcl/qt/QtHandles.h"
#include "vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

class ButtonHandle : public QtHandle {
public:
    ButtonHandle(TWinControl* control, QWidget* parent) : QtHandle(control, new QPushButton(parent)) {
        auto* button = static_cast<QPushButton*>(widget_.data());
        // Enter activates a focused push button, as Space does.
        button->setAutoDefault(true);
        WatchInput(button);
        QObject::connect(button, &QPushButton::clicked, button, [control] { TWidgetEvents::Clicked(control); });
    }

    void SetText(const std::string& text) override {
        static_cast<QPushButton*>(widget_.data())->setText(QString::fromStdString(text));
    }
};

class EditHandle : public QtHandle {
public:
    EditHandle(TWinControl* control, QWidget* parent) : QtHandle(control, new QLineEdit(parent)) {
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        WatchInput(edit);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [control](const QString& text) {
            TWidgetEvents::TextEdited(control, text.toStdString());
        });
    }

    void SetText(const std::string& text) override {
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        const QString value = QString::fromStdString(text);
        if (edit->text() != value) edit->setText(value);
    }

    // The text colour comes with its background, the platform's window
    // colour, so that no style's own background (a dark one) sits under
    // a text colour chosen for the platform's.
    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        SetTextColours(widget_, font.Color(), {QPalette::Text}, clWindow, {QPalette::Base});
    }
};

class LabelHandle : public QtHandle {
public:
    LabelHandle(TWinControl* control, QWidget* parent) : QtHandle(control, new QLabel(parent)) {
        auto* label = static_cast<QLabel*>(widget_.data());
        // The label fills its background with its own Color, the pair of
        // its text colour whatever the style.
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        WatchInput(label);
    }

    void SetBounds(const TRect& bounds) override {
        bounds_ = bounds;
        Fit();
    }

    void SetText(const std::string& text) override {
        static_cast<QLabel*>(widget_.data())->setText(QString::fromStdString(text));
        Fit();
    }

    void SetFont(const TFont& font) override {
        QtHandle::SetFont(font);
        SetTextColours(widget_, font.Color(), {QPalette::WindowText}, control_->Color(), {QPalette::Window});
        Fit();
    }

    // A change of Color (its own, or its parent's that it follows) asks for a paint.
    void Invalidate() override {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Window, ToQColor(control_->Color()));
        widget_->setPalette(palette);
        QtHandle::Invalidate();
    }

protected:
    Qt::FocusPolicy TabStopPolicy(bool) const override { return Qt::NoFocus; }

private:
    // A face wider than the one a definition was laid out with must not cut
    // the text off: the native label grows to its text, never shrinks.
    void Fit() {
        const QRect r = ToQRect(bounds_);
        widget_->setGeometry(QRect(r.topLeft(), r.size().expandedTo(widget_->sizeHint())));
    }

    TRect bounds_;
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

TWidgetHandle* CreateNativeWidget(TButton* control, TWidgetHandle* parent) {
    return new qt::ButtonHandle(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TEdit* control, TWidgetHandle* parent) {
    return new qt::EditHandle(control, qt::ParentWidget(parent));
}

TWidgetHandle* CreateNativeWidget(TLabel* control, TWidgetHandle* parent) {
    return new qt::LabelHandle(control, qt::ParentWidget(parent));
}

}  // namespace vcl

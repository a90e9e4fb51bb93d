#pragma once
// A shown form to place controls on, their native widgets, and a listener
// that counts the events a control raises.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "tests/support/Pump.h"
#include "vcl/Forms.h"
#include "vcl/qt/QtHandles.h"

namespace controls_test {

// Counts the events bound to it and records who raised them, in order.
class Listener : public vcl::TObject {
public:
    void Click(vcl::TObject* sender) { log.push_back({"click", sender}); }
    void Change(vcl::TObject* sender) { log.push_back({"change", sender}); }
    void Select(vcl::TObject* sender) { log.push_back({"select", sender}); }
    vcl::TNotifyEvent OnClick() { return vcl::TNotifyEvent(this, &Listener::Click); }
    vcl::TNotifyEvent OnChange() { return vcl::TNotifyEvent(this, &Listener::Change); }
    vcl::TNotifyEvent OnSelect() { return vcl::TNotifyEvent(this, &Listener::Select); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : log) names.push_back(e.first);
        return names;
    }
    std::vector<std::pair<std::string, vcl::TObject*>> log;
};

inline void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The native widget of a windowed control, created if need be.
template <class W = QWidget>
W* NativeOf(vcl::TWinControl* control) {
    auto* handle = dynamic_cast<vcl::qt::QtHandle*>(control->Handle());
    return handle ? qobject_cast<W*>(handle->Widget()) : nullptr;
}

// A form of 400 x 300 client pixels, shown; controls go on it.
class OnForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(0, 0, 400 + vcl::TForm::kFrameWidth, 300 + vcl::TForm::kFrameHeight);
        form->Show();
    }
    void TearDown() override { delete form; }

    template <class T>
    T* Place(int left, int top) {
        auto* control = new T(form);
        control->SetParent(form);
        control->SetLeft(left);
        control->SetTop(top);
        control->HandleNeeded();
        return control;
    }

    vcl::TForm* form = nullptr;
    Listener listener;
};

}  // namespace controls_test

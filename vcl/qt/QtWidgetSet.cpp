// The widget set on Qt: starts the application object and runs the event
// loop. The native widgets come from their own files (QtHandles.cpp for
// the framework's windows, a file per unit for the others).
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "vcl/WidgetSet.h"
#include "vcl/qt/QtDialogs.h"
#include "vcl/qt/QtHandles.h"
#include "vcl/qt/QtImage.h"
#include "vcl/qt/QtPlatform.h"
#include "vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// The arguments the process was started with; the program's name alone
// when they cannot be read.
std::vector<std::string> CommandLine() {
    std::vector<std::string> args;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    if (args.empty()) args.emplace_back(program_invocation_short_name);
    return args;
}

class QtWidgetSet : public TWidgetSet {
public:
    QtWidgetSet() {
        if (!QApplication::instance()) {
            // Qt takes its own options (-platform, -display, ...) from the
            // process's command line; the program itself reads none.
            static std::vector<std::string> args = CommandLine();
            ChooseQtPlatform(args);
            static std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            static int argc = static_cast<int>(args.size());
            application_ = new QApplication(argc, argv.data());
        }
        // The application ends when its main form closes, not with the
        // last window.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void SetTabChain(const std::vector<TWidgetHandle*>& chain) override {
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(static_cast<QtHandle*>(chain[i - 1])->Widget(),
                                 static_cast<QtHandle*>(chain[i])->Widget());
    }

    void RunLoop() override { QApplication::exec(); }
    void QuitLoop() override { QCoreApplication::quit(); }
    void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void Post(std::function<void()> call) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
    }

    TPoint ScreenSize() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return {0, 0};
        const QSize size = screen->geometry().size();
        return {size.width(), size.height()};
    }

    std::vector<TRect> MonitorRects() override {
        std::vector<TRect> rects;
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect g = screen->geometry();
            const TRect r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            if (screen == primary)
                rects.insert(rects.begin(), r);
            else
                rects.push_back(r);
        }
        return rects;
    }

    std::string ApplicationName() override { return QCoreApplication::applicationName().toStdString(); }

    void ShowErrorBox(const std::string& title, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    TTextRenderer* TextRenderer() override { return &text_renderer_; }
    TDialogService* Dialogs() override { return NativeDialogs(); }
    TImageCodec* ImageCodec() override { return &image_codec_; }

private:
    // Made here unless the program made its own, and kept, like the
    // widget set, the framework's Application and its forms, for the life
    // of the process: Qt's own globals are gone by the time static objects
    // are destroyed, so the object cannot be deleted then, and the
    // framework has no later point at which no window of it is left.
    QApplication* application_ = nullptr;
    QtTextRenderer text_renderer_;
    QtImageCodec image_codec_;
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

TWidgetSet* WidgetSet() {
    static qt::QtWidgetSet* set = new qt::QtWidgetSet();
    return set;
}

}  // namespace vcl

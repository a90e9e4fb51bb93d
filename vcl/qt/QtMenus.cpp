// The native menus: a form's menu bar and pop-up menus, built from the
// framework's items and kept in step with them. Shortcuts are the
// framework's (the form takes them before any key event); the menus only
// show their text.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <map>

#include "vcl/Menus.h"
#include "vcl/qt/QtHandles.h"

namespace vcl::qt {

namespace {

// Builds the actions of a menu's items into a menu bar or a menu, and
// follows the items: a change of one updates its action at once; items
// coming or going rebuild everything from the event loop, the old actions
// forgotten at once so that none leads to an item that is gone.
class MenuBuilder : public TMenuObserver {
public:
    MenuBuilder(TMenu* menu, QWidget* target, bool click_on_trigger)
        : menu_(menu), target_(target), click_on_trigger_(click_on_trigger) {
        menu_->AddObserver(this);
        Build();
    }
    ~MenuBuilder() override {
        if (menu_) menu_->RemoveObserver(this);
    }
    MenuBuilder(const MenuBuilder&) = delete;
    MenuBuilder& operator=(const MenuBuilder&) = delete;

    TMenuItem* ItemOf(QAction* action) const {
        const auto it = items_.find(action);
        return it == items_.end() ? nullptr : it->second;
    }

    void ItemChanged(TMenuItem* item, bool rebuild) override {
        if (rebuild) {
            Forget();
            if (!rebuild_posted_ && target_) {
                rebuild_posted_ = true;
                QTimer::singleShot(0, target_, [this] {
                    rebuild_posted_ = false;
                    Build();
                });
            }
            return;
        }
        for (const auto& [action, i] : items_)
            if (i == item) Show(action, item);
    }

    void MenuGone() override {
        Forget();
        menu_ = nullptr;
    }

private:
    void Forget() {
        for (const auto& [action, item] : items_) action->disconnect();
        items_.clear();
    }

    void Build() {
        Forget();
        if (!target_) return;
        for (QAction* a : target_->actions()) {
            target_->removeAction(a);
            if (QMenu* sub = a->menu()) sub->deleteLater();
            a->deleteLater();
        }
        if (menu_) Fill(target_, menu_->Items());
    }

    void Fill(QWidget* into, TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            QAction* action = nullptr;
            if (item->IsLine()) {
                action = new QAction(into);
                action->setSeparator(true);
            } else if (item->Count() > 0) {
                auto* sub = new QMenu(into);
                Fill(sub, item);
                action = sub->menuAction();
            } else {
                action = new QAction(into);
                if (click_on_trigger_) {
                    QObject::connect(action, &QAction::triggered, target_, [this, action] {
                        TMenuItem* chosen = ItemOf(action);
                        if (!chosen) return;
                        // The framework decides the check mark.
                        Show(action, chosen);
                        TWidgetEvents::Dispatch([chosen] { chosen->Click(); });
                    });
                }
            }
            into->addAction(action);
            items_[action] = item;
            Show(action, item);
        }
    }

    static void Show(QAction* action, TMenuItem* item) {
        if (!action->isSeparator()) {
            const std::string keys = ShortCutToText(item->ShortCut());
            action->setText(QString::fromStdString(keys.empty() ? item->Caption() : item->Caption() + "\t" + keys));
            if (action->menu()) action->menu()->setTitle(QString::fromStdString(item->Caption()));
            // Only a checked item shows a mark, as on the platform.
            action->setCheckable(item->Checked());
            action->setChecked(item->Checked());
        }
        action->setEnabled(item->Enabled());
        action->setVisible(item->Visible());
    }

    TMenu* menu_;
    QPointer<QWidget> target_;
    bool click_on_trigger_;
    bool rebuild_posted_ = false;
    std::map<QAction*, TMenuItem*> items_;
};

constexpr const char* kBarName = "vclMenuBar";

// A form's menu bar across the top of its window, as wide as the window.
class MenuBarBinding : public QObject {
public:
    MenuBarBinding(QWidget* window, TMainMenu* menu)
        : QObject(window), window_(window), bar_(new QMenuBar(window)), bar_object_(bar_.data()),
          builder_(menu, bar_, true) {
        setObjectName(kBarName);
        bar_->setProperty(WindowHandle::kNotClient, true);
        bar_->setNativeMenuBar(false);
        bar_->setGeometry(0, 0, window->width(), MenuBarHeight());
        bar_->show();
        window->installEventFilter(this);
        bar_->installEventFilter(this);
        // Where the keys went before the bar took them.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
            if (now && now == bar_object_ && before && before != bar_object_) focus_before_ = before;
        });
    }
    ~MenuBarBinding() override { delete bar_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize && bar_)
            bar_->setGeometry(0, 0, window_->width(), MenuBarHeight());
        if (watched == bar_object_ && event->type() == QEvent::KeyPress)
            return ShortCutOnBar(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    // A menu closed with Esc leaves the bar holding the keys, its first
    // item marked; a shortcut typed then (Ctrl+Q) is the form's, as before
    // the menu opened: the keys go back where they were, and it with them.
    bool ShortCutOnBar(QKeyEvent* key) {
        if (!(key->modifiers() & Qt::ControlModifier)) return false;
        QWidget* target = focus_before_ && focus_before_->window() == window_ ? focus_before_.data() : window_;
        // Losing the focus ends the bar's keyboard mode.
        target->setFocus(Qt::ShortcutFocusReason);
        if (bar_->hasFocus()) bar_->clearFocus();
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }

    QWidget* window_;
    QPointer<QMenuBar> bar_;
    // The bar as the object events and focus changes name, compared only:
    // they come while the bar is made and destroyed too, when it is no
    // menu bar yet or any more.
    const QObject* bar_object_;
    QPointer<QWidget> focus_before_;
    MenuBuilder builder_;
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

int MenuBarHeight() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return kMenuBarHeight;
    // Asked on every look at a form's client area: worked out once a style.
    static QPointer<QStyle> measured;
    static int height = kMenuBarHeight;
    if (measured != QApplication::style()) {
        measured = QApplication::style();
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        height = std::max(kMenuBarHeight, bar.sizeHint().height());
    }
    return height;
}

void SetNativeMenuBar(TWinControl* form, TMainMenu* menu) {
    auto* handle = dynamic_cast<qt::WindowHandle*>(form->Handle());
    if (!handle) return;
    QWidget* window = handle->Widget();
    delete window->findChild<QObject*>(qt::kBarName, Qt::FindDirectChildrenOnly);
    if (menu) new qt::MenuBarBinding(window, menu);
    handle->SetClientTop(menu ? MenuBarHeight() : 0);
}

void PopupNativeMenu(TPopupMenu* menu, int x, int y) {
    QMenu popup;
    qt::MenuBuilder builder(menu, &popup, false);
    QAction* chosen = popup.exec(QPoint(x, y));
    // The item is clicked once the menu is gone, as after the platform's.
    if (TMenuItem* item = chosen ? builder.ItemOf(chosen) : nullptr) item->Click();
}

void PopupNativeMenu(TPopupMenu* menu, TWinControl* control, int x, int y) {
    auto* handle = dynamic_cast<qt::QtHandle*>(control->Handle());
    if (!handle) return;
    const auto* window = dynamic_cast<qt::WindowHandle*>(handle);
    const QPoint at = handle->Widget()->mapToGlobal(QPoint(x, y + (window ? window->ClientTop() : 0)));
    PopupNativeMenu(menu, at.x(), at.y());
}

}  // namespace vcl

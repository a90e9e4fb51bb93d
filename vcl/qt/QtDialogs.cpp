/*
 * Shows message, text input, file and colour dialogs and turns the user's answer into the
 * framework's terms. Each call builds its Qt dialog on the stack, centred on the active window,
 * and blocks in exec() until it closes. Input, File and Color write to the caller's variable only
 * after acceptance and return false otherwise, while Message returns a modal result. The single
 * service object holds no state between calls.
 */
#include "vcl/qt/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>
#include <vector>

namespace vcl::qt {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The window a dialog centres on and keeps in front of.
QWidget* DialogParent() { return QApplication::activeWindow(); }

QString ButtonCaption(TMsgDlgBtn button) {
    // Indexed by the enumerator's value, so the order must match TMsgDlgBtn and a new button needs
    // a caption here. An ampersand marks the shortcut letter.
    static constexpr std::array<const char*, 11> kCaptions{
        "&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
    return QString::fromLatin1(kCaptions[static_cast<std::size_t>(button)]);
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    // There is no default case, so the compiler can warn when a new type is not handled.
    switch (type) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// "Text files" and "*.txt;*.md" make "Text files (*.txt *.md)", the form
// the dialog reads its patterns from; a description that already ends in
// its patterns stays as it is.
QString NameFilter(const std::pair<std::string, std::string>& filter) {
    QString patterns = Q(filter.second);
    patterns.replace(';', ' ');
    const QString description = Q(filter.first);
    // simplified() folds runs of spaces: "*.txt; *.md" becomes "*.txt  *.md" and then "*.txt
    // *.md".
    const QString suffix = " (" + patterns.simplified() + ")";
    if (description.endsWith(suffix) || description.endsWith("(" + Q(filter.second) + ")")) return description;
    return description + suffix;
}

class QtDialogs : public TDialogService {
public:
    TModalResult Message(const TMessageRequest& request) override {
        QMessageBox box(IconOf(request.Type), Q(request.Caption), Q(request.Text), QMessageBox::NoButton,
                        DialogParent());
        // Otherwise Qt guesses the format, and a text containing tags could be shown as rich text.
        box.setTextFormat(Qt::PlainText);
        // Remembers which request each button stands for, since custom buttons carry no standard
        // code to read back.
        std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> buttons;
        // One role for all keeps them in the platform's order.
        for (TMsgDlgBtn b : request.Buttons) {
            QPushButton* button = box.addButton(ButtonCaption(b), QMessageBox::ActionRole);
            buttons.emplace_back(button, b);
            if (b == request.Default) box.setDefaultButton(button);
            // Escape and the window's close button then count as a click on this button.
            if (b == request.Cancel) box.setEscapeButton(button);
        }
        box.exec();
        // Falls through to mrCancel when none of the requested buttons was clicked.
        for (const auto& [button, b] : buttons)
            if (button == box.clickedButton()) return ModalResultOf(b);
        return mrCancel;
    }

    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override {
        QDialog dialog(DialogParent());
        dialog.setWindowTitle(Q(caption));
        // The layout and widgets are children of the dialog, which deletes them when it leaves
        // scope.
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(Q(prompt), &dialog);
        label->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(Q(value), &dialog);
        // Typing replaces the suggested value at once.
        edit->selectAll();
        label->setBuddy(edit);
        auto* box = new QDialogButtonBox(&dialog);
        QPushButton* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
        box->addButton("Cancel", QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        // The button box only emits signals; these two connections are what closes the dialog.
        QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(box);
        if (dialog.exec() != QDialog::Accepted) return false;
        value = edit->text().toStdString();
        return true;
    }

    bool File(const TFileRequest& request, TFileAnswer& answer) override {
        const QString title = request.Title.empty() ? (request.Save ? "Save As" : "Open") : Q(request.Title);
        QFileDialog dialog(DialogParent(), title);
        dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Multiple selection wins over MustExist, as ExistingFiles demands existing files anyway.
        // Saving ignores both, since the file may be new.
        if (request.MultiSelect && !request.Save)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else if (request.MustExist && !request.Save)
            dialog.setFileMode(QFileDialog::ExistingFile);
        else
            dialog.setFileMode(QFileDialog::AnyFile);
        // Kept to translate the chosen filter back into its index after the dialog closes.
        QStringList filters;
        for (const auto& f : request.Filters) filters << NameFilter(f);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // FilterIndex counts from 1: 2 selects filters[1]. An index out of range leaves Qt's
            // own choice.
            if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
                dialog.selectNameFilter(filters[request.FilterIndex - 1]);
        }
        if (!request.InitialDir.empty()) dialog.setDirectory(Q(request.InitialDir));
        // Comes after the directory, so that a bare file name is looked up there.
        if (!request.FileName.empty()) dialog.selectFile(Q(request.FileName));
        dialog.setDefaultSuffix(Q(request.DefaultExt));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
        if (request.ShowHidden) dialog.setFilter(dialog.filter() | QDir::Hidden);
        if (dialog.exec() != QDialog::Accepted) return false;
        // Names are added behind whatever answer.Files already holds.
        for (const QString& name : dialog.selectedFiles()) answer.Files.push_back(name.toStdString());
        const auto chosen = filters.indexOf(dialog.selectedNameFilter());
        // Back to counting from 1. Without a match, as when no filters were given, the request's
        // index is returned.
        answer.FilterIndex = chosen >= 0 ? static_cast<int>(chosen) + 1 : request.FilterIndex;
        return true;
    }

    bool Color(const std::string& title, TColor& color) override {
        // Red is in the lowest byte: 0xFF8000 is red 0x00, green 0x80, blue 0xFF. Bits above the
        // third byte are dropped, and the result has them clear.
        QColorDialog dialog(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), DialogParent());
        dialog.setWindowTitle(Q(title));
        if (dialog.exec() != QDialog::Accepted) return false;
        const QColor chosen = dialog.selectedColor();
        color = static_cast<TColor>(chosen.red()) | static_cast<TColor>(chosen.green()) << 8 |
                static_cast<TColor>(chosen.blue()) << 16;
        return true;
    }
};

}  // namespace

TDialogService* NativeDialogs() {
    // Made on the first call and kept until the program ends; callers must not delete it.
    static QtDialogs dialogs;
    return &dialogs;
}

}  // namespace vcl::qt

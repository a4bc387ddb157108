// The shared modal dialogs and the one place through which they are answered.
#include "text/SharedDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/Exceptions.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

DialogAnswerer& currentAnswerer() {
    static DialogAnswerer answerer;
    return answerer;
}

bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen")
        && platform != QLatin1String("minimal");
}

void paintBackground(QWidget& w) {
    QPalette p = w.palette();
    const quint32 c = VersionU::gBackCol;
    p.setColor(QPalette::Window, QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

// A message dialog with a heading, a description and the given buttons; the
// result is the index of the button pressed, -1 for Escape or closing.
int runMessage(const DialogRequest& r, const QStringList& buttons) {
    QDialog dlg(r.parent);
    dlg.setModal(true);
    paintBackground(dlg);
    auto* layout = new QVBoxLayout(&dlg);
    auto* heading = new QLabel(r.message, &dlg);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* description = new QLabel(r.explanation, &dlg);
    description->setWordWrap(true);
    layout->addWidget(description);
    auto* box = new QDialogButtonBox(&dlg);
    int pressed = -1;
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box->addButton(buttons[i], QDialogButtonBox::ActionRole);
        QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, &pressed, i] {
            pressed = i;
            dlg.accept();
        });
        if (i == 0)
            b->setDefault(true);
    }
    layout->addWidget(box);
    if (r.parent)
        dlg.move(r.parent->geometry().center() - dlg.rect().center());
    dlg.exec();
    return pressed;
}

DialogAnswer runReal(const DialogRequest& r) {
    DialogAnswer a;
    switch (r.kind) {
    case DialogKind::Alert:
        a.code = runMessage(r, {QStringLiteral("OK")}) < 0 ? 1 : 0;
        break;
    case DialogKind::Confirm:
        a.code = runMessage(r, {QStringLiteral("OK"), QStringLiteral("Cancel")}) == 0 ? 1 : 0;
        break;
    case DialogKind::Save: {
        const int b = runMessage(r, {QStringLiteral("Save"), QStringLiteral("Don't Save"),
                                     QStringLiteral("Cancel")});
        a.code = b == 0 ? 1 : b == 1 ? 2 : 0;
        break;
    }
    case DialogKind::OpenFile: {
        QFileDialog dlg(r.parent, r.title.isEmpty() ? r.prompt : r.title, r.initialFolder);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!r.actionCaption.isEmpty())
            dlg.setLabelText(QFileDialog::Accept, r.actionCaption);
        if (!r.prompt.isEmpty())
            dlg.setLabelText(QFileDialog::LookIn, r.prompt);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            a.path = dlg.selectedFiles().constFirst();
        break;
    }
    case DialogKind::SaveFile: {
        QString filter;
        if (!r.fileType.isEmpty() && r.fileType.compare(QLatin1String("any"), Qt::CaseInsensitive) != 0)
            filter = r.fileType + QStringLiteral(" (*)");
        a.path = QFileDialog::getSaveFileName(r.parent, r.title, r.defaultName, filter);
        break;
    }
    }
    return a;
}

} // namespace

DialogAnswerScope::DialogAnswerScope(DialogAnswerer answerer) : previous_(currentAnswerer()) {
    currentAnswerer() = std::move(answerer);
}

DialogAnswerScope::~DialogAnswerScope() { currentAnswerer() = std::move(previous_); }

DialogAnswer RunDialog(const DialogRequest& request) {
    if (const DialogAnswerer& answerer = currentAnswerer())
        return answerer(request);
    if (!hasDisplay())
        throw fw::RuntimeException(QStringLiteral("A dialog (\"%1\") cannot be answered without a display")
                                       .arg(request.message.isEmpty() ? request.title : request.message));
    return runReal(request);
}

AlertDlg::AlertDlg(const QString& message, const QString& explanation, QWidget* parent) {
    GeneralU::gAlertESC = false;
    DialogRequest r;
    r.kind = DialogKind::Alert;
    r.message = message;
    r.explanation = explanation;
    r.parent = parent;
    GeneralU::gAlertESC = RunDialog(r).code == 1;
}

ConfirmDlg::ConfirmDlg(const QString& message, const QString& explanation, QWidget* parent) {
    GeneralU::gConfirm = 0;
    DialogRequest r;
    r.kind = DialogKind::Confirm;
    r.message = message;
    r.explanation = explanation;
    r.parent = parent;
    GeneralU::gConfirm = RunDialog(r).code == 1 ? 1 : 0;
}

SaveDlg::SaveDlg(const QString& heading, const QString& message, QWidget* parent) {
    GeneralU::gConfirm = 0;
    DialogRequest r;
    r.kind = DialogKind::Save;
    r.message = heading;
    r.explanation = message;
    r.parent = parent;
    const int code = RunDialog(r).code;
    GeneralU::gConfirm = (code == 1 || code == 2) ? code : 0;
}

QString ChooseOpenFile(const QString& title, const QString& actionCaption, const QString& prompt,
                       const QString& initialFolder) {
    DialogRequest r;
    r.kind = DialogKind::OpenFile;
    r.title = title;
    r.actionCaption = actionCaption;
    r.prompt = prompt;
    r.fileType = QStringLiteral("any");
    r.initialFolder = initialFolder;
    return RunDialog(r).path;
}

QString ChooseSaveFile(const QString& fileType, const QString& defaultName) {
    DialogRequest r;
    r.kind = DialogKind::SaveFile;
    r.fileType = fileType;
    r.defaultName = defaultName;
    return RunDialog(r).path;
}

} // namespace tv

#pragma once
// The shared modal dialogs: the alert, the confirmation and the save prompt,
// and the open- and save-file choosers that the file helpers show.
//
// Each dialog leaves its answer where its callers read it: AlertDlg sets
// GeneralU::gAlertESC (true when closed with Escape), ConfirmDlg sets
// GeneralU::gConfirm (1 OK, 0 otherwise), SaveDlg sets GeneralU::gConfirm
// (1 Save, 2 Don't Save, 0 Cancel or closed otherwise).
//
// Every dialog goes through one answerer. Tests (and anything else that must
// not block) install their own with DialogAnswerScope; without one the real
// Qt dialogs run, except on a platform without a display (offscreen,
// minimal), where a dialog raises RuntimeException instead of waiting for a
// user who is not there.
#include <functional>

#include <QString>

class QWidget;

namespace tv {

enum class DialogKind { Alert, Confirm, Save, OpenFile, SaveFile };

struct DialogRequest {
    DialogKind kind = DialogKind::Alert;
    QString message;       // heading label (Alert, Confirm, Save)
    QString explanation;   // description label
    QWidget* parent = nullptr;
    // File choosers.
    QString title;
    QString actionCaption;
    QString prompt;
    QString fileType;      // the kind of file saved; "" or "any" for every file
    QString defaultName;   // the proposed name of a saved file
    QString initialFolder; // native path; "" for the platform's choice
};

struct DialogAnswer {
    // Alert: 1 closed with Escape, 0 with OK. Confirm: 1 OK, 0 Cancel.
    // Save: 1 Save, 2 Don't Save, 0 Cancel.
    int code = 0;
    // File choosers: the native path chosen, "" when cancelled.
    QString path;
};

using DialogAnswerer = std::function<DialogAnswer(const DialogRequest&)>;

// Puts an answerer in place for its lifetime and restores the previous one.
class DialogAnswerScope {
public:
    explicit DialogAnswerScope(DialogAnswerer answerer);
    ~DialogAnswerScope();
    DialogAnswerScope(const DialogAnswerScope&) = delete;
    DialogAnswerScope& operator=(const DialogAnswerScope&) = delete;

private:
    DialogAnswerer previous_;
};

// Runs one dialog through the answerer in place (or the real dialog).
DialogAnswer RunDialog(const DialogRequest& request);

// The alert: OK closes it, Escape closes it and sets gAlertESC.
class AlertDlg {
public:
    AlertDlg(const QString& message, const QString& explanation, QWidget* parent);
};

// The OK/Cancel confirmation.
class ConfirmDlg {
public:
    ConfirmDlg(const QString& message, const QString& explanation, QWidget* parent);
};

// The save prompt with Save, Don't Save and Cancel.
class SaveDlg {
public:
    SaveDlg(const QString& heading, const QString& message, QWidget* parent);
};

// The open-file dialog; "" when cancelled.
QString ChooseOpenFile(const QString& title = {}, const QString& actionCaption = {},
                       const QString& prompt = {}, const QString& initialFolder = {});
// The save-file dialog for a kind of file and a proposed name; "" when cancelled.
QString ChooseSaveFile(const QString& fileType, const QString& defaultName);

} // namespace tv

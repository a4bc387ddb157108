#pragma once
// The three message dialogs through which windows tell the user something or
// ask: the alert (OK), the confirmation (OK, Cancel) and the save question
// (Save, Don't Save, Cancel). Each shows a bold heading, a description under
// it and the product's logo at the top right, is centred over its parent
// window (when it has one) and leaves its answer in a global of GeneralU that
// the caller reads right after Run returns:
//
//   AlertDlg    gAlertESC  true when Escape closed it (OK and Return: false)
//   ConfirmDlg  gConfirm   1 after OK; 0 after Cancel, Return, Escape, close box
//   SaveDlg     gConfirm   1 Save (or Return), 2 Don't Save, 0 Cancel or close
//                          box; Escape does nothing (also with other captions
//                          for the first two, Return then answering Cancel)
//
// Run makes the dialog, shows it modally and returns when it has closed with
// the answer it left; the dialog frees itself. Callers normally go through
// GeneralU::ShowAlert, GeneralU::ShowConfirm and FileU::ShowSave (the shared
// dialogs, util/SharedDialogs.h). In tests the modal window is answered
// through fw::TestHooks::answerModal:
//
//   fw::TestHooks::answerModal([](fw::Window& w) { dynamic_cast<tv::ConfirmDlg&>(w).okButton->push(); });
//   tv::GeneralU::ShowConfirm("Delete the grid?", "", nullptr);   // 1, and gConfirm == 1
#include <QString>

#include "framework/gui/Window.h"

namespace fw {
class ImageWell;
class Label;
class PushButton;
} // namespace fw

namespace tv {

class AlertDlg : public fw::Window {
public:
    // True when Escape closed it.
    static bool Run(const QString& heading, const QString& description, QWidget* parent);
    AlertDlg(const QString& heading, const QString& description, QWidget* parent);

    fw::Label* HeadingLbl;
    fw::Label* DescriptionLbl;
    fw::PushButton* okBtn;
    fw::ImageWell* TavrolaIcon;

    void okBtn_Action();
    void DescriptionLbl_Open();
    // Escape closes the alert and then sets gAlertESC; no key is marked handled.
    bool Event_KeyDown(const QString& key) override;
};

class ConfirmDlg : public fw::Window {
public:
    // 1 after OK, else 0. The OK button reads okCaption ("Delete"), or "OK"
    // when it is empty.
    static int Run(const QString& heading, const QString& description, QWidget* parent,
                   const QString& okCaption = QString());
    ConfirmDlg(const QString& heading, const QString& description, QWidget* parent,
               const QString& okCaption = QString());

    fw::Label* HeadingLbl;
    fw::Label* descriptionLbl;
    fw::ImageWell* TavroIcon;
    fw::PushButton* cancelBtn;   // the default and the cancel button
    fw::PushButton* okButton;

    void okButton_Action();
    void cancelBtn_Action();
    void Event_Open() override;
};

// The save dialog asking a question that is no save's: its window's title,
// and the answer that is its default (1 the first, 2 the second, 0 Cancel).
struct SaveDlgForm {
    QString title;
    int defaultAnswer = -1;   // below 0: the save's own default
};

class SaveDlg : public fw::Window {
public:
    // 1 Save, 2 Don't Save, 0 Cancel. With captions for the first two
    // ("&Replace", "Save &As..."), the buttons read them and Cancel is the
    // default: Return then neither writes nor goes on to a chooser.
    using Form = SaveDlgForm;
    static int Run(const QString& heading, const QString& description, QWidget* parent,
                   const QString& first = {}, const QString& second = {}, const Form& form = {});
    SaveDlg(const QString& heading, const QString& description, QWidget* parent, const QString& first = {},
            const QString& second = {}, const Form& form = {});

    fw::Label* HeadingLbl;
    fw::Label* descriptionLbl;
    fw::ImageWell* TavroIcon;
    fw::PushButton* SaveBtn;     // the default button of a save
    fw::PushButton* CancelBtn;   // Escape pushes it
    fw::PushButton* NoSaveBtn;

    void SaveBtn_Action();
    void NoSaveBtn_Action();
    void CancelBtn_Action();
    void Event_Open() override;

private:
};

} // namespace tv

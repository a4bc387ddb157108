#pragma once
// The shared dialogs as the code below the windows sees them: the three
// message dialogs (the alert, the confirmation, the save question and its
// form with other answers) and the
// open- and save-file choosers. The window library installs the real ones at
// start-up (text/ui/WindowDialogs.h: the message dialogs of
// text/ui/MessageDialogs.h and the platform's choosers). Until then, and in
// the tests of the lower libraries, nobody is asked: an alert is written to
// the log, and every question and chooser answers as if cancelled.
//
// Callers go through GeneralU::ShowAlert, GeneralU::ShowConfirm,
// FileU::ShowSave and the two choosers below; each answers what the user did.
// The message dialogs also leave their answer in GeneralU::gAlertESC and
// GeneralU::gConfirm, which scripts read.
//
//   tv::SharedDialogs::Install(std::make_unique<MyDialogs>());   // a window library's own
//   tv::ChooseSaveFile("Tavro Grid", "Untitled.tgrid");            // "" when cancelled
#include <functional>
#include <memory>

#include <QString>

class QWidget;

namespace tv {

class SharedDialogs {
public:
    virtual ~SharedDialogs() = default;

    // The alert; true when Escape closed it.
    virtual bool Alert(const QString& heading, const QString& description, QWidget* parent);
    // The OK/Cancel confirmation: 1 after OK, else 0. The OK button reads
    // okCaption, or "OK" when it is empty.
    virtual int Confirm(const QString& heading, const QString& description, QWidget* parent,
                        const QString& okCaption);
    // The save question over its window: 1 Save, 2 Don't Save, 0 Cancel.
    virtual int Save(const QString& heading, const QString& description, QWidget* window);
    // The save question's form with other answers ("Replace", "Save As..."):
    // 1 the first, 2 the second, 0 Cancel.
    virtual int Question(const QString& heading, const QString& description, QWidget* window,
                         const QString& first, const QString& second);
    // A question of its own, not a save's: the same answers, its window
    // titled `title` and the answer `defaultAnswer` (1 the first, 2 the
    // second, 0 Cancel) its default, which Return gives. Where not its
    // own, it is asked as Question.
    virtual int Ask(const QString& title, const QString& heading, const QString& description, QWidget* window,
                    const QString& first, const QString& second, int defaultAnswer);
    // The open-file chooser; "" when cancelled.
    virtual QString OpenFile(const QString& title, const QString& actionCaption, const QString& prompt,
                             const QString& initialFolder);
    // The save-file chooser for a kind of file ("" or "any": every file) and a
    // proposed name; "" when cancelled.
    virtual QString SaveFile(const QString& fileType, const QString& defaultName);
    // The same chooser asking nothing about a file already there: its caller
    // writes another name than the one chosen and asks about that one.
    virtual QString SaveFileUnasked(const QString& fileType, const QString& defaultName);

    // The dialogs in use.
    static SharedDialogs& Installed();
    // Puts dialogs in use (null: the ones that ask nobody) and hands back the
    // ones they replace.
    static std::unique_ptr<SharedDialogs> Install(std::unique_ptr<SharedDialogs> dialogs);

    // The title of a window other than the front one that shows the file at
    // `path` as its own document; "" for none. The window library installs
    // it; until then no file is held.
    static inline std::function<QString(const QString& path)> HeldElsewhere;
};

// The open-file chooser; "" when cancelled.
QString ChooseOpenFile(const QString& title = {}, const QString& actionCaption = {},
                       const QString& prompt = {}, const QString& initialFolder = {});
// The save-file chooser for a kind of file ("" or "any": every file) and a
// proposed name; "" when cancelled. `added`, when not empty, is put after a
// chosen name that does not end in it (letter case ignored), and what
// follows is decided on the name so made, the one that will be written: a
// file that another window shows is refused with an alert saying so (and ""
// answered): two windows on one file would each write over what the other
// saved; and with `added`, a file already there is replaced only after the
// one question about it ("Replace "x.rtf.tavrodoc"?"), which the chooser
// itself does not ask then (it would name the file as typed). A name that
// is a folder is refused with an alert before any question, and the chooser
// opens again.
// A name that is a link the save may not follow (fw::writtenPath: another
// user's, in a folder every user may write) is refused with an alert that
// names the link and where it leads, and the chooser opens again; the
// question about a name that is a link names the file it leads to, which
// the save overwrites.
QString ChooseSaveFile(const QString& fileType, const QString& defaultName, const QString& added = {});

} // namespace tv

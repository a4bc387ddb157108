#pragma once
// Scripted answers for everything that would block: modal windows, pop-up
// menus, file, folder, colour and print dialogs, and drags. Answers are taken first in,
// first out. While the hooks are active, or on the offscreen platform, a
// blocking call without a scripted answer raises a RuntimeException instead
// of waiting for a user who is not there.
#include <functional>
#include <optional>

#include <QColor>
#include <QString>
#include <QStringList>

class QMimeData;

namespace fw {

class Window;
class Control;
class MenuItem;

// What a file or folder dialog was asked to show, for answers that check it.
struct FileDialogRequest {
    QString kind;            // "open-file", "save-file" or "folder"
    QString title;
    QString prompt;
    QString folder;          // the folder it starts in
    QString suggestedName;   // save-file dialogs
    QStringList typeNames;   // the names of the file types offered
    QStringList filters;     // the name filters of those types ("Tavro Net (*.tnet)")
    bool asksToReplace = true;   // save-file dialogs: whether choosing an existing file asks to replace it
};

class TestHooks {
public:
    static bool active();
    static void setActive(bool on);
    // True when blocking calls must be answered by the hooks.
    static bool mustAnswer();

    // A modal window: the answer gets the window after its Open and plays the
    // user (sets controls, presses a button that closes it).
    static void answerModal(std::function<void(Window&)> answer);
    // A pop-up or context menu: the item of that name (and index); "" chooses nothing.
    static void answerPopUp(const QString& itemName, int index = -1);
    static void answerPopUp(std::function<MenuItem*(MenuItem&)> answer);
    // The next pop-up menu opens as on a screen, before any scripted answer:
    // the test plays the user on it with real events (from a timer it
    // started before the menu opened).
    static void letPopUpOpen();
    // The next file or folder dialog opens as on a screen, before any
    // scripted answer: the test plays the user on it with real events.
    static void letFileDialogOpen();
    // The next print or page-setup dialog opens as on a screen, before any
    // scripted answer: the test plays the user on it (from a timer it
    // started before the dialog opened).
    static void letPrintDialogOpen();
    // A file or folder dialog: the path chosen; "" cancels. The second form
    // sees what the dialog was asked to show.
    static void answerFileDialog(const QString& path);
    static void answerFileDialog(std::function<QString(const FileDialogRequest&)> answer);
    // A colour dialog: the colour chosen; nullopt cancels.
    static void answerColor(std::optional<QColor> color);
    // A print or page-setup dialog: whether the user confirmed.
    static void answerPrint(bool confirmed);
    // A drag: the answer plays the user carrying what is dragged, sending the
    // drag's enter, move and drop events to the widget it goes to, and
    // answers the action the drop took (Qt::IgnoreAction when none took it).
    using DragAnswer = std::function<Qt::DropAction(const QMimeData&)>;
    static void answerDrag(DragAnswer answer);

    // Takes the next answer of a kind; nullopt/false when none is queued.
    static std::optional<std::function<void(Window&)>> takeModal();
    static std::optional<std::function<MenuItem*(MenuItem&)>> takePopUp();
    static bool takePopUpOpen();
    static bool takeFileDialogOpen();
    static bool takePrintDialogOpen();
    static std::optional<QString> takeFileDialog(const FileDialogRequest& request = {});
    static std::optional<std::optional<QColor>> takeColor();
    static std::optional<bool> takePrint();
    static std::optional<DragAnswer> takeDrag();

    // Answers not used yet, of all kinds.
    static int pendingAnswers();
    // Drops every queued answer and the fake key state.
    static void reset();

    // Finds a control by name (and index within a control array) in a window.
    static Control* findControl(const Window& window, const QString& name, int index = -1);

    // Activates the hooks for a test's lifetime and resets them after.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace fw

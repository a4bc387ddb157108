/*
 * Keeps scripted answers for blocking calls in one process-wide set of queues, one for each kind
 * of dialog, menu or drag. A test puts answers in through the answer and let methods, and the code
 * that would block takes them out through the matching take methods, oldest first. Scope clears
 * this state on both ends of a test, so that leftovers do not reach the next one.
 */
#include "framework/gui/TestHooks.h"

#include "framework/gui/Dialogs.h"

#include <deque>

#include <QGuiApplication>

#include "framework/gui/Keys.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

struct Queues {
    bool active = false;
    std::deque<std::function<void(Window&)>> modal;
    std::deque<std::function<MenuItem*(MenuItem&)>> popUp;
    std::deque<std::function<QString(const FileDialogRequest&)>> file;
    // An element that is itself nullopt is a scripted cancel, not a missing answer.
    std::deque<std::optional<QColor>> color;
    std::deque<bool> print;
    std::deque<TestHooks::DragAnswer> drag;
    // These three count permissions to open for real; they carry no answer, so a number is enough.
    int popUpsOpen = 0;
    int fileDialogsOpen = 0;
    int printDialogsOpen = 0;
};

Queues& q() {
    // Built on the first call and shared by the whole process; nothing here locks it.
    static Queues queues;
    return queues;
}

template <class T>
std::optional<T> takeFront(std::deque<T>& d) {
    if (d.empty())
        return std::nullopt;
    // The answer leaves the queue before the caller runs it, so an answer that opens another
    // dialog of its kind takes the next one and not itself.
    T v = std::move(d.front());
    d.pop_front();
    return v;
}

} // namespace

bool TestHooks::active() { return q().active; }
void TestHooks::setActive(bool on) { q().active = on; }

bool TestHooks::mustAnswer() {
    // The offscreen platform counts even while the hooks are inactive, since no user can see a
    // window there.
    return q().active || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void TestHooks::answerModal(std::function<void(Window&)> answer) { q().modal.push_back(std::move(answer)); }

void TestHooks::answerPopUp(const QString& itemName, int index) {
    q().popUp.push_back([itemName, index](MenuItem& base) -> MenuItem* {
        // nullptr stands for choosing nothing; the name is looked up only when the menu asks, in
        // the menu it passes.
        return itemName.isEmpty() ? nullptr : base.find(itemName, index);
    });
}

void TestHooks::answerPopUp(std::function<MenuItem*(MenuItem&)> answer) { q().popUp.push_back(std::move(answer)); }
void TestHooks::answerFileDialog(const QString& path) {
    q().file.push_back([path](const FileDialogRequest&) { return path; });
}
void TestHooks::answerFileDialog(std::function<QString(const FileDialogRequest&)> answer) {
    q().file.push_back(std::move(answer));
}
void TestHooks::answerColor(std::optional<QColor> color) { q().color.push_back(color); }
void TestHooks::answerPrint(bool confirmed) { q().print.push_back(confirmed); }
void TestHooks::answerDrag(DragAnswer answer) { q().drag.push_back(std::move(answer)); }

std::optional<std::function<void(Window&)>> TestHooks::takeModal() { return takeFront(q().modal); }
std::optional<std::function<MenuItem*(MenuItem&)>> TestHooks::takePopUp() { return takeFront(q().popUp); }
void TestHooks::letPopUpOpen() { ++q().popUpsOpen; }
bool TestHooks::takePopUpOpen() {
    if (q().popUpsOpen == 0)
        return false;
    --q().popUpsOpen;
    return true;
}
void TestHooks::letFileDialogOpen() { ++q().fileDialogsOpen; }
bool TestHooks::takeFileDialogOpen() {
    if (q().fileDialogsOpen == 0)
        return false;
    --q().fileDialogsOpen;
    return true;
}
void TestHooks::letPrintDialogOpen() { ++q().printDialogsOpen; }
bool TestHooks::takePrintDialogOpen() {
    if (q().printDialogsOpen == 0)
        return false;
    --q().printDialogsOpen;
    return true;
}
std::optional<QString> TestHooks::takeFileDialog(const FileDialogRequest& request) {
    auto answer = takeFront(q().file);
    if (!answer)
        return std::nullopt;
    return (*answer)(request);
}
// The outer nullopt means no answer was queued, the inner one that the user cancelled.
std::optional<std::optional<QColor>> TestHooks::takeColor() { return takeFront(q().color); }
std::optional<bool> TestHooks::takePrint() { return takeFront(q().print); }
std::optional<TestHooks::DragAnswer> TestHooks::takeDrag() { return takeFront(q().drag); }

int TestHooks::pendingAnswers() {
    const Queues& s = q();
    // Unused permissions to open count as well: two queued colours and one letPopUpOpen give 3.
    return static_cast<int>(s.modal.size() + s.popUp.size() + s.file.size() + s.color.size() + s.print.size() +
                            s.drag.size()) + s.popUpsOpen + s.fileDialogsOpen +
           s.printDialogsOpen;
}

void TestHooks::reset() {
    const bool wasActive = q().active;
    // Replacing the whole struct would also switch the hooks off, hence the flag saved before and
    // put back after.
    q() = Queues{};
    q().active = wasActive;
    Keyboard::resetFake();
    // A dialog of one test does not start where another test chose.
    Dialogs::forgetLastFolder();
}

Control* TestHooks::findControl(const Window& window, const QString& name, int index) {
    return window.findControl(name, index);
}

TestHooks::Scope::Scope() {
    reset();
    setActive(true);
}

TestHooks::Scope::~Scope() {
    reset();
    setActive(false);
}

} // namespace fw

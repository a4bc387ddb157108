// The Windows menu: "Close Windows", a separator, then one entry per open
// window, front-most first, rebuilt at every menu update.
#include "app/App.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "app/ManagerWindow.h"
#include "app/MenuBarNormal.h"
#include "app/WindowsNameItem.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"

namespace tv {

WindowsNameItem::WindowsNameItem() : fw::MenuItem(QStringLiteral("WindowsName"), QStringLiteral("-")) {
    setAutoEnabled(false);
    setVisible(true);
    fw::MenuItem& menu = WindowsMenu();
    setIndex(menu.count());
    menu.append(this);
}

namespace {

// The number a window of no file is told apart by, given when the menu
// first lists it: it stays while the window stays, whichever comes in front.
int listedNumber(fw::Window* w) {
    static int listed = 0;
    const char* const kNumber = "tvWindowsMenuNumber";
    if (!w->property(kNumber).isValid())
        w->setProperty(kNumber, ++listed);
    return w->property(kNumber).toInt();
}

// What tells each window apart from the others of its title, in the list's
// order (see SetupWindowsMenu): its folder for a file, its number for a
// window of no file; empty for a title of its own and for the first of
// them listed; and " (read-only)" after it for a file opened read-only.
QStringList tagsOf(const QList<fw::Window*>& windows) {
    // Each window's title, file and folder read once, and the windows of
    // each title gathered: a look through every window for each window of
    // a shared title read a million titles for a thousand windows, and ran
    // again after each window that showed.
    QList<fw::FolderItem> files;
    QStringList titles;
    QHash<QString, QList<qsizetype>> ofTitle;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        files << TavroApp::DocumentFileOf(windows[i]);
        titles << windows[i]->title();
        ofTitle[titles.last()].append(i);
    }
    // Numbered back-most first: the windows behind are the older ones.
    QList<int> numbers(windows.size(), 0);
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (files[i].isNull())
            numbers[i] = listedNumber(windows[i]);
    QStringList folders;
    for (qsizetype i = 0; i < windows.size(); ++i)
        folders << (files[i].isNull() || ofTitle.value(titles[i]).size() < 2 ? QString()
                                                                              : TavroApp::FolderAsShown(files[i]));
    QStringList tags;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QList<qsizetype>& alike = ofTitle[titles[i]];
        QString tag;
        if (alike.size() > 1) {
            const fw::FolderItem& file = files[i];
            if (!file.isNull()) {
                const QString& folder = folders[i];
                bool folderTells = true;
                for (const qsizetype j : alike)
                    if (j != i && !files[j].isNull() && folders[j] == folder)
                        folderTells = false;
                tag = QStringLiteral(" \u2014 ") + (folderTells ? folder : QDir(folder).filePath(file.name()));
            } else {
                // The first of them listed reads as it stands; the later ones
                // with their number among them.
                int before = 0;
                for (const qsizetype j : alike)
                    if (j != i && files[j].isNull() && numbers[j] < numbers[i])
                        ++before;
                if (before > 0)
                    tag = QStringLiteral(" (%1)").arg(before + 1);
            }
        }
        // A window opened read-only says so in its title, and so to a
        // screen reader, which names the window by it.
        if (TavroApp::ShowsReadOnly(windows[i]))
            tag += QStringLiteral(" (read-only)");
        tags << tag;
    }
    return tags;
}

// The entries' captions, in the list's order.
QStringList captionsOf(const QList<fw::Window*>& windows) {
    const QStringList tags = tagsOf(windows);
    QStringList captions;
    for (qsizetype i = 0; i < windows.size(); ++i)
        captions << windows[i]->title() + (windows[i]->isWindowModified() ? QStringLiteral("*") : QString()) + tags[i];
    return captions;
}

// Each title bar carries what its entry in the menu adds to tell it from the
// windows of its title: the number of a window of no file ("Untitled (2)"),
// the folder of a file whose name another window shows too.
void tagTitleBars() {
    const QList<fw::Window*> windows = fw::Window::windows();
    const QStringList tags = tagsOf(windows);
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->setTitleTag(tags[i]);
}

// Names the title bars again, once, after a window shows, hides, is
// retitled or goes.
class TitleBarNamer : public QObject {
public:
    void schedule() {
        if (std::exchange(pending_, true))
            return;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            tagTitleBars();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowTitleChange)
            return false;
        if (auto* w = watched->isWidgetType() ? dynamic_cast<fw::Window*>(watched) : nullptr) {
            QObject::connect(w, &QObject::destroyed, this, &TitleBarNamer::schedule, Qt::UniqueConnection);
            schedule();
        }
        return false;
    }

private:
    bool pending_ = false;
};

} // namespace

void TavroApp::NameTitleBarsAsTheWindowsMenu() {
    static TitleBarNamer* namer = nullptr;
    if (namer || !QCoreApplication::instance())
        return;
    namer = new TitleBarNamer;
    namer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(namer);
    namer->schedule();
}

void TavroApp::SetupWindowsMenu() {
    fw::MenuItem& menu = WindowsMenu();
    const QList<fw::Window*> windows = fw::Window::windows();
    const QStringList captions = captionsOf(windows);
    tagTitleBars();
    const int w = int(windows.size());
    if (w > 0)
        FileClose().setEnabled(true);
    while (menu.count() > w + 2)
        menu.remove(menu.count() - 1);
    while (menu.count() < w + 2)
        new WindowsNameItem;
    for (int i = 0; i < w; ++i) {
        fw::MenuItem& entry = *menu.item(i + 2);
        entry.setText(fw::MenuBar::literalCaption(captions[i]));
        entry.setEnabled(true);
    }
}

bool TavroApp::_WindowsName_Action(std::int64_t index) {
    if (index == 0) {
        CloseWindows();
        return true;
    }
    const QList<fw::Window*> windows = fw::Window::windows();
    if (index >= 2 && index - 2 < windows.size()) {
        fw::Window* window = windows[index - 2];
        window->showWindow();
        window->raise();
        window->activateWindow();
    }
    return true;
}

void TavroApp::CloseWindows() {
    QList<QPointer<fw::Window>> windows;
    for (fw::Window* w : fw::Window::windows())
        windows.append(w);
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        fw::Window* w = windows[i];
        if (w && !dynamic_cast<ManagerWindow*>(w))
            w->closeWindow();
    }
}

} // namespace tv

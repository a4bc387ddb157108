// The windows scripts reach: by title or position, their kinds, and the
// dictionary form of a grid window's grid.
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "script/ScriptU.h"
#include "text/ui/TextWindow.h"

namespace tv::ScriptU {

// A fresh list at each call, in the order of fw::Window::windows(). Hidden windows are left out,
// so a position counts visible windows only and holds just until one opens, closes or moves in the
// order.
QList<fw::Window*> OpenWindows() {
    QList<fw::Window*> open;
    for (fw::Window* w : fw::Window::windows())
        if (w && w->isVisible())
            open.append(w);
    return open;
}

// The position is an index into OpenWindows(), the list GetAWindow reads it back from. Of two
// windows with the same title the one nearer the front is found.
qint64 GetWindowIndex(const QString& title) {
    const QList<fw::Window*> open = OpenWindows();
    for (qsizetype i = 0; i < open.size(); ++i)
        if (fw::sameText(open[i]->title(), title))
            return i;
    return -1;
}

fw::Window* GetAWindow(const QString& name, qint64& position) {
    // "#2.7" gives 1.7, cut to position 1, the second window; "#0" gives -1, which the range test
    // below turns into null.
    if (name.startsWith(QLatin1Char('#')))
        position = fw::toInt64(std::trunc(fw::val(name.mid(1)) - 1));
    else
        position = GetWindowIndex(name);
    const QList<fw::Window*> open = OpenWindows();
    // The range is tested on the full 64-bit position before it serves as an index. A null answer
    // leaves the position as worked out: "#9" with three windows open leaves 8.
    return position >= 0 && position < open.size() ? open[qsizetype(position)] : nullptr;
}

fw::Window* GetAWindow(const QString& name) {
    qint64 position = 0;
    return GetAWindow(name, position);
}

QString GetWindowType(fw::Window* window) {
    // The kinds are tried in turn and the first match answers. A dynamic_cast of a null pointer
    // gives null, so these tests need no check of their own.
    if (dynamic_cast<MapWindow*>(window))
        return QStringLiteral("Net");
    // A grid window is not itself the window on screen: it is found by it.
    if (GridWindow::OfWindow(window))
        return QStringLiteral("Grid");
    if (dynamic_cast<GridsWindow*>(window))
        return QStringLiteral("Socio");
    if (dynamic_cast<TextWindow*>(window))
        return QStringLiteral("Text");
    if (dynamic_cast<ManagerWindow*>(window))
        return QStringLiteral("Manager");
    return QStringLiteral("Other");
}

namespace {

// Picks the window for both dictionary commands: the one the third text names, else the default
// window. A hidden or null default answers null with position -1, since OpenWindows() holds
// neither.
fw::Window* chosen(fw::Window* defaultWindow, const QStringList& arguments, qint64& position) {
    // value(2) answers an empty text for a shorter list, where indexing would be out of range.
    const QString name = arguments.value(2);
    if (arguments.size() < 3 || name.isEmpty()) {
        position = OpenWindows().indexOf(defaultWindow);
        return defaultWindow && defaultWindow->isVisible() ? defaultWindow : nullptr;
    }
    return GetAWindow(name, position);
}

} // namespace

void GetWindows(const fw::Ref<fw::Dictionary>& dictionary, fw::Window* defaultWindow, const QStringList& arguments) {
    if (arguments.size() < 3) {
        const QList<fw::Window*> open = OpenWindows();
        dictionary->setValue(QStringLiteral("Count"), fw::Variant::fromInt64(open.size()));
        // The keys count from 1, as "#n" does: two open windows give Title.1, Type.1, Title.2 and
        // Type.2. With none open only Count is written, as 0.
        for (qsizetype n = 1; n <= open.size(); ++n) {
            dictionary->setValue(QStringLiteral("Title.%1").arg(n), fw::Variant(open[n - 1]->title()));
            dictionary->setValue(QStringLiteral("Type.%1").arg(n), fw::Variant(GetWindowType(open[n - 1])));
        }
        return;
    }
    qint64 position = -1;
    fw::Window* w = chosen(defaultWindow, arguments, position);
    // No key is written for a window that isn't found, so the dictionary stays as the caller
    // passed it.
    if (!w)
        return;
    // Back to counting from 1: position 0 is stored as 1, and "#1" names that window again while
    // the order holds.
    dictionary->setValue(QStringLiteral("Index"), fw::Variant::fromInt64(position + 1));
    dictionary->setValue(QStringLiteral("Title"), fw::Variant(w->title()));
    dictionary->setValue(QStringLiteral("Type"), fw::Variant(GetWindowType(w)));
}

void GetWindowData(const fw::Ref<fw::Dictionary>& dictionary, fw::Window* defaultWindow,
                   const QStringList& arguments) {
    qint64 position = -1;
    // The position is only needed to call chosen. The grid is written by its own EncodeDictionary,
    // and a grid window without a document adds nothing.
    if (GridWindow* grid = GridWindow::OfWindow(chosen(defaultWindow, arguments, position)))
        if (const fw::Ref<Grid> g = grid->Document())
            g->EncodeDictionary(dictionary);
}

} // namespace tv::ScriptU

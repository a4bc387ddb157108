/*
 * Keeps at most one label per window, as the window's direct child, and finds it again by object
 * name instead of holding a pointer. Showing words makes or reuses that label, lays it along the
 * foot and announces the words. Empty words or a click only hide it, so it lives on until its
 * window goes.
 */
#include "framework/gui/WindowNote.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "framework/gui/Accessibility.h"

namespace fw::WindowNote {

namespace {

const QString kName = QStringLiteral("WindowNote");

// The note keeps to the window's foot as the window is sized, and goes at a
// click.
class Note : public QLabel {
public:
    explicit Note(QWidget* window) : QLabel(window) {
        setObjectName(kName);
        setWordWrap(true);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(6);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        setToolTip(QStringLiteral("Click to put this note away"));
        window->installEventFilter(this);
    }
    void place() {
        QWidget* window = parentWidget();
        const int width = window->width();
        // The wrapped words set the height: 40 high in a window of 300, the note starts at 260.
        const int height = heightForWidth(width);
        setGeometry(0, window->height() - height, width, height);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
            place();
        // False lets the window handle its own resize as well.
        return false;
    }
    void mousePressEvent(QMouseEvent* event) override {
        hide();
        event->accept();
    }
};

} // namespace

void show(QWidget* window, const QString& words) {
    if (!window)
        return;
    auto* note = window->findChild<Note*>(kName, Qt::FindDirectChildrenOnly);
    if (words.isEmpty()) {
        if (note)
            note->hide();
        return;
    }
    if (!note)
        note = new Note(window);
    note->setText(words);
    // Placed after the text is set, since the height follows from the words.
    note->place();
    note->show();
    announce(window, words);
}

QString shown(const QWidget* window) {
    const auto* note = window ? window->findChild<const QLabel*>(kName, Qt::FindDirectChildrenOnly) : nullptr;
    // Asks isHidden, not isVisible, so a note counts even while its window is not on screen.
    return note && !note->isHidden() ? note->text() : QString();
}

} // namespace fw::WindowNote

#include "framework/gui/ScreenFit.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace fw {

QList<ScreenArea> screenAreas() {
    if (gScreens)
        return gScreens();
    QList<ScreenArea> list;
    // Read through a list of its own, never changed: a walk of the list Qt
    // hands out, which it shares, would copy it first, and Qt 6.4's copy
    // writes into a block it never got when the C allocator has none.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* s : screens)
        list.append({s->geometry(), s->availableGeometry()});
    return list;
}

QRect availableAreaOf(const QWidget& widget) {
    const QList<ScreenArea> screens = screenAreas();
    const QPoint centre = widget.frameGeometry().center();
    for (const ScreenArea& s : screens)
        if (s.bounds.contains(centre))
            return s.available;
    return screens.isEmpty() ? QRect() : screens.first().available;
}

QSize leastWithinRoom(QSize least, QSize room, int barExtent) {
    QSize allowed = least.boundedTo(room);
    if (least.height() > room.height() && least.width() <= room.width())
        allowed.setWidth(std::min(least.width() + barExtent, room.width()));
    if (least.width() > room.width() && least.height() <= room.height())
        allowed.setHeight(std::min(least.height() + barExtent, room.height()));
    return allowed;
}

namespace {

// Set on a dialog once fitted: a dialog shown again keeps what it was given.
constexpr char kFittedProperty[] = "fwFittedToScreen";

// The dialog's layout moved into a scroll area; the button box that stood in
// it (directly) goes below the area.
void scrollContent(QDialog& dialog) {
    QLayout* layout = dialog.layout();
    if (!layout)
        return;
    QDialogButtonBox* buttons = nullptr;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* b = qobject_cast<QDialogButtonBox*>(layout->itemAt(i)->widget()))
            buttons = b;
    if (buttons)
        layout->removeWidget(buttons);
    auto* inner = new QWidget;
    // Takes the layout from the dialog, and the widgets it holds with it.
    inner->setLayout(layout);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("fwDialogScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(inner);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller, 1);
    if (buttons) {
        auto* row = new QHBoxLayout;
        const QMargins m = layout->contentsMargins();
        row->setContentsMargins(m.left(), 0, m.right(), m.bottom());
        row->addWidget(buttons);
        outer->addLayout(row);
    }
}

} // namespace

void fitDialogToScreen(QDialog& dialog) {
    if (dialog.property(kFittedProperty).toBool())
        return;
    dialog.setProperty(kFittedProperty, true);
    const QRect area = availableAreaOf(dialog);
    if (area.isEmpty())
        return;
    const QSize room = (area.size() - kFrameRoom).expandedTo(QSize(64, 64));
    dialog.ensurePolished();
    if (dialog.layout())
        dialog.layout()->activate();
    const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
    // Scrolled down, the content leaves a bar's width across: the dialog is
    // that much wider where the screen has room, so that it does not scroll
    // across as well (a large desktop font on a small screen).
    int bar = 0;
    const bool scrolls = least.width() > room.width() || least.height() > room.height();
    if (scrolls) {
        scrollContent(dialog);
        dialog.setMinimumSize(dialog.minimumSizeHint().boundedTo(room));
        if (least.height() > room.height())
            bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
    }
    const QSize size = (dialog.size().expandedTo(dialog.sizeHint()) + QSize(bar, 0)).boundedTo(room);
    // A layout that held the dialog to its own size (the colour dialog's
    // does) left that size as the dialog's most when it moved into the
    // scroll area: the bar's room beside the content would be cut off again,
    // and the content would scroll across by as much.
    if (scrolls)
        dialog.setMaximumSize(dialog.maximumSize().expandedTo(size));
    dialog.resize(size.expandedTo(dialog.minimumSize()).boundedTo(room));
    // Within the area, its title bar too.
    const QRect frame(dialog.pos(), dialog.size() + kFrameRoom);
    QPoint at = dialog.pos();
    at.setX(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (at != dialog.pos())
        dialog.move(at);
}

DialogsFitScreen::DialogsFitScreen() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

DialogsFitScreen::~DialogsFitScreen() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool DialogsFitScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow())
            fitDialogToScreen(*dialog);
    }
    return false;
}

} // namespace fw

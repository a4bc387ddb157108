/*
 * Estimates what opening many windows would cost from the first few opened. A Measure notes the
 * windows and the resident memory at its making; the first later call on it fixes the list of
 * windows opened since, and the growth over their number is what CostOf turns into words. Measured
 * off the screen, new document windows are caught by an application-wide event filter and drawn
 * into pictures instead. Opened windows are held through QPointer, so one deleted in between reads
 * as null and is passed over.
 */
#include "util/ui/ManyWindows.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include "framework/core/MachineMemory.h"
#include "framework/gui/Window.h"

namespace tv::ManyWindows {


QString BytesInWords(double bytes) {
    constexpr double kMB = 1024.0 * 1024.0, kGB = kMB * 1024.0;
    return bytes >= kGB ? QStringLiteral("%1 GB").arg(bytes / kGB, 0, 'f', 1)
                        : QStringLiteral("%1 MB").arg(bytes / kMB, 0, 'f', 1);
}

// Without a positive window size the words stay empty and pastMemory false. For 404 windows of 2
// MB the total is 404 * 2 * 2 = 1616 MB, said as 1.6 GB.
Cost CostOf(qsizetype windows, std::optional<std::int64_t> windowBytes, std::optional<std::int64_t> freeBytes,
            bool limited) {
    Cost c;
    if (!windowBytes || *windowBytes <= 0)
        return c;
    // As much again in the display server, which holds each window's picture.
    const double all = double(windows) * double(*windowBytes) * 2;
    c.words = QStringLiteral(" One takes about %1 here and as much in the display server: the %2 would take about %3")
                  .arg(BytesInWords(double(*windowBytes)))
                  .arg(windows)
                  .arg(BytesInWords(all));
    // Unknown free memory leaves pastMemory false; zero counts as known, and any total exceeds it.
    if (!freeBytes || *freeBytes < 0) {
        c.words += QLatin1Char('.');
        return c;
    }
    c.words += limited ? QStringLiteral(", and the program's memory limit leaves it %1.").arg(BytesInWords(double(*freeBytes)))
                       : QStringLiteral(", and the machine has %1 free.").arg(BytesInWords(double(*freeBytes)));
    c.pastMemory = all > double(*freeBytes);
    return c;
}

// Sees each document window that is about to show (its polish and its show
// event come before the display is asked to map it) and marks it to stay
// off the screen.
class OffScreen::Watch : public QObject {
public:
    explicit Watch(OffScreen& owner) : owner_(owner) { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Polish && event->type() != QEvent::Show)
            return false;
        auto* w = object->isWidgetType() ? dynamic_cast<fw::Window*>(object) : nullptr;
        // Polish and Show both pass here: the attribute set at the first keeps the window from
        // entering kept_ twice.
        if (!w || !w->isWindow() || w->kind() != fw::WindowKind::Document || owner_.before_.contains(w) ||
            w->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        w->setAttribute(Qt::WA_DontShowOnScreen);
        owner_.kept_.append(w);
        return false;
    }

private:
    OffScreen& owner_;
};

OffScreen::OffScreen() : before_(fw::Window::windows()) {
    if (QCoreApplication::instance())
        watch_ = new Watch(*this);
}

OffScreen::~OffScreen() { end(); }

// Deleting the filter takes it off the application. The pointer is left null, so bringOn and the
// destructor can call this again.
void OffScreen::end() { delete std::exchange(watch_, nullptr); }

QList<QImage> OffScreen::draw(const QList<QPointer<fw::Window>>& windows) {
    QList<QImage> pictures;
    for (const QPointer<fw::Window>& w : windows) {
        if (!w || !w->isVisible() || w->size().isEmpty())
            continue;
        const qreal ratio = w->devicePixelRatioF();
        // Device pixels: a window of 800 x 600 at ratio 2 gets 1600 x 1200 pixels of four bytes,
        // about 7.3 MB.
        QImage picture(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            continue;
        picture.setDevicePixelRatio(ratio);
        // A new QImage's pixels are uninitialised, and render may not cover them all.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        w->render(&painter);
        painter.end();
        pictures.append(std::move(picture));
    }
    return pictures;
}

void OffScreen::bringOn() {
    // The filter must go first: it would see the show below, mark the window again and append to
    // kept_ during the loop.
    end();
    for (const QPointer<fw::Window>& w : kept_) {
        if (!w)
            continue;
        // The attribute takes effect when a window is shown, so a visible one is hidden and shown
        // again around the change.
        const bool shown = w->isVisible();
        if (shown)
            w->hide();
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
        if (shown)
            w->show();
    }
    kept_.clear();
}

Measure::Measure(Where where) : before_(fw::Window::windows()), residentBefore_(fw::residentMemory()) {
    if (where == Where::OffScreen)
        offScreen_.emplace();
}

void Measure::take() {
    // The list is fixed once; windows opened after the first call are not counted.
    if (std::exchange(taken_, true))
        return;
    // What opens after the measure shows as ever.
    if (offScreen_)
        offScreen_->end();
    for (fw::Window* w : fw::Window::windows())
        if (!before_.contains(w))
            opened_.append(w);
}

std::optional<std::int64_t> Measure::eachWindowBytes() {
    take();
    QList<QWidget*> shown;
    for (const QPointer<fw::Window>& w : opened_)
        if (w)
            shown.append(w);
    // Off the screen, each is drawn as the screen would hold it, and
    // measured so.
    QList<QImage> drawn;
    if (offScreen_)
        drawn = OffScreen::draw(opened_);
    else
        fw::waitUntilOnScreen(shown, kMeasuredWithinMs);
    // The pictures in drawn must still be alive here, or their memory would be missing from the
    // growth.
    const std::optional<std::int64_t> is = fw::residentMemory();
    // Growth from 100 MB to 106 MB over three windows gives 2 MB each; the empty test also
    // prevents a division by zero.
    if (!residentBefore_ || !is || *is <= *residentBefore_ || shown.isEmpty())
        return std::nullopt;
    return (*is - *residentBefore_) / shown.size();
}

void CloseAtOnce(const QList<QPointer<fw::Window>>& windows) {
    for (const QPointer<fw::Window>& w : windows)
        if (w)
            w->close();
    // Only a deletion already posted is carried out here, so a window that refuses to close stays.
    for (const QPointer<fw::Window>& w : windows)
        if (w)
            QCoreApplication::sendPostedEvents(w, QEvent::DeferredDelete);
}

void Measure::closeOpened() {
    take();
    CloseAtOnce(opened_);
}

void Measure::showOpened(bool shown) {
    take();
    // Before setVisible, which would otherwise show the windows with the off-screen mark still
    // set.
    if (shown && offScreen_)
        offScreen_->bringOn();
    for (const QPointer<fw::Window>& w : opened_)
        if (w)
            w->setVisible(shown);
}

qsizetype Measure::openedCount() {
    take();
    return opened_.size();
}

} // namespace tv::ManyWindows

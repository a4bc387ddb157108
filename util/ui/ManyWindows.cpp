#include "util/ui/ManyWindows.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>

#include "framework/core/MachineMemory.h"
#include "framework/gui/Window.h"

namespace tv::ManyWindows {


QString BytesInWords(double bytes) {
    constexpr double kMB = 1024.0 * 1024.0, kGB = kMB * 1024.0;
    return bytes >= kGB ? QStringLiteral("%1 GB").arg(bytes / kGB, 0, 'f', 1)
                        : QStringLiteral("%1 MB").arg(bytes / kMB, 0, 'f', 1);
}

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
    if (!freeBytes || *freeBytes < 0) {
        c.words += QLatin1Char('.');
        return c;
    }
    c.words += limited ? QStringLiteral(", and the program's memory limit leaves it %1.").arg(BytesInWords(double(*freeBytes)))
                       : QStringLiteral(", and the machine has %1 free.").arg(BytesInWords(double(*freeBytes)));
    c.pastMemory = all > double(*freeBytes);
    return c;
}

Measure::Measure() : before_(fw::Window::windows()), residentBefore_(fw::residentMemory()) {}

void Measure::take() {
    if (std::exchange(taken_, true))
        return;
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
    fw::waitUntilOnScreen(shown, kMeasuredWithinMs);
    const std::optional<std::int64_t> is = fw::residentMemory();
    if (!residentBefore_ || !is || *is <= *residentBefore_ || shown.isEmpty())
        return std::nullopt;
    return (*is - *residentBefore_) / shown.size();
}

void CloseAtOnce(const QList<QPointer<fw::Window>>& windows) {
    for (const QPointer<fw::Window>& w : windows)
        if (w)
            w->close();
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
    for (const QPointer<fw::Window>& w : opened_)
        if (w)
            w->setVisible(shown);
}

qsizetype Measure::openedCount() {
    take();
    return opened_.size();
}

} // namespace tv::ManyWindows

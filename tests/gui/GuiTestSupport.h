#pragma once
// Helpers for the GUI tests: readable geometry in failure messages, and a
// catcher for what reaches the unhandled-exception report.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "framework/core/Unhandled.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ')';
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "QPoint(" << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << "QSize(" << s.width() << ", " << s.height() << ')'; }
QT_END_NAMESPACE

namespace guitest {

class ReportCatcher {
public:
    ReportCatcher() {
        previous_ = fw::setUnhandledExceptionHandler([this](const fw::RuntimeException& e) { messages << e.message(); });
    }
    ~ReportCatcher() { fw::setUnhandledExceptionHandler(previous_); }
    QStringList messages;

private:
    fw::UnhandledExceptionHandler previous_;
};

} // namespace guitest

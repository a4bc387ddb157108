#pragma once
// A focused control with fixed text metrics and fake ticks, pressed at text
// positions with real mouse events.
//
//   tvtest::MouseKit kit(QStringLiteral("say don't_go"));
//   kit.click(0, 6);                 // a press and release at (0, 6)
//   kit.later(5);                    // five ticks pass
//   kit.click(0, 6);                 // the word "don't" is selected
//   kit.selection();                 // "4-9"
#include <QPoint>
#include <QTest>

#include "framework/core/Clock.h"
#include "framework/core/TextMetrics.h"
#include "tests/richtext/ui/KeysKit.h"

namespace tvtest {

struct MouseKit : KeysKit<> {
    explicit MouseKit(const QString& text, int width = 500, int height = 300, bool bars = false)
        : KeysKit<>(text, width, height, bars) {
        refresh();
        // A first press always starts a series, whatever the clock says.
        later(1000);
    }

    // The fake clock moves on by that many sixtieths of a second.
    void later(std::int64_t ticks) { now += ticks; }

    // The point where a press puts the caret at (paragraph, offset): the
    // first that the document's hit test maps there (never (0, 0), which
    // QTest takes for the control's centre).
    QPoint at(std::int64_t paragraph, std::int64_t offset) const {
        for (int y = 1; y < control->height(); y += 2)
            for (int x = 0; x < control->width(); ++x) {
                const auto p = doc()->findInsertionOffset(x, y);
                if (p && p->paragraph == paragraph && p->offset == offset)
                    return QPoint(x, y);
            }
        ADD_FAILURE() << "no point for (" << paragraph << "," << offset << ")";
        return {};
    }

    void click(std::int64_t paragraph, std::int64_t offset, Qt::KeyboardModifiers mods = {}) {
        click(at(paragraph, offset), mods);
    }
    void click(QPoint point, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(control, Qt::LeftButton, mods, point);
    }

    // The first paragraph's characters up to end made a link to target.
    void makeLink(std::int64_t end, const QString& target) {
        doc()->selectSegment(0, 0, 0, end);
        control->changeHyperLink(target, false);
        doc()->deselectAll();
        refresh();
    }
    // A text of that many short paragraphs, enough to scroll.
    static QString lines(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        return text;
    }

    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics useFixed{fixed};
    std::int64_t now = 0;
    fw::Clock::Override clock{{[this] { return (double(now) + 0.5) * 1e6 / 60.0; }, {}}};
};

} // namespace tvtest

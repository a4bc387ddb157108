#pragma once
// Where a document position of a formatted-text pane shows, for tests that
// click into it: found by the pane's own hit test, so the point is one the
// pane maps back to that very position.
//
//   QTest::mouseClick(pane, Qt::LeftButton, {}, tvtest::pointOf(*pane, 2, 3));
#include <cstdint>

#include <QApplication>
#include <QPoint>

#include "document/ui/FPane.h"
#include "richtext/FTInsertionOffset.h"

namespace tvtest {

// The first point, scanning down and then across, whose position is the
// paragraph's offset (a click there puts the caret before that character);
// (-1, -1) when the pane shows no such position.
inline QPoint pointOf(tv::FPane& pane, std::int64_t paragraph, std::int64_t offset) {
    pane.updateDisplay(true, true);
    QApplication::processEvents();
    for (int y = 1; y < pane.height(); y += 2) {
        const auto row = pane.getClickIO(pane.width() / 2, y);
        const auto left = pane.getClickIO(2, y);
        const auto probe = row ? row : left;
        if (!probe || probe->paragraph != paragraph)
            continue;
        for (int x = 0; x < pane.width(); ++x)
            if (const auto at = pane.getClickIO(x, y); at && at->paragraph == paragraph && at->offset == offset)
                return {x, y};
    }
    return {-1, -1};
}

// The caret's paragraph and offset.
inline std::pair<std::int64_t, std::int64_t> caretOf(const tv::FPane& pane) {
    const auto at = pane.getDoc()->getInsertionOffset();
    return {at->paragraph, at->offset};
}

} // namespace tvtest

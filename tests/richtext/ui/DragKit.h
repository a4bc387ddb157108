#pragma once
// The mouse kit (a focused control, fixed text metrics, fake ticks) with
// pictures allowed, the undo history at hand and drops carried onto the
// control as Qt's drag loop delivers them.
//
//   tvtest::DragKit kit(QStringLiteral("xyz"));
//   kit.dropOn(kit.at(0, 3), data);                // enter, move and drop events
//   kit.undo().getUndoName();                      // "Drop"
#include <QMimeData>
#include <QPoint>
#include <QUrl>

#include "richtext/undo/FTCUndoManager.h"
#include "support/DragEvents.h"
#include "tests/richtext/ui/MouseKit.h"

namespace tvtest {

struct DragKit : MouseKit {
    explicit DragKit(const QString& text, int width = 500, int height = 300, bool bars = false)
        : MouseKit(text, width, height, bars) {
        control->AllowPictures = true;
        control->TextChanged.bind([this] { ++textChanges; });
    }

    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        doc()->selectSegment(p1, o1, p2, o2);
        control->updateDisplay(true, true);
    }
    tv::FTCUndoManager& undo() const { return *control->getUndoManager(); }
    // Carries data onto the control at the point as Qt's drag loop would.
    Qt::DropAction dropOn(QPoint point, const QMimeData& data) const { return dropOnto(control, point, data); }

    int textChanges = 0;
};

// Local files as the file manager offers them.
inline void offerFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
}

} // namespace tvtest

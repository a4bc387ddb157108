#pragma once
// A paragraph built item by item for the paragraph model's tests, numbered
// after each item, and a short text of its items' shape:
// "[ab]" a run, "*[ab]" a bold run, "T" a tab, "P" a picture, "M" a marker.
#include <vector>

#include <QImage>
#include <QStringList>

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tvtest {

struct ParagraphKit {
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTParagraph> p = tv::FTParagraph::make(control);

    ParagraphKit& run(const char* s, bool bold = false) {
        auto r = fw::Ref<tv::FTStyleRun>::make(control, QString::fromUtf8(s), true);
        if (bold)
            r->changeStyle(1, true);
        return add(r);
    }
    ParagraphKit& tab() { return add(fw::Ref<tv::FTTab>::make(control, true)); }
    ParagraphKit& marker() { return add(fw::Ref<tv::FTMarker>::make(control, 0)); }
    ParagraphKit& picture(int w = 2, int h = 2) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return add(fw::Ref<tv::FTPicture>::make(control, image, true, true));
    }
    ParagraphKit& add(const fw::Ref<tv::FTObject>& item) {
        p->addObjectFast(item);
        p->updatePositions(true);
        return *this;
    }
    QString shape() const { return shapeOf(p->items()); }
    template <class Items>
    static QString shapeOf(const Items& items) {
        QStringList out;
        for (const fw::Ref<tv::FTObject>& item : items) {
            if (const auto r = item.as<tv::FTStyleRun>())
                out << (r->bold ? QStringLiteral("*[") : QStringLiteral("[")) + r->getText() + QLatin1Char(']');
            else if (item.as<tv::FTPicture>())
                out << QStringLiteral("P");
            else if (item.as<tv::FTMarker>())
                out << QStringLiteral("M");
            else
                out << QStringLiteral("T");
        }
        return out.join(QLatin1Char(' '));
    }
};

} // namespace tvtest

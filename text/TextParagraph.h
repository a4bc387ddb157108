#pragma once
// A paragraph of a formatted pane read back: its format (every field set)
// and its runs in order.
//
//   for (const tv::TextParagraph& p : pane->paragraphs())
//       p.text();   // the runs' texts joined
#include <QList>
#include <QString>

#include "text/ParagraphFormat.h"
#include "text/TextRun.h"

namespace tv {

struct TextParagraph {
    ParagraphFormat format;
    QList<TextRun> runs;

    QString text() const {
        QString t;
        for (const TextRun& run : runs)
            t += run.text;
        return t;
    }
};

} // namespace tv

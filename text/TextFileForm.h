#pragma once
// How a text file was written when it was read, kept so that Save writes it
// back the same way: with its byte-order mark or not, in its encoding, and
// with its line ends (the file's first kind for the lines the user adds or
// changes, each unchanged line's own in a file that mixes them). A new text
// is UTF-8 with LF and no mark, as every other tool on the system writes one.
//
//   const tv::TextFileForm form = tv::TextFileForm::Of(source);   // before the text is taken
//   const QString written = form.withLineEnds(text);                // then encoded in form.encoding
#include <QString>
#include <QStringView>

#include "text/MixedLineEnds.h"

namespace tv {

class cText;

struct TextFileForm {
    bool bom = false;
    QString encoding;                        // cText::Encoding; "" is UTF-8
    QString lineEnd = QStringLiteral("\n");  // "\r\n", "\n" or "\r": the file's first
    MixedLineEnds mixed;                     // empty unless the file mixes its ends

    // The form of the file `source` was read from (its bytes; a source made
    // from a text, or one without a line end, has the new text's ends).
    static TextFileForm Of(const cText& source);
    // The text, its lines split at any line end, with the ends Save writes.
    QString withLineEnds(QStringView text) const;
};

} // namespace tv

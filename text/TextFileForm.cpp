#include "text/TextFileForm.h"

#include "util/cText.h"
#include "util/StringU.h"

namespace tv {

TextFileForm TextFileForm::Of(const cText& source) {
    TextFileForm form;
    form.encoding = source.Encoding();
    const QByteArray& raw = source.RawBytes();
    if (raw.isEmpty())
        return form;
    form.bom = raw.startsWith("\xEF\xBB\xBF");
    const qsizetype cr = raw.indexOf('\r');
    const qsizetype lf = raw.indexOf('\n');
    if (cr >= 0 && (lf < 0 || cr < lf))
        form.lineEnd = lf == cr + 1 ? QStringLiteral("\r\n") : QStringLiteral("\r");
    form.mixed = MixedLineEnds::Of(source);
    return form;
}

QString TextFileForm::withLineEnds(QStringView text) const {
    if (!mixed.isEmpty())
        return mixed.apply(text, lineEnd);
    return StringU::ReplaceLineEnds(text.toString(), lineEnd);
}

} // namespace tv

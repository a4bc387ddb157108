#include "framework/core/Fields.h"

namespace fw {

namespace {

// No character other than itself folds to an ASCII character that is not a
// letter (a TAB, a comma, a blank), so such a delimiter can be found without
// folding letter case, which is much faster.
bool caseless(const QString& delimiter) {
    if (delimiter.size() != 1)
        return false;
    const char16_t c = delimiter.at(0).unicode();
    return c < 0x80 && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
}

} // namespace

void Fields::assign(const QString& record, const QString& delimiter) {
    parts_.clear();
    record_ = record;
    if (record_.isEmpty())
        return;
    const QStringView text(record_);
    if (delimiter.isEmpty()) {
        parts_.append(text);
        return;
    }
    if (caseless(delimiter)) {
        // Fields of a grid file are mostly a character or two long: a plain
        // loop finds the next delimiter faster than a search call per field.
        // The fields are counted first, so the list is sized once and
        // filled without a check per field.
        const char16_t single = delimiter.at(0).unicode();
        const char16_t* const begin = text.utf16();
        const qsizetype n = text.size();
        parts_.resize(text.count(QChar(single)) + 1);
        QStringView* part = parts_.data();
        qsizetype from = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (begin[i] == single) {
                *part++ = QStringView(begin + from, i - from);
                from = i + 1;
            }
        }
        *part = QStringView(begin + from, n - from);
        return;
    }
    const qsizetype step = delimiter.size();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, from, Qt::CaseInsensitive);
        if (at < 0) {
            parts_.append(text.mid(from));
            return;
        }
        parts_.append(text.mid(from, at - from));
        from = at + step;
    }
}

} // namespace fw

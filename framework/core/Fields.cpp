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
    const bool plain = caseless(delimiter);
    const QChar single = delimiter.at(0);
    const qsizetype step = delimiter.size();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = plain ? text.indexOf(single, from) : text.indexOf(delimiter, from, Qt::CaseInsensitive);
        if (at < 0) {
            parts_.append(text.mid(from));
            return;
        }
        parts_.append(text.mid(from, at - from));
        from = at + step;
    }
}

} // namespace fw

// Reading and writing the window state of a formatted document's tag.
#include "document/FWindowState.h"

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace {

// The n-th blank-separated value read as a whole number; 0 when missing or
// not a number.
std::int64_t number(const fw::Fields& values, qsizetype n) { return fw::toInt64(fw::val(values.view(n))); }

} // namespace

PanelSettings PanelSettings::parse(const QString& text) {
    const fw::Fields values(text, QStringLiteral(" "));
    PanelSettings settings;
    // The mask is applied to the 64-bit number before it is narrowed, so a huge value cannot
    // overflow the int. 25 (16 + 8 + 1) becomes 9.
    settings.flags = int(number(values, 1) & (kTitle | kPage | kTime | kInvisibles));
    // The range is also checked before narrowing; 7 or -1 leaves the mode at 0.
    if (const std::int64_t mode = number(values, 2); mode >= 0 && mode <= 3)
        settings.mode = int(mode);
    // The number is only a test: the zoom stays text, so toText() writes it back as it was read.
    if (number(values, 3) > 0)
        settings.zoom = values.text(3);
    return settings;
}

QString PanelSettings::toText(int flags, int mode, const QString& zoom) {
    return fw::str(flags) + QLatin1Char(' ') + fw::str(mode) + QLatin1Char(' ') + zoom;
}

FWindowState FWindowState::parse(const QString& tag) {
    FWindowState state;
    const fw::Fields fields(tag, QStringLiteral(";"));
    state.panel = fields.text(1);
    // An empty field leaves bounds unset, while a short one sets them: "40 60" gives left 40, top
    // 60, width 0, height 0.
    if (const QString bounds = fields.text(2); !bounds.isEmpty()) {
        const fw::Fields values(bounds, QStringLiteral(" "));
        state.bounds = Bounds{number(values, 1), number(values, 2), number(values, 3), number(values, 4)};
    }
    if (const QString split = fields.text(3); !split.isEmpty()) {
        const fw::Fields values(split, QStringLiteral(" "));
        state.split = number(values, 1);
        state.ruler = number(values, 2) > 0;
    }
    return state;
}

// Both semicolons are written even around absent parts, because parse() finds the fields by
// position: a split of 1 alone gives ";;1 0".
QString FWindowState::toText() const {
    QString text = panel;
    text += QLatin1Char(';');
    if (bounds)
        text += fw::str(bounds->left) + QLatin1Char(' ') + fw::str(bounds->top) + QLatin1Char(' ')
                + fw::str(bounds->width) + QLatin1Char(' ') + fw::str(bounds->height);
    text += QLatin1Char(';');
    if (split)
        text += fw::str(*split) + QLatin1Char(' ') + QLatin1Char(ruler ? '1' : '0');
    return text;
}

} // namespace tv

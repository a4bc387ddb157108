#pragma once
// The script editor's settings as a value: what "Set Default" stores in
// "TavroScript.json" and every new script window starts from. Read from
// the file's bytes (a damaged file gives its reason in words and the
// defaults) and written back as compact JSON in the keys' fixed order.
//
//   ScriptEditorSettings s;                      // the defaults
//   QString why;
//   if (!ScriptEditorSettings::read(bytes, s, s, why))   // s stays the defaults
//       log(why);
//   file.writeAll(s.write());
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"

namespace tv {

struct ScriptEditorSettings {
    // 0 Preview, 1 No pages, 2 No margins, 3 No wrap.
    int mode = 0;
    QString font;
    QString fontSize = QStringLiteral("12");
    QString leftMargin = QStringLiteral("0.5");
    QString rightMargin = QStringLiteral("0.5");
    QString topMargin = QStringLiteral("0.5");
    QString bottomMargin = QStringLiteral("0.5");
    bool number = true, color = true, page = true, title = true, time = true;
    fw::Color text = fw::rgb(0x00, 0x00, 0x00);
    fw::Color back = fw::rgb(0xFF, 0xFF, 0xFF);
    fw::Color decoration = fw::rgb(0x00, 0x00, 0x00);
    fw::Color decorationBack = fw::rgb(0xFB, 0xFF, 0xC3);
    fw::Color keywords = fw::rgb(0x00, 0x00, 0xFF);
    fw::Color strings = fw::rgb(0x65, 0x00, 0xFE);
    fw::Color numbers = fw::rgb(0x00, 0x65, 0x32);
    fw::Color comments = fw::rgb(0x7F, 0x00, 0x00);
    // The printer setup's own text; empty with hasPrinter false for none.
    QString printer;
    bool hasPrinter = false;

    bool operator==(const ScriptEditorSettings&) const = default;

    static constexpr qsizetype kMaxFileBytes = qsizetype(1) << 20;
    static constexpr qsizetype kMaxPrinterBytes = qsizetype(64) << 10;
    static constexpr const char* kFileName = "TavroScript.json";

    // Reads the file's bytes (a leading byte-order mark is skipped; empty
    // bytes hold no keys): every key present replaces the value of
    // `defaults`. Bytes that are not a JSON object, or more than
    // kMaxFileBytes, answer false with the reason in words and `out` the
    // defaults. A value that does not read keeps its default, and for the
    // printer setup a note in words says why.
    static bool read(const QByteArray& bytes, const ScriptEditorSettings& defaults, ScriptEditorSettings& out,
                     QString& reason, QStringList* notes = nullptr);
    // Compact JSON, keys in their fixed order, no byte-order mark.
    QByteArray write() const;

    // Colour text: RRGGBB, or RRGGBBAA when the alpha byte is not 0.
    static QString colorText(fw::Color c);
    // A margin in inches as its text: two decimals at most, "0.5", "1".
    static QString marginText(double inches);
};

} // namespace tv

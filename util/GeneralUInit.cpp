// Start-up of the interface helper module and the line cutter every reader of
// the native text formats uses.
#include "util/GeneralU.h"

#include <QGuiApplication>

namespace tv::GeneralU {

void InitBCnt() {
    for (int p = 1; p <= 128; p *= 2)
        for (int i = 0; i < p; ++i)
            BCnt[p + i] = BCnt[i] + 1;
}

void Init() {
    gRandom = std::make_shared<fw::Random>();
    gDelete = QString(QChar(8));
    gLF = QString(QChar(10));
    gCR = QString(QChar(13));
    gRETURN = QString(QChar(13));
    gESC = QString(QChar(27));
    gDEL = QString(QChar(9));
    gBOM = QString(QChar(0xFEFF));
    // Readers turn CR, LF and CR LF alike into CR, so the choice only affects
    // how written files look to other programs.
    gEOL = QString(QChar(10));
    gUnixEOL = QString(QChar(10));
    gCRLF = QStringLiteral("\r\n");
    gNUMSP = QString(QChar(0x2007));
    gInvalRect = std::make_shared<cRect>();
    // Measuring needs the fonts of a running application; without one the
    // graphics are made at their first use.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        InitMeasuring();
    InitBCnt();
    InitColNamesLater();
}

QString NextLine(QString& text, const QString& lineEnd) {
    // A one-character line end (almost always) is looked for as a character,
    // which skips the search for a string.
    const qsizetype at = lineEnd.isEmpty()       ? -1
                         : lineEnd.size() == 1 ? text.indexOf(lineEnd.front())
                                               : text.indexOf(lineEnd, 0, Qt::CaseSensitive);
    if (at < 0) {
        QString line = text;
        text.clear();
        return line;
    }
    QString line = text.left(at);
    // Removing from the front of a text moves only its start (after one copy
    // when the text is shared), where text.mid(…) would copy the whole rest:
    // a reader that cuts every line of a long text stays linear.
    text.remove(0, at + lineEnd.size());
    return line;
}

QString NextLine(QString& text) { return NextLine(text, gFeol); }

} // namespace tv::GeneralU

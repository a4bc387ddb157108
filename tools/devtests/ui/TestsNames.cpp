// Self-tests of host names, splitting, font metrics, colours and identifiers.
#include <QFontDatabase>
#include <QHostAddress>
#include <QHostInfo>

#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/GeneralUColours.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"
#include "util/TimeU.h"

namespace tv {

void TestWindow::TestDNS() {
    // The first address the resolver gives, or its words when it gives none.
    const QHostInfo info = QHostInfo::fromName(TestString->text());
    const QString answer =
        info.addresses().isEmpty() ? info.errorString() : info.addresses().first().toString();
    TS->Flushln(answer, true);
}

void TestWindow::TestSplit() {
    // The text to split comes from TestString and the second argument, what to split it by, from
    // TestData.
    const fw::Array<QString> groups = StringU::sSplit(TestString->text(), TestData->text());
    for (const QString& g : groups)
        TS->Writeln(g);
    TS->Flushln(true);
}

void TestWindow::TestFontMetrics() {
    const int sizes[] = {9, 10, 12, 14, 18};
    const QString tab = QStringLiteral("\t");
    TS->Write(QStringLiteral("Font"));
    // Five columns for each size: the size itself, then height, ascent, em and en.
    for (int s : sizes)
        TS->Write(tab + fw::str(s) + tab + QStringLiteral("ht") + tab + QStringLiteral("asc") + tab
                  + QStringLiteral("em") + tab + QStringLiteral("en"));
    TS->Writeln();
    GeneralU::InitMeasuring();
    // The font is shared, and InitMeasuring has to run before it is reached through the pointer.
    // Setting its name and size here changes that shared object.
    fw::TextFont& font = *GeneralU::gGraphicsH;
    const fw::TextMetrics& metrics = fw::textMetrics();
    for (const QString& family : QFontDatabase::families()) {
        font.name = family;
        TS->Write(font.name);
        for (int s : sizes) {
            font.size = float(s);
            // Measures ten letters and divides by ten, so a width that comes back in whole units
            // still gives a tenth: 87 for the row gives 8.7.
            const double m = metrics.width(font, QStringLiteral("mmmmmmmmmm")) / 10;
            const double n = metrics.width(font, QStringLiteral("nnnnnnnnnn")) / 10;
            // The two tabs at the start leave the cell under the size heading empty, which keeps
            // the four figures under their own headings.
            TS->Write(tab + tab + fw::str(metrics.height(font)) + tab + fw::str(metrics.ascent(font)) + tab
                      + StringU::NStr(m, QStringLiteral("0.0")) + tab + StringU::NStr(n, QStringLiteral("0.0")));
        }
        TS->Writeln();
    }
    TS->Flushln(true);
}

void TestWindow::TestColor() {
    // The three channels differ, so a swap of red and blue would show in the written values.
    const fw::Color c = fw::rgb(0xFF, 0xEE, 0xDD);
    TS->Writeln(fw::hex(std::int64_t(c.value())));
    TS->Writeln(GeneralU::encol(c));
}

void TestWindow::TestUIDStr() { TS->Writeln(TimeU::UIDStr(true)); }

} // namespace tv

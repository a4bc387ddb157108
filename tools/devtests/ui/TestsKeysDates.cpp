// Self-tests of keys, versions, encodings, fonts and dates.
#include <QFontDatabase>
#include <QTimer>

#include "framework/core/Date.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "framework/core/Timer.h"
#include "framework/gui/Keys.h"
#include "framework/gui/TextArea.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// How often TestKeys looks at the modifiers: every ten ticks.
constexpr int kKeysInterval = 10 * 1000 / 60;

} // namespace

// Before the first TestKeys there is no timer, which counts as not running.
bool TestWindow::keysRunning() const { return keysTimer_ && keysTimer_->isActive(); }

// Stops the timer but keeps it, so that the next TestKeys can start the same one again.
void TestWindow::stopKeys() {
    if (keysTimer_)
        keysTimer_->stop();
}

void TestWindow::TestKeys() {
    // Sampled on a timer rather than in a loop, so the window stays alive;
    // Escape or a second press of "Test" ends it.
    if (!keysTimer_) {
        // The window is the timer's parent and deletes it. Making it once also means connecting it
        // once; a second connection would sample twice at each timeout.
        keysTimer_ = new QTimer(this);
        // The interval is whole-number arithmetic: 10 * 1000 / 60 is cut to 166 milliseconds,
        // about six samples a second.
        keysTimer_->setInterval(kKeysInterval);
        QObject::connect(keysTimer_, &QTimer::timeout, this, [this] { sampleKeys(); });
    }
    fw::startTimer(*keysTimer_);
}

void TestWindow::sampleKeys() {
    // Escape is looked at before the modifiers, so the sample that ends the test writes no tags.
    if (fw::Keyboard::asyncKeyDown(fw::Keyboard::virtualKeyCode(Qt::Key_Escape))) {
        stopKeys();
        return;
    }
    // Pairs each key test with its tag. The order here is the order in the log: Control and Shift
    // held together give "CTL SFT ".
    const std::pair<bool (*)(), const char*> keys[] = {
        {&fw::Keyboard::asyncCommandKey, "CMD "},
        {&fw::Keyboard::asyncControlKey, "CTL "},
        {&fw::Keyboard::asyncOptionKey, "OPT "},
        {&fw::Keyboard::asyncShiftKey, "SFT "},
    };
    // A key that stays down is written again at each sample, so the number of tags shows roughly
    // how long it was held.
    for (const auto& [held, tag] : keys)
        if (held())
            TestLog->setSelText(QString::fromLatin1(tag));
    TestLog->update();
}

void TestWindow::TestVersioning() {
    using namespace VersionU;
    TS->Writeln(QStringLiteral("BugVersion=") + fw::str(gBugVersion));
    TS->Writeln(QStringLiteral("MajorVersion=") + fw::str(gMajorVersion));
    TS->Writeln(QStringLiteral("MinorVersion=") + fw::str(gMinorVersion));
    TS->Writeln(QStringLiteral("NonReleaseVersion=") + fw::str(gNonReleaseVersion));
    TS->Writeln(QStringLiteral("PackageInfo=") + gPackageInfo);
    // Written as a fixed 0, unlike the other lines, which take their values from VersionU.
    TS->Writeln(QStringLiteral("RegionCode=") + fw::str(0));
    TS->Writeln(QStringLiteral("ShortVersion=") + gShortVersion);
    TS->Writeln(QStringLiteral("StageCode=") + fw::str(gStageCode));
}

void TestWindow::TestBOM() {
    const QByteArray t = QString(QChar(0xFEFF)).toUtf8();
    // The mark U+FEFF is the bytes EF BB BF in UTF-8, so the numbers are 239, 187 and 191. The
    // cast to an unsigned byte matters where char is signed: EF would otherwise come out as -17.
    for (const char byte : t)
        TS->Write(StringU::NStr(double(std::uint8_t(byte)), QStringLiteral("###0")));
    TS->Writeln();
    // The text is UTF-8: its number among the registered character sets is 106.
    TS->Write(QStringLiteral("  Net name=UTF-8"));
    TS->Write(QStringLiteral("  Base=") + fw::format(106, QStringLiteral("0")));
    TS->Write(QStringLiteral("  Variant=") + fw::format(0, QStringLiteral("0")));
    TS->Writeln(QStringLiteral("  Format=") + fw::format(0, QStringLiteral("0")));
    TS->Flushln(true);
}

void TestWindow::TestUnicode() {
    // Greek letters take two or more bytes each in UTF-8, so the literal has to go through
    // fromUtf8; read as Latin-1, each letter would become several characters.
    TS->Flushln(QString::fromUtf8("Μπορώ να φάω σπασμένα γυαλιά χωρίς να πάθω τίποτα. "), true);
}

void TestWindow::TestFontMetricsx() {
    // Must come before gGraphicsH is dereferenced on the next line.
    GeneralU::InitMeasuring();
    // A reference to the shared measuring font, not a copy: the last family and size set in the
    // loops remain in it afterwards.
    fw::TextFont& font = *GeneralU::gGraphicsH;
    const fw::TextMetrics& metrics = fw::textMetrics();
    for (const QString& family : QFontDatabase::families()) {
        font.name = family;
        for (const float size : {9.0f, 10.0f, 12.0f, 14.0f, 18.0f}) {
            font.size = size;
            TS->Write(fw::str(double(float(font.size))) + QLatin1Char(' ') + fw::str(metrics.height(font))
                      + QLatin1Char(' ') + fw::str(metrics.ascent(font)) + QStringLiteral("; "));
        }
        TS->Flushln(family, true);
    }
    TS->Flushln(true);
}

void TestWindow::TestParseDate() {
    // The result is optional, and longDate is called only when there is a date; text that does not
    // parse takes the error words instead.
    const std::optional<fw::Date> date = fw::Date::parse(TestString->text());
    TS->Flushln(date ? date->longDate() : QStringLiteral("Format error"), true);
}

} // namespace tv

// Self-tests of vectors, variants, memory blocks and dictionaries, and the
// two test objects they use.
#include "framework/core/Date.h"
#include "framework/core/Dictionary.h"
#include "framework/core/MemoryBlock.h"
#include "framework/core/Numbers.h"
#include "grid/GIObject.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/WICIObject.h"
#include "tools/devtests/WIObject.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VariantVector.h"

namespace tv {

namespace {

QString numberText(double v) { return StringU::NStr(v, QStringLiteral("-0.###")); }

// A date held as an object, as the variant of a new date is.
class DateObject : public fw::Object {
public:
    QString className() const override { return QStringLiteral("Date"); }
    fw::Date date;
};

} // namespace

void WIObject::Write(OStream& stream) { stream.Write(QStringLiteral("WIObject ") + numberText(sortval)); }

void WICIObject::Write(OStream& stream) { stream.Write(QStringLiteral("WICIObject ") + numberText(sortval)); }

std::int64_t WICIObject::Compare(const fw::Variant& other, std::int64_t) {
    // The variant is asked whether it holds an object before it is read as one; otherwise a null
    // reference stands in, which the next test turns away.
    const fw::Ref<fw::Object> object = other.isObject() ? other.toObject() : fw::Ref<fw::Object>();
    if (!object || !object.is<WICIObject>())
        return 0;
    const double theirs = other.toRef<WICIObject>()->sortval;
    if (sortval > theirs)
        return -1;
    if (sortval < theirs)
        return 1;
    return 0;
}

void TestWindow::TestVariantVector() {
    auto v = fw::Ref<VariantVector>::make();
    const auto gi = [](double x) { return fw::Variant(fw::Ref<GIObject>::make(x)); };
    const auto wi = [](double x) { return fw::Variant(fw::Ref<WIObject>::make(x)); };
    const auto wici = [](double x) { return fw::Variant(fw::Ref<WICIObject>::make(x)); };
    // Mixes whole and fractional numbers, booleans, texts and three kinds of object, with negative
    // values among them. The number 2 and the text "2" are both there to show how the sort places
    // them.
    const fw::Variant values[] = {
        fw::Variant(5),      fw::Variant(false),       gi(28.7),
        wici(23.2),          wi(35.4),                 fw::Variant(2),
        fw::Variant(QStringLiteral("2")),              wi(-2),
        fw::Variant(QStringLiteral("dog")),            fw::Variant(QStringLiteral("cat")),
        wi(-9561.2),         fw::Variant(QStringLiteral("monkey")),
        gi(-123.456),        fw::Variant(3),           wici(-5.2),
        fw::Variant(-3.72),  fw::Variant(true),        fw::Variant(0),
        wici(100000.2),      gi(1.2),
    };
    for (const fw::Variant& value : values)
        v->Push(value);
    TS->Writeln(QStringLiteral("Variant Vector"));
    v->Write(*TS, true);
    TS->Writeln(QStringLiteral("After Sort Up"));
    v->Sort(true);
    v->Write(*TS, true);
    // The second sort starts from the order the first one left, not from the order in which the
    // values were pushed.
    v->Sort(false, 0);
    TS->Writeln(QStringLiteral("After Sort Down"));
    v->Write(*TS, true);
}

void TestWindow::TestDateType() {
    // Wraps an object in the variant, so the code written is the one for an object whose class
    // calls itself "Date".
    const fw::Variant date(fw::Ref<DateObject>::make());
    TS->Writeln(fw::str(date.typeCode()));
}

void TestWindow::TestMemoryBlock() {
    fw::MemoryBlock m(1000);
    // Bytes 1 and 2 are given -1 and 255, which share the bit pattern FF; reading them back shows
    // whether a byte is taken as signed.
    m.setByte(0, 1);
    m.setByte(1, -1);
    m.setByte(2, 255);
    for (int i = 0; i < 3; ++i)
        TS->Writeln(double(m.byte(i)));
    TS->Flushln(true);
    // Shows bytes 0 to 20 in binary, octal and hex. The two doubles written below fill bytes 0 to
    // 15, so the last five lines show bytes that this test never sets.
    const auto dump = [&] {
        for (int i = 0; i <= 20; ++i) {
            const int b = m.byte(i);
            TS->Writeln(StringU::NStr(i, QStringLiteral("#0")) + QStringLiteral(": ") + StringU::BinStr(b, 8)
                        + QLatin1Char(' ') + StringU::OctStr(b, 3) + QLatin1Char(' ') + StringU::HexStr(b, 2));
        }
    };
    // Overwrites the three bytes set above. As an IEEE double, 1/3 is 3FD5555555555555, so the
    // dump has six bytes of 55 with D5 and 3F at one end, and which end tells the byte order.
    m.setDoubleValue(0, 1.0 / 3.0);
    dump();
    TS->Flushln(true);
    // Offset 8 is the first byte after the earlier double, so the second dump should repeat its
    // first eight lines.
    m.setDoubleValue(8, 111111.11111111111);
    dump();
}

void TestWindow::TestVariantComparisons() {
    TS->Writeln(QStringLiteral("Variant comparisons"));
    // Two variants made separately from equal text, so the comparison has to go by value and not
    // by being the same object.
    const fw::Variant s1(QStringLiteral("*")), s2(QStringLiteral("*"));
    TS->Writeln(s1 == s2 ? QStringLiteral("v1=\"*\", v2=\"*\" equality OK")
                         : QStringLiteral("v1=\"*\", v2=\"*\" equality failed"));
    const fw::Variant i1(7), i2(7);
    TS->Writeln(i1 == i2 ? QStringLiteral("v1=7, v2=7 equality OK") : QStringLiteral("v1=7, v2=7 equality failed"));
}

void TestWindow::TestNimbrel() {}

void TestWindow::TestDictionary() {
    auto d = fw::Dictionary::create();
    // Eleven entries, 0 to 10, each stored under a key equal to its value, so a misplaced pair is
    // easy to see in the dump.
    for (int i = 0; i <= 10; ++i)
        d->setValue(fw::Variant(i), fw::Variant(i));
    // The result goes to the Log stream, not to TS as in the other tests here.
    OStream& log = GeneralU::Log();
    log.Write(d);
    log.Flushln(true);
}

void TestWindow::TestODBC() {}

} // namespace tv

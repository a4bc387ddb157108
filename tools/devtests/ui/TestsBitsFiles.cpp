// Self-tests of bit sets, lines, fields and files, and the timing loops.
#include <cmath>
#include <vector>

#include "framework/core/Clock.h"
#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/WIObject.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/BitVector.h"
#include "util/ExtendsU.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The largest file TestNextLine reads whole.
constexpr qint64 kMaxLinesFile = qint64(64) << 20;

} // namespace

void TestWindow::TestBitVector() {
    fw::Ref<BitVector> b;
    // Holds b by reference, so each call describes the set that b points to at that moment,
    // including the ones made later.
    const auto line = [&] {
        TS->Writeln(b->Str() + QStringLiteral(": ") + fw::str(b->Count()) + QLatin1Char(' ')
                    + ExtendsU::Str(b->TestZero(true)));
    };
    // The lengths lie around the 64-bit word: 64 fills one word exactly, 7 leaves most of a word
    // spare, and 65 needs a second word for its last bit, index 64.
    for (const int length : {64, 7, 65}) {
        b = fw::Ref<BitVector>::make(length, false);
        line();
        b->setBit(length - 1, true);
        line();
    }
    // A word stored straight into the set: its bits past the length show nowhere.
    b = fw::Ref<BitVector>::make(7, false);
    // The mask comes to 0xFFFFFFFFFFFFFF80: bits 0 to 6, the seven members of the set, are clear,
    // and each bit from 7 up is set.
    b->Data[0] = std::uint64_t(-1) & std::uint64_t(-128);
    line();
}

void TestWindow::TestNextLine() {
    const QString chosen = ChooseOpenFile();
    // An empty text stands in when the dialog gives no path, so the loop below still has an object
    // to read from.
    fw::Ref<cText> text = fw::Ref<cText>::make();
    if (!chosen.isEmpty()) {
        const fw::FolderItem file = fw::FolderItem::fromNativePath(chosen);
        QByteArray bytes;
        QString reason;
        if (!FileU::ReadFileLimited(file, kMaxLinesFile, bytes, reason)) {
            TS->Writeln(QStringLiteral("Not a readable text file: ") + reason);
            return;
        }
        text = fw::Ref<cText>::make(bytes);
        text->file = file;
    }
    // The end is tested after the line is written, so even an empty text gives one starred line.
    do
        TS->Writeln(QStringLiteral("**") + text->NextLine() + QStringLiteral("**"));
    while (!text->EOF_());
}

void TestWindow::TestInfMeasure() {
    const QString s = TestString->text();
    std::vector<std::int64_t> counts;
    std::int64_t N = 0;
    // Fields are numbered from 1 here, hence the loop from 1 up to and including the count.
    const qsizetype fields = fw::countFields(s, QStringLiteral(","));
    for (qsizetype i = 1; i <= fields; ++i) {
        const std::int64_t a = fw::toInt64(fw::val(fw::nthField(s, QStringLiteral(","), i)));
        counts.push_back(a);
        N += a;
    }
    // A sum below 1 ends the test without output; it also keeps N out of the division below when
    // it is 0.
    if (N < 1)
        return;
    // Sums -a * ln(a / N), which is N times the entropy in nats. For "3,1", N is 4 and the terms
    // are 0.863 and 1.386, so total is about 2.25. A count of 0 is passed over because its
    // logarithm has no finite value.
    double total = 0;
    for (const std::int64_t a : counts)
        if (a > 0)
            total -= double(a) * std::log(double(a) / double(N));
    TS->Flushln(s + QStringLiteral(": ") + StringU::NStr(total, QStringLiteral("##0.00")), true);
}

void TestWindow::TestReplaceNthField() {
    // TestData carries two arguments split by a comma: the replacement text, then the field
    // number. With "X,2" there and "a,b,c" in TestString, the call asks for X in place of field 2.
    const QString d = TestData->text();
    const qsizetype n = qsizetype(fw::toInt64(fw::val(fw::nthField(d, QStringLiteral(","), 2))));
    TS->Writeln(StringU::ReplaceNthField(TestString->text(), fw::nthField(d, QStringLiteral(","), 1),
                                         QStringLiteral(","), n));
}

void TestWindow::TestDeleteOldFiles() {
    // Only the Temp folder of the program's documents, never made here; what
    // would go is listed and asked about first.
    const fw::FolderItem documents = FileU::GetFolder(QStringLiteral("Tavro"));
    const fw::FolderItem folder = documents.isNull() ? fw::FolderItem() : documents.child(QStringLiteral("Temp"));
    const double seconds = fw::val(TestString->text());
    // Written as a negated comparison so that a NaN is refused along with 0 and negative ages.
    if (!(seconds > 0)) {
        TS->Writeln(QStringLiteral("Give an age in seconds above 0"));
        return;
    }
    if (folder.isNull() || !folder.isFolder()) {
        // Minus 1 tells a missing folder apart from 0, which is written when nothing was deleted.
        TS->Writeln(-1.0);
        return;
    }
    const QList<fw::FolderItem> old = FileU::OldFiles(folder, seconds);
    for (const fw::FolderItem& item : old)
        TS->Writeln(item.name() + QStringLiteral("  ") + item.creationDate().sqlDateTime());
    // The names go out before the question is put, since the answer depends on having seen them.
    TS->Flush();
    int deleted = 0;
    if (!old.isEmpty()
        && GeneralU::ShowConfirm(QStringLiteral("Delete %1 from %2?")
                                      .arg(old.size() == 1 ? QStringLiteral("this item")
                                                           : QStringLiteral("these %1 items").arg(old.size()),
                                           folder.nativePath()),
                                 QString(), this, QStringLiteral("Delete"))
               == 1) {
        for (const fw::FolderItem& item : old) {
            item.remove();
            ++deleted;
        }
    }
    TS->Writeln(double(deleted));
}

void TestWindow::TestRemoveAllFromTo() {}

void TestWindow::TestSpeed() {
    const auto object = fw::Ref<WIObject>::make(0);
    // Held through the base type, so that the second loop times a test from fw::Object down to
    // WIObject.
    const fw::Ref<fw::Object> asObject = object;
    tstart = fw::Clock::microseconds();
    LogTime();
    // The volatile counter must be loaded and stored on each pass, which keeps the compiler from
    // dropping an otherwise empty loop. It makes 1,000,001 passes, the same as the loop below.
    for (volatile int i = 0; i <= 1000000;) {
        i = i + 1;
    }
    LogTime();
    // Volatile so that each pass has to store its result; without that the type test could be
    // moved out of the loop or removed.
    volatile bool is = false;
    for (int i = 0; i <= 1000000; ++i)
        is = asObject.is<WIObject>();
    (void)is;
    LogTime();
}

} // namespace tv

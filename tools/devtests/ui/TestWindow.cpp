// The self-test window: its controls, its "Tests" menu, the log stream and
// the harness the tests share (DoTest, LogTime, TestAppend).
#include "tools/devtests/ui/TestWindow.h"

#include <memory>
#include <vector>

#include "framework/core/Clock.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "util/DeclareU.h"

namespace tv {

namespace {

// The "Tests" menu lives in the shared menu bar while a self-test window is
// open; only a self-test window answers its items, so elsewhere it is off.
int gOpenWindows = 0;
const QString kMenu = QStringLiteral("TestsMenu");
const QString kItem = QStringLiteral("TestsItem");

void addTestsMenu() {
    fw::MenuItem& bar = fw::MenuBar::model();
    if (bar.find(kMenu))
        return;
    // Held here until the bar holds it: a failed allocation on the way
    // leaves neither the menu nor its items behind.
    auto menu = std::make_unique<fw::MenuItem>(kMenu, QStringLiteral("Tests"));
    menu->setVisible(true);
    int index = 0;
    for (const TestWindow::Entry& e : TestWindow::Tests()) {
        auto* item = new fw::MenuItem(kItem, QString::fromLatin1(e.name));
        item->setIndex(index++);
        item->setAutoEnabled(true);
        item->setVisible(true);
        menu->append(item);
    }
    // Before the Help menu, the bar's last, when there is one.
    const int help = bar.count() > 0 && bar.item(bar.count() - 1)->name() == QStringLiteral("HelpMenu")
                         ? bar.count() - 1
                         : bar.count();
    bar.insert(help, menu.get());
    menu.release();
    fw::MenuBar::changed();
}

void removeTestsMenu() {
    fw::MenuItem& bar = fw::MenuBar::model();
    for (int i = 0; i < bar.count(); ++i)
        if (bar.item(i)->name() == kMenu) {
            bar.remove(i);
            fw::MenuBar::changed();
            return;
        }
}

// One sentence, "I can eat glass and it doesn't hurt me", in ten languages.
const char* const kSamples[] = {
    "Я могу есть стекло, оно мне не вредит.",
    "میں کانچ کھا سکتا ہوں اور مجھے تکلیف نہیں ہوتی ۔",
    "أنا قادر على أكل الزجاج و هذا لا يؤلمني.",
    "我能吞下玻璃而不伤身体。",
    "私はガラスを食べられます。それは私を傷つけません。",
    "Μπορώ να φάω σπασμένα γυαλιά χωρίς να πάθω τίποτα. ",
    "Puedo comer vidrio, no me hace daño.",
    "Dji pou magnî do vêre, çoula m' freut nén må.",
    "Aš galiu valgyti stiklą ir jis manęs nežeidžia.",
    "Eg kan eta glas, ho skaðar meg ikkje.",
};

} // namespace

const std::vector<TestWindow::Entry>& TestWindow::Tests() {
    static const std::vector<Entry> tests{
        {"TestVariantVector", &TestWindow::TestVariantVector},
        {"TestDateType", &TestWindow::TestDateType},
        {"TestMemoryBlock", &TestWindow::TestMemoryBlock},
        {"TestVariantComparisons", &TestWindow::TestVariantComparisons},
        {"TestNimbrel", &TestWindow::TestNimbrel},
        {"TestDictionary", &TestWindow::TestDictionary},
        {"TestODBC", &TestWindow::TestODBC},
        {"TestBitVector", &TestWindow::TestBitVector},
        {"TestNextLine", &TestWindow::TestNextLine},
        {"TestInfMeasure", &TestWindow::TestInfMeasure},
        {"TestReplaceNthField", &TestWindow::TestReplaceNthField},
        {"TestDeleteOldFiles", &TestWindow::TestDeleteOldFiles},
        {"TestKeys", &TestWindow::TestKeys},
        {"TestVersioning", &TestWindow::TestVersioning},
        {"TestBOM", &TestWindow::TestBOM},
        {"TestUnicode", &TestWindow::TestUnicode},
        {"TestFontMetricsx", &TestWindow::TestFontMetricsx},
        {"TestParseDate", &TestWindow::TestParseDate},
        {"TestXML", &TestWindow::TestXML},
        {"TestXMLDoc", &TestWindow::TestXMLDoc},
        {"TestRemoveAllFromTo", &TestWindow::TestRemoveAllFromTo},
        {"TestSpeed", &TestWindow::TestSpeed},
        {"TestBinomial", &TestWindow::TestBinomial},
        {"TestInfMeasures", &TestWindow::TestInfMeasures},
        {"TestInfMeasuresx", &TestWindow::TestInfMeasuresx},
        {"TestDouble3", &TestWindow::TestDouble3},
        {"TestDNS", &TestWindow::TestDNS},
        {"TestSplit", &TestWindow::TestSplit},
        {"TestFontMetrics", &TestWindow::TestFontMetrics},
        {"TestColor", &TestWindow::TestColor},
        {"TestUIDStr", &TestWindow::TestUIDStr},
        {"TestGetSaveInfo", &TestWindow::TestGetSaveInfo},
        {"TestRelativePath", &TestWindow::TestRelativePath},
        {"TestFindFile", &TestWindow::TestFindFile},
        {"TestMannWhitney", &TestWindow::TestMannWhitney},
        {"TestHistogram", &TestWindow::TestHistogram},
        {"TestWebDecode", &TestWindow::TestWebDecode},
        {"TestsSplitPS", &TestWindow::TestsSplitPS},
        {"TestAppend", &TestWindow::TestAppend},
    };
    return tests;
}

TestWindow::TestWindow() : DeveloperWindow(QStringLiteral("Tests"), 600, 500) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setBackColor(Qt::white);
    const QFont system12 = fw::makeFont(QStringLiteral("System"), 12);

    TestLog = add<EditPane>(QStringLiteral("TestLog"), 0, 100, 600, 300);
    TestLog->setAnchors(fw::AnchorAll);
    TestLog->setSpokenName(QStringLiteral("Test log"));
    TestLog->setTextFont(QStringLiteral("System"));
    TestLog->setTextSize(10);

    PushButton1 = add<fw::PushButton>(QStringLiteral("PushButton1"), 490, 14, 100, 20);
    PushButton1->setCaption(QStringLiteral("Test"));
    PushButton1->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    PushButton1->qt()->setFont(system12);
    PushButton1->Action.bind([this] { DoTest(); });

    TestData = add<fw::TextField>(QStringLiteral("TestData"), 6, 8, 442, 22);
    TestData->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    TestData->setSpokenName(QStringLiteral("Test data"));
    TestData->qt()->setFont(system12);

    TestString = add<fw::TextArea>(QStringLiteral("TestString"), 6, 47, 588, 41);
    TestString->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    TestString->setSpokenName(QStringLiteral("Test string"));
    TestString->qt()->setFont(system12);
    // Typed test input stays exactly as typed.
    DeclareU::DisableAutocorrect(TestString->qt());
    TestString->SelChange.bind([this] { TestString_SelChange(); });

    ListBox1 = add<fw::ListBox>(QStringLiteral("ListBox1"), 0, 400, 600, 100);
    ListBox1->setAnchors(fw::AnchorLeft | fw::AnchorRight | fw::AnchorBottom);
    ListBox1->setSpokenName(QStringLiteral("Samples"));
    for (const char* row : kSamples)
        ListBox1->addRow(QString::fromUtf8(row));
    ListBox1_Open();

    // A new window runs TestSplit.
    for (std::size_t i = 0; i < Tests().size(); ++i)
        if (QLatin1String(Tests()[i].name) == QLatin1String("TestSplit"))
            chosen_ = int(i);
    addMenuHandler(kItem, [this](int index) {
        choose(index);
        return true;
    });
    // A making that fails from here on runs no destructor: the menu the
    // windows share goes with the last of them all the same.
    ++gOpenWindows;
    try {
        addTestsMenu();
        showWindow();
    } catch (...) {
        if (--gOpenWindows == 0)
            removeTestsMenu();
        throw;
    }
}

TestWindow::~TestWindow() {
    if (--gOpenWindows == 0)
        removeTestsMenu();
}

void TestWindow::ListBox1_Open() {
    // The sample rows are there to be edited in their own scripts: a click on
    // the selected row opens its text.
    ListBox1->model().setColumnType(0, fw::ListBoxModel::TypeEditable);
}

void TestWindow::Event_Open() { TS = std::make_unique<EditPaneStream>(TestLog, QStringLiteral("-0"), 1000); }

void TestWindow::Event_EnableMenuItems() {
    fw::MenuItem* menu = fw::MenuBar::model().find(kMenu);
    if (!menu)
        return;
    for (fw::MenuItem* item : menu->items()) {
        item->setEnabled(true);
        item->setChecked(item->index() == chosen_);
    }
}

void TestWindow::DoTest() {
    if (keysRunning()) {
        stopKeys();
        return;
    }
    const auto& tests = Tests();
    if (chosen_ >= 0 && chosen_ < int(tests.size()))
        (this->*tests[std::size_t(chosen_)].test)();
    TS->Flushln(true);
}

void TestWindow::LogTime() {
    const double seconds = (fw::Clock::microseconds() - tstart) / 1000000.0;
    TS->Writeln(QStringLiteral("Time = ") + fw::format(seconds, QStringLiteral("0.000")));
}

void TestWindow::TestAppend() {
    tstart = fw::Clock::microseconds();
    LogTime();
    std::vector<std::int64_t> numbers;
    for (std::int64_t i = 0; i <= 10000; ++i)
        numbers.push_back(i);
    LogTime();
}

void TestWindow::TestString_SelChange() {
    // The trim changes the selection again; that change is its own.
    if (trimming_)
        return;
    const int p = int(TestString->selText().indexOf(QChar(13))) + 1;
    if (p == 0)
        return;
    trimming_ = true;
    const int start = TestString->selStart();
    const int length = TestString->selLength();
    TestString->setSelStart(start + p);
    TestString->setSelLength(length - p);
    trimming_ = false;
}

} // namespace tv

#pragma once
// The self-test window: a one-line field (TestData) and a small text area
// (TestString) for input, the "Test" button, the log pane (TestLog) and a list
// of sample rows in many scripts. "Test" runs the test checked in the window's
// "Tests" menu (TestSplit in a new window) and ends the log with an empty
// line. Most tests write to the log stream TS without flushing; a few write
// to the shared "Log" window or open a window of their own.
//
// Making one opens it. The tests are methods of the window; each reads the
// input controls it needs.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "tools/DeveloperWindow.h"

class QTimer;

namespace fw {
class ListBox;
class PushButton;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class EditPane;
class EditPaneStream;

class TestWindow : public DeveloperWindow {
public:
    TestWindow();
    ~TestWindow() override;

    using Test = void (TestWindow::*)();
    struct Entry {
        const char* name;
        Test test;
    };
    // The tests in the order of the "Tests" menu.
    static const std::vector<Entry>& Tests();
    // The index in Tests() of the test "Test" runs.
    int chosen() const { return chosen_; }
    void choose(int index) { chosen_ = index; }

    EditPane* TestLog;
    fw::PushButton* PushButton1;
    fw::TextField* TestData;
    fw::TextArea* TestString;
    fw::ListBox* ListBox1;

    void Event_Open() override;
    void Event_EnableMenuItems() override;

    // Runs the chosen test, then ends the log with an empty line and shows it.
    void DoTest();
    // "Time = " and the seconds since tstart, three decimals.
    void LogTime();
    // Drops the selection's text up to and including its first CR.
    void TestString_SelChange();
    // Makes the sample rows editable text cells.
    void ListBox1_Open();

    // --- the tests -----------------------------------------------------------------
    void TestVariantVector();
    void TestDateType();
    void TestMemoryBlock();
    void TestVariantComparisons();
    void TestNimbrel();
    void TestDictionary();
    void TestODBC();
    void TestBitVector();
    void TestNextLine();
    void TestInfMeasure();
    void TestReplaceNthField();
    void TestDeleteOldFiles();
    void TestRemoveAllFromTo();
    void TestSpeed();
    // Writes the held modifiers into the log every ten ticks until Escape or
    // the next press of "Test".
    void TestKeys();
    void TestVersioning();
    void TestBOM();
    void TestUnicode();
    void TestFontMetricsx();
    void TestParseDate();
    // The event reader over TestString: one beep per event, nothing written.
    void TestXML();
    // TestString read as a document and dumped to the Log window.
    void TestXMLDoc();
    void TestBinomial();
    void TestInfMeasures();
    void TestInfMeasuresx();
    void TestDouble3();
    void TestDNS();
    void TestSplit();
    void TestFontMetrics();
    void TestColor();
    void TestUIDStr();
    void TestGetSaveInfo();
    void TestRelativePath();
    void TestFindFile();
    void TestMannWhitney();
    // Opens a net window with a two-group histogram of fixed counts.
    void TestHistogram();
    void TestWebDecode();
    void TestsSplitPS();
    void TestAppend();

    // The log stream on TestLog; made when the window opens.
    std::unique_ptr<EditPaneStream> TS;
    // Where LogTime measures from, in microseconds; 0 until a timing test sets it.
    double tstart = 0;

    bool keysRunning() const;

private:
    void sampleKeys();
    void stopKeys();

    int chosen_ = 0;
    QTimer* keysTimer_ = nullptr;
    bool trimming_ = false;
};

} // namespace tv

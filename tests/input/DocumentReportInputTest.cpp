// A document window opened as the user opens it, written into as a report
// and a console write into it, and typed into: what the user types takes
// the pane's default style, and after a console prompt it is the answer.
#include "DocumentInputFixture.h"
#include "document/ui/FPane.h"
#include "document/ui/FPaneStream.h"
#include "document/ui/FWindow.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"

// Named: the test files of a folder are compiled together.
namespace document_report_input {

using namespace tv;
using P = OStream::Pair;

class DocumentReportInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument());
    }
    FDocument& doc() const { return *pane->getDoc(); }
    void caretAt(std::int64_t paragraph, std::int64_t offset) {
        QTest::mouseClick(pane, Qt::LeftButton, {}, pointOf(pane, paragraph, offset));
    }
};

TEST_F(DocumentReportInputTest, TypedTextTakesTheDefaultStyleAndAReportKeepsItsStyles) {
    QTest::keyClicks(pane, QStringLiteral("typed"));
    const auto typed = doc().getParagraph(0)->getItem(0).as<FTStyleRun>();
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->font(), QStringLiteral("Arial"));
    EXPECT_EQ(typed->fontSize(), 12);
    EXPECT_DOUBLE_EQ(doc().getParagraph(0)->getBeforeParagraphSpace(), 0.03);

    // A report written after it, in styles it defines in points.
    FPaneStream out(pane, QStringLiteral("-0"), 100);
    out.ensureParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C")),
                                                       P(QStringLiteral("Before"), 18)});
    out.WriteParagraph(QStringLiteral("Title"), QStringLiteral("Report\r"));
    out.Writeln(QStringLiteral("a\tb"));
    out.Finalize();
    ASSERT_EQ(doc().getParagraphCount(), 4);
    const auto title = doc().getParagraph(1);
    EXPECT_EQ(title->getText(false), QStringLiteral("Report"));
    EXPECT_EQ(title->getAlignment(), FTParagraph::Alignment_Type::Center);
    EXPECT_DOUBLE_EQ(title->getBeforeParagraphSpace(), 0.25);
    EXPECT_EQ(doc().getParagraph(2)->getText(false), QStringLiteral("a\tb"));

    // The caret is at the end, where the user goes on typing.
    QTest::keyClicks(pane, QStringLiteral("!"));
    EXPECT_EQ(doc().getParagraph(3)->getText(false), QStringLiteral("!"));
}

TEST_F(DocumentReportInputTest, WhatIsTypedAfterAPromptIsTheAnswer) {
    // The console writes its prompt as a tagged line and waits.
    pane->AppendText(QStringLiteral("ask\\? "), QStringLiteral("Courier"), 10, QString(), fw::rgb(0, 0, 0),
                     QStringLiteral("\\"));
    pane->Finalize();
    QTest::keyClicks(pane, QStringLiteral("abc"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("? abc"));
    EXPECT_EQ(pane->getInput(), QStringLiteral("abc"));

    // Deleting backwards may not reach into the prompt.
    struct Row {
        std::int64_t offset;
        bool deleteOK;
    };
    for (const Row row : {Row{2, false}, Row{3, true}, Row{5, true}, Row{1, false}}) {
        SCOPED_TRACE(row.offset);
        caretAt(0, row.offset);
        EXPECT_EQ(pane->isDeleteOK(), row.deleteOK);
    }
    // A selection may always be deleted.
    caretAt(0, 0);
    QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(pane->isDeleteOK());

    // SelectLastText selects the answer.
    pane->SelectLastText();
    EXPECT_EQ(offsetSelection(pane), QStringLiteral("(0,2)-(0,5)"));
}

} // namespace document_report_input

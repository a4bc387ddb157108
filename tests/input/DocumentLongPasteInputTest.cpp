// A paste near the clipboard's cap into a document window, chosen as the
// user chooses it (Ctrl+V in the pane): it runs under the box with Stop,
// shown at the box's own delay on the real clock; Stop
// leaves the document as it was, with no step to undo, and a paste let run
// ends whole, one step to undo.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include "DocumentInputFixture.h"
#include "RunningBoxes.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "richtext/FTDocument.h"
#include "richtext/undo/FTCUndoManager.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class DocumentLongPasteInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument());
    }
    void TearDown() override {
        RunningWork::onEventsForTests = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        DocumentInputFixture::TearDown();
    }
};

// The text of `paragraphs` lines of about a thousand characters each.
QString longText(int paragraphs) {
    const QString line = QString(QStringLiteral("word ")).repeated(200);
    QString text;
    text.reserve(qsizetype(paragraphs) * (line.size() + 1));
    for (int i = 0; i < paragraphs; ++i)
        text += line + QLatin1Char('\n');
    return text;
}

TEST_F(DocumentLongPasteInputTest, ALongPasteRunsUnderTheBoxAtItsDelayAndStopLeavesTheDocumentAsItWas) {
    QTest::keyClicks(pane, QStringLiteral("Kept"));
    const QString before = pane->getDoc()->getText();
    QGuiApplication::clipboard()->setText(longText(60000));
    enum class End { Stop, Signal, None };
    const struct {
        const char* name;
        End end;
    } rows[] = {
        {"Stop pressed in the box", End::Stop},
        {"a signal while the box shows", End::Signal},
        {"let run to its end", End::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString boxText;
        double shownAfterMs = -1;
        QElapsedTimer clock;
        RunningWork::onEventsForTests = [&](QWidget& w) {
            auto* box = dynamic_cast<fw::RunningBox*>(&w);
            // A machine fast enough to paste it all within the delay is
            // held at the first look, as a slower one would be.
            if (box && !box->isVisible())
                while (clock.elapsed() <= RunningWork::boxAfterMs())
                    QThread::msleep(10);
            if (!box || !box->isVisible() || !boxText.isEmpty())
                return;
            boxText = box->text();
            shownAfterMs = double(clock.elapsed());
            if (row.end == End::Stop)
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            else if (row.end == End::Signal)
                fw::Application::setTerminationSignalledForTests(true);
        };
        // The box went with the paste before: the window is in front again.
        activate(window);
        ASSERT_EQ(QApplication::focusWidget(), pane);
        clock.start();
        QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
        RunningWork::onEventsForTests = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        EXPECT_EQ(boxText, QStringLiteral("Pasting\u2026")) << "no box showed";
        EXPECT_GE(shownAfterMs, RunningWork::boxAfterMs()) << "the box showed before its delay";
        EXPECT_EQ(tvtest::anyBox(), nullptr) << "the box stayed";
        if (row.end != End::None) {
            EXPECT_TRUE(pane->getDoc()->getText() == before) << "the document changed";
            EXPECT_FALSE(pane->getUndoManager()->isUndoable() &&
                         pane->getUndoManager()->getUndoName() == QStringLiteral("Paste"))
                << "a stopped paste left a step to undo";
            EXPECT_FALSE(pane->getUndoManager()->isRedoable()) << "a stopped paste left a step to redo";
            continue;
        }
        EXPECT_EQ(pane->getDoc()->getParagraphCount(), 60001);
        EXPECT_EQ(pane->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
        pane->editUndoAction();
        EXPECT_TRUE(pane->getDoc()->getText() == before) << "Undo left the document changed";
    }
}

} // namespace

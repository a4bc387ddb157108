// A window's Save asks before it writes over a file that anybody else wrote
// since the window read it or last saved it: the web server saving a grid a
// participant's page posted, a script's FileSave, another program. Another
// program's touch or copy of the same bytes is no change and asks nothing; a
// change of the same size with its old time put back is one.
#include "InputFixture.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "script/ScriptRunning.h"
#include "server/ServerKit.h"
#include "support/OutsideWrites.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class OutsideWritesInputTest : public tvtest::InputFixture {
protected:
    void TearDown() override {
        server.reset();
        cServerSocket::gOwnersBrowser = nullptr;
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        InputFixture::TearDown();
    }
    static QWidget* gridTarget() { return GridWindow::OpenWindows().last()->SName->focusTarget(); }
    static QWidget* textTarget(fw::Window* w) { return dynamic_cast<TextWindow*>(w)->txt()->qt()->viewport(); }
    static void pressSave(fw::Window* w, QWidget* target) {
        activate(w);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    }
    fw::Window* open(const fw::FolderItem& file) {
        App().OpenFile(file);
        return fw::Window::windows().value(0);
    }
    // The question a Save asks about the file, once, answered Cancel.
    void expectAskedOnce(const fw::FolderItem& file) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"%1\"?").arg(file.name()));
        EXPECT_TRUE(shown[0].description.startsWith(
            QStringLiteral("\"%1\" was changed by another program since it was opened.").arg(file.name())));
    }

    // The web server on a loopback port with the script given, and a POST of
    // the form to it, answered before it returns.
    void serve(const QByteArray& script) {
        write(App().FDoc, QStringLiteral("ServerScripts/Server.tavroscript"), script);
        log = fw::Ref<tvtest::LogCapture>::make();
        server = std::make_unique<cServerSocket>(&partner, log);
        // The participant's page posts as the user's own browser would.
        cServerSocket::gOwnersBrowser = [](const HttpRequest&) { return true; };
        partner.flags = 16;
        port = tvtest::listenOnAFreePort(*server);
        ASSERT_NE(port, 0);
        ASSERT_TRUE(server->IsListening());
    }
    QByteArray post(const QByteArray& form) {
        return tvtest::exchange(port, {"POST /Nimbrel/Tavrola HTTP/1.1\r\nContent-Length: " +
                                       QByteArray::number(form.size()) + "\r\n\r\n" + form},
                                10000)
            .reply;
    }

    tvtest::FakeManager partner;
    fw::Ref<tvtest::LogCapture> log;
    std::unique_ptr<cServerSocket> server;
    int port = 0;
};

// The grid window shows the file the server saves posted grids in; a
// participant's page posts another grid. The window's Ctrl+S asks, with
// unsaved changes in the window and without; Cancel keeps the participant's
// grid.
TEST_F(OutsideWritesInputTest, AGridTheWebServerSavedUnderAnOpenWindowIsAskedAbout) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "with changes typed" : "without changes");
        const fw::FolderItem file = write(App().FDoc, QStringLiteral("ServerData/Web grid.tgrid"),
                                          tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8());
        fw::Window* w = open(file);
        ASSERT_NE(w, nullptr);
        if (typed)
            typeInto(w, gridTarget(), QStringLiteral("Zed"));
        serve("If GridOpen() Then SaveGridx(\"ServerData/Web grid.tgrid\", \"Tavro\")\n"
              "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: 5\" + CRLF + CRLF + \"saved\")\n");
        const QByteArray reply = post(tvtest::gridPageForm(tvtest::smallGrid({"Ann", "Ben", "Participant"})));
        ASSERT_TRUE(reply.endsWith("saved")) << reply.constData();
        const QByteArray posted = read(file);
        ASSERT_TRUE(posted.contains("Participant"));

        shown.clear();
        clickInDialog(QStringLiteral("CancelBtn"));
        pressSave(w, gridTarget());
        expectAskedOnce(file);
        EXPECT_EQ(read(file), posted);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        server.reset();
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
}

// A script's FileSave into the text a window shows: the window's Ctrl+S
// asks; Replace then writes the window's text, and the next Save asks no more.
TEST_F(OutsideWritesInputTest, AScriptsFileSaveUnderAnOpenWindowIsAskedAbout) {
    const fw::FolderItem file = write(App().FDoc, QStringLiteral("target.txt"), "the window's words");
    fw::Window* w = open(file);
    ASSERT_NE(dynamic_cast<TextWindow*>(w), nullptr);
    typeInto(w, textTarget(w), QStringLiteral(", typed"));
    ASSERT_TRUE(RunScriptStoppably(QStringLiteral("writer"),
                                   QStringLiteral("FileSave(\"the script's words\", \"target.txt\")\n")));
    const QByteArray scripts = read(file);
    ASSERT_TRUE(scripts.endsWith("the script's words"));

    clickInDialog(QStringLiteral("CancelBtn"));
    pressSave(w, textTarget(w));
    expectAskedOnce(file);
    EXPECT_EQ(read(file), scripts);

    clickInDialog(QStringLiteral("SaveBtn"));
    pressSave(w, textTarget(w));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(read(file), QByteArray("the window's words, typed"));
    typeInto(w, textTarget(w), QStringLiteral(" again"));
    pressSave(w, textTarget(w));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(read(file), QByteArray("the window's words, typed again"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// For a text window and a grid window: a touch and the same bytes copied
// over the file save without a question; other bytes of the same size with
// the file's old time put back bring it, and Cancel keeps them.
TEST_F(OutsideWritesInputTest, OnlyOtherBytesInTheFileBringTheQuestion) {
    const struct Kind {
        const char* name;
        const char* file;
        QByteArray bytes;
        std::function<QWidget*(fw::Window*)> target;
    } kinds[] = {
        {"a text window", "notes.txt", "first words", [](fw::Window* w) { return textTarget(w); }},
        {"a grid window", "study.tgrid", tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         [](fw::Window*) { return gridTarget(); }},
    };
    for (const Kind& kind : kinds) {
        for (const tvtest::OutsideWrite outside : {tvtest::OutsideWrite::Touch, tvtest::OutsideWrite::SameBytesCopiedOver,
                                                   tvtest::OutsideWrite::SameSizeTimePutBack}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + tvtest::nameOf(outside));
            const fw::FolderItem file = write(QString::fromLatin1(kind.file), kind.bytes);
            fw::Window* w = open(file);
            ASSERT_NE(w, nullptr);
            typeInto(w, kind.target(w), QStringLiteral("Zed"));
            tvtest::doOutside(outside, file.nativePath());
            const QByteArray outsideBytes = read(file);

            shown.clear();
            if (tvtest::askedAbout(outside))
                clickInDialog(QStringLiteral("CancelBtn"));
            pressSave(w, kind.target(w));
            if (tvtest::askedAbout(outside)) {
                expectAskedOnce(file);
                EXPECT_EQ(read(file), outsideBytes);
            } else {
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_TRUE(read(file).contains("Zed"));
            }
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
            while (!GridWindow::OpenWindows().isEmpty())
                GridWindow::OpenWindows().last()->Close();
            closeAll();
        }
    }
}

// Another program writes the file again while the Replace question is open.
// The user agreed to write over the change they were asked about: a later
// one of other bytes brings the question again (Cancel keeps it, Replace
// writes the window's version); the same bytes written again ask no more.
TEST_F(OutsideWritesInputTest, AWriteWhileTheQuestionIsOpenIsDecidedOnItsBytesAtTheAnswer) {
    const struct Kind {
        const char* name;
        const char* file;
        QByteArray bytes, outside, later;
        std::function<QWidget*(fw::Window*)> target;
    } kinds[] = {
        {"a text window", "notes.txt", "first words", "their words", "their later words",
         [](fw::Window* w) { return textTarget(w); }},
        {"a grid window", "study.tgrid", tvtest::smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         tvtest::smallGrid({"Ann", "Ben", "Cleo"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         tvtest::smallGrid({"Ann", "Ben", "Dora"})->Encode(QStringLiteral("TavroGrid")).toUtf8(),
         [](fw::Window*) { return gridTarget(); }},
    };
    const struct Row {
        const char* name;
        bool otherBytes;         // the write meanwhile holds other bytes than the one asked about
        const char* secondAnswer;   // the button of the second question, when one comes
        bool written;
    } rows[] = {
        {"the same bytes again", false, nullptr, true},
        {"other bytes, kept", true, "CancelBtn", false},
        {"other bytes, replaced too", true, "SaveBtn", true},
    };
    for (const Kind& kind : kinds) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + ", " + row.name);
            const fw::FolderItem file = write(QString::fromLatin1(kind.file), kind.bytes);
            fw::Window* w = open(file);
            ASSERT_NE(w, nullptr);
            typeInto(w, kind.target(w), QStringLiteral("Zed"));
            tvtest::writeOutside(file.nativePath(), kind.outside);
            const QByteArray meanwhile = row.otherBytes ? kind.later : kind.outside;

            shown.clear();
            clickInDialog(QStringLiteral("SaveBtn"), [&] { tvtest::writeOutside(file.nativePath(), meanwhile); });
            if (row.secondAnswer)
                clickInDialog(QString::fromLatin1(row.secondAnswer));
            pressSave(w, kind.target(w));
            ASSERT_EQ(shown.size(), row.secondAnswer ? 2 : 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"%1\"?").arg(file.name()));
            if (row.secondAnswer) {
                EXPECT_EQ(shown[1].heading, shown[0].heading);
                EXPECT_TRUE(shown[1].description.startsWith(
                    QStringLiteral("\"%1\" was changed again by another program while you were asked about it.")
                        .arg(file.name())))
                    << shown[1].description.toStdString();
            }
            if (row.written) {
                EXPECT_TRUE(read(file).contains("Zed"));
            } else {
                EXPECT_EQ(read(file), kind.later);
            }
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
            while (!GridWindow::OpenWindows().isEmpty())
                GridWindow::OpenWindows().last()->Close();
            closeAll();
        }
    }
}

} // namespace

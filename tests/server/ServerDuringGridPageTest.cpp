// The web grid server goes on answering while a grid's web page is made:
// the page is made from a copy of the grid on a thread of its own, the copy
// made on the main thread in parts, and the main loop serves the server's
// clients meanwhile.
#include "ServerKit.h"

#include <atomic>
#include <functional>
#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "grid/GridFormatFixtures.h"
#include "grid/GridPageMark.h"
#include "grid/GridU.h"
#include "util/FileU.h"

namespace {

using namespace tv;

class ServerDuringGridPageTest : public tvtest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        savedAddress_ = GridU::gServerAddress;
        FileU::gDesktopOpener = [this](const QUrl& url) {
            browsed.append(url.toString());
            return true;
        };
    }
    void TearDown() override {
        GridU::gPageMadeForTests = nullptr;
        GridU::gPageCopyPartForTests = nullptr;
        GridU::gPageCopyPartMicroseconds = savedPart_;
        GridU::gServerAddress = savedAddress_;
        FileU::gDesktopOpener = nullptr;
        ServerFixture::TearDown();
    }
    QStringList browsed;

    // A grid of 20,000 constructs, its page's address set to the server's.
    fw::Ref<Grid> largeGrid() {
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
        GridU::gServerAddress = [address] { return address; };
        auto g = Grid::New();
        gridformat::initTexts();
        gridformat::addElement(g, QStringLiteral("Self"));
        gridformat::addElement(g, QStringLiteral("Other"));
        for (int k = 0; k < 20000; ++k)
            gridformat::addRatings(g, QStringLiteral("warm %1").arg(k), QStringLiteral("cold"),
                                   {QString::number(k % 5 + 1), QStringLiteral("3")});
        g->ResetSorts(true, true);
        return g;
    }

    // The page the browser was sent to, as written.
    QString writtenPage() {
        if (browsed.size() != 1)
            return QString();
        QFile file(QDir(FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerDocs")).nativePath())
                       .filePath(QUrl(browsed[0]).fileName()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // On a client's thread: once `when` is set (bounded), asks the server
    // for /during and reads its reply into `reply`; `answered` says whether
    // the answer came, and `done` is set at the end either way.
    void askDuring(const std::atomic<bool>& when, QByteArray& reply, std::atomic<bool>& answered,
                   std::atomic<bool>& done) const {
        const QDeadlineTimer bound(30000);
        while (!when && !bound.hasExpired())
            QThread::msleep(1);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(5000)) {
            socket.write("GET /during HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            while (!reply.contains("T=/during") && socket.waitForReadyRead(10000))
                reply += socket.readAll();
        }
        answered = reply.contains("T=/during");
        done = true;
    }

private:
    std::function<QString()> savedAddress_;
    double savedPart_ = GridU::gPageCopyPartMicroseconds;
};

// The copy the page is made from is made on the main thread in parts (here
// the shortest), the server answering between them: the copy is held before
// its third part until a client that asks the server meanwhile has its
// answer, and the page written is the grid's own page all the same.
TEST_F(ServerDuringGridPageTest, AClientIsAnsweredBetweenThePartsOfTheGridsCopy) {
    start();
    script(tvtest::kEchoScript);
    const auto g = largeGrid();
    const QString page = GridU::NimbrelHTML(*g, QStringLiteral("OK"), GridU::gServerAddress());

    GridU::gPageCopyPartMicroseconds = 0;
    std::atomic<bool> copying{false}, answered{false}, clientDone{false};
    bool answeredWhileCopying = false;
    int parts = 0;
    const QDeadlineTimer bound(20000);
    GridU::gPageCopyPartForTests = [&] {
        if (parts == 2 && !answered && !clientDone && !bound.hasExpired()) {
            copying = true;
            QThread::yieldCurrentThread();
            return false;
        }
        if (parts == 2)
            answeredWhileCopying = answered.load();
        ++parts;
        return true;
    };
    QByteArray reply;   // the client's, read once its thread is joined
    std::thread client([&] { askDuring(copying, reply, answered, clientDone); });
    const bool written = GridU::NimbrelTransfer(g, QStringLiteral("OK"));
    client.join();

    EXPECT_TRUE(answeredWhileCopying) << reply.toStdString();
    EXPECT_EQ(status(reply), 200);
    EXPECT_GT(parts, 3);   // the copy went on in parts after the answer
    ASSERT_TRUE(written);
    EXPECT_EQ(tvtest::unmarkedPage(writtenPage()), tvtest::unmarkedPage(page));
    EXPECT_TRUE(dialogs.isEmpty());
}

// The page's thread is held, once the page is made, until a client that
// asks the server then has its answer: on a server held by the page's
// making the answer would never come, and both give up after a bound.
TEST_F(ServerDuringGridPageTest, AClientIsAnsweredWhileTheGridsPageIsMade) {
    start();
    script(tvtest::kEchoScript);
    const auto g = largeGrid();
    const QString page = GridU::NimbrelHTML(*g, QStringLiteral("OK"), GridU::gServerAddress());

    std::atomic<bool> making{false}, answered{false}, clientDone{false}, answeredWhileMaking{false};
    QByteArray reply;   // the client's, read once its thread is joined
    GridU::gPageMadeForTests = [&] {
        making = true;
        const QDeadlineTimer bound(20000);
        while (!answered && !clientDone && !bound.hasExpired())
            QThread::msleep(1);
        answeredWhileMaking = answered.load();
    };
    std::thread client([&] { askDuring(making, reply, answered, clientDone); });
    const bool written = GridU::NimbrelTransfer(g, QStringLiteral("OK"));
    client.join();

    EXPECT_TRUE(making);
    EXPECT_TRUE(answeredWhileMaking) << reply.toStdString();
    EXPECT_EQ(status(reply), 200);
    ASSERT_TRUE(written);
    EXPECT_EQ(tvtest::unmarkedPage(writtenPage()), tvtest::unmarkedPage(page));
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace

// The web grid server goes on answering while a grid's web page is made:
// the page is made from a copy of the grid on a thread of its own, and the
// main loop serves the server's clients meanwhile.
#include "ServerKit.h"

#include <atomic>
#include <functional>
#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "grid/GridFormatFixtures.h"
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
        GridU::gServerAddress = savedAddress_;
        FileU::gDesktopOpener = nullptr;
        ServerFixture::TearDown();
    }
    QStringList browsed;

private:
    std::function<QString()> savedAddress_;
};

// The page's thread is held, once the page is made, until a client that
// asks the server then has its answer: on a server held by the page's
// making the answer would never come, and both give up after a bound.
TEST_F(ServerDuringGridPageTest, AClientIsAnsweredWhileTheGridsPageIsMade) {
    start();
    script(tvtest::kEchoScript);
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
    const QString page = GridU::NimbrelHTML(*g, QStringLiteral("OK"), address);

    std::atomic<bool> making{false}, answered{false}, clientDone{false}, answeredWhileMaking{false};
    QByteArray reply;   // the client's, read once its thread is joined
    GridU::gPageMadeForTests = [&] {
        making = true;
        const QDeadlineTimer bound(20000);
        while (!answered && !clientDone && !bound.hasExpired())
            QThread::msleep(1);
        answeredWhileMaking = answered.load();
    };
    std::thread client([&] {
        const QDeadlineTimer bound(30000);
        while (!making && !bound.hasExpired())
            QThread::msleep(1);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(5000)) {
            socket.write("GET /during HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            while (!reply.contains("T=/during") && socket.waitForReadyRead(10000))
                reply += socket.readAll();
        }
        answered = reply.contains("T=/during");
        clientDone = true;
    });
    const bool written = GridU::NimbrelTransfer(g, QStringLiteral("OK"));
    client.join();

    EXPECT_TRUE(making);
    EXPECT_TRUE(answeredWhileMaking) << reply.toStdString();
    EXPECT_EQ(status(reply), 200);
    ASSERT_TRUE(written);
    ASSERT_EQ(browsed.size(), 1);
    const QString name = QUrl(browsed[0]).fileName();
    QFile file(QDir(FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerDocs")).nativePath())
                   .filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), page);
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace

// Handing a grid to the browser asks the start window for the web server's
// address but never switches the server on; with the server running the
// page opens at the address the start window shows.
#include "AppTestSupport.h"
#include "ServerPageKit.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "app/ManagerWindow.h"
#include "framework/gui/CheckBox.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindowKit.h"
#include "server/cServerSocket.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"

namespace {

using namespace tv;

class GridPageServerTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileU::gDesktopOpener = [this](const QUrl& url) {
            browsed.append(url.toString());
            return true;
        };
    }
    void TearDown() override {
        FileU::gDesktopOpener = nullptr;
        AppFixture::TearDown();
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Saved server settings with every switch off: the server waits for the user.
    void writeSwitchesOff() { write(App().FPref, QStringLiteral("server"), QByteArrayLiteral("1\t0\t\t")); }
    // The server switched on by a click on Active, on a free port typed first;
    // the port, 0 when none was had.
    static int switchOn(ManagerWindow& manager) {
        return tvtest::startOnAFreePort(manager, [&](int) { click(manager.server().ActiveChk->focusTarget()); });
    }
    QStringList browsed;
};

TEST_F(GridPageServerTest, APageNeverStartsTheServer) {
    writeSwitchesOff();
    auto* manager = new ManagerWindow;
    ASSERT_FALSE(manager->server().ActiveChk->value());
    auto g = Grid::New();

    EXPECT_EQ(GridU::gServerAddress(), QString());
    EXPECT_FALSE(GridU::NimbrelTransfer(g, QStringLiteral("OK")));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("The web grid server is off"));
    EXPECT_FALSE(manager->server().ActiveChk->value());
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
    EXPECT_TRUE(browsed.isEmpty());

    // Switched on by the user: the page opens at the address shown.
    const int port = switchOn(*manager);
    ASSERT_NE(port, 0);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_EQ(GridU::gServerAddress(), address);
    EXPECT_TRUE(GridU::NimbrelTransfer(g, QStringLiteral("OK")));
    ASSERT_EQ(browsed.size(), 1);
    EXPECT_TRUE(browsed[0].startsWith(QStringLiteral("http://") + address + QStringLiteral("/Tavro")));
    EXPECT_TRUE(manager->server().ActiveChk->value());
    click(manager->server().ActiveChk->focusTarget());
    EXPECT_FALSE(manager->itsServerSocket->IsListening());
}

// Where no browser can be opened (the desktop's opener fails, as xdg-open
// does when no browser is installed) the web button says so and gives the
// page's address: the page was written, but the click did nothing and said
// nothing.
TEST_F(GridPageServerTest, TheWebButtonWithoutABrowserGivesThePagesAddress) {
    writeSwitchesOff();
    auto* manager = new ManagerWindow;
    const int port = switchOn(*manager);
    ASSERT_NE(port, 0);
    FileU::gDesktopOpener = nullptr;
    {
        const tvtest::FailingDesktopOpener noBrowser(root.nativePath() + QStringLiteral("/bin"));
        tvtest::ShownGridWindow u(tvtest::threeConstructs());
        QTest::mouseClick(u.w->NBKC, Qt::LeftButton, {}, u.w->NBKC->rect().center());
        ASSERT_SOON_EQ(dialogs.size(), 1);
    }
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("No browser could be opened."));
    const QRegularExpression address(
        QStringLiteral("\nhttp://127\\.0\\.0\\.1:%1/(Tavro[0-9a-f]{32}\\.html)\\?TavroTicket=[0-9a-f]{32}\n").arg(port));
    const QRegularExpressionMatch m = address.match(dialogs[0].explanation);
    ASSERT_TRUE(m.hasMatch()) << dialogs[0].explanation.toStdString();
    EXPECT_TRUE(dialogs[0].explanation.startsWith(QStringLiteral("No web browser was found")));
    // How long the address serves, and to whom, follows it.
    EXPECT_TRUE(dialogs[0].explanation.endsWith(
        QStringLiteral("The address serves for 2 minutes after the web button is pressed, and only until it is "
                       "pressed again or Tavro ends: it is for the browser you open it in now, on this computer or, with Remote "
                       "ticked on the TavroServe tab of the start window, on another that the server lets in. After "
                       "that, it tells whoever opens it that its time is over.")))
        << dialogs[0].explanation.toStdString();
    // The server's log, which the start window shows, says so too.
    EXPECT_TRUE(manager->server().HTTPLog->text().contains(
        QStringLiteral("The page /") + m.captured(1) + QStringLiteral(" of a grid without a name serves for 2 minutes, until ")))
        << manager->server().HTTPLog->text().toStdString();
    // The page is there, at that address, for a browser of the user's own.
    EXPECT_TRUE(FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerDocs")).child(m.captured(1)).exists());
    click(manager->server().ActiveChk->focusTarget());
}

} // namespace

// The HTML window as a developer uses it: made by its command or from a
// text, its menus enabled, Save As answered, pictures read only from the
// page's own folder.
#include "input/InputFixture.h"

#include <QFile>
#include <QTextDocument>

#include "app/MenuBarNormal.h"
#include "tools/devtests/ui/HTMLPane.h"
#include "tools/devtests/ui/HTMLWindow.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

using HTMLWindowInput = InputFixture;

// A file that will not open fails the expectation but does not stop the test: the read then gives
// an empty array, so the caller's comparison fails too.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Whether the menu offers the item for the window, enabling run first.
bool offered(fw::MenuItem& item, fw::Window* w) {
    // The item's state is read without naming a window, so it has to be worked out for w just
    // before; otherwise the answer could be one left from another window.
    fw::MenuBar::updateEnabling(w);
    return item.enabled();
}

TEST_F(HTMLWindowInput, TheCommandOpensAnEmptyPageThatSavesItsMarkOnly) {
    fw::MenuItem command(QStringLiteral("NewHTML"));
    ASSERT_TRUE(fw::MenuBar::dispatch(command, nullptr));
    auto* w = dynamic_cast<HTMLWindow*>(fw::Window::windows().first());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("HTML Viewer"));
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 400);
    activate(w);
    EXPECT_TRUE(offered(FilePrint(), w));
    EXPECT_TRUE(offered(FileSaveAs(), w));
    // The answer is set before the command runs, because Save As asks for its file inside
    // choose().
    chooseFile(pathOf(QStringLiteral("empty.html")));
    ASSERT_TRUE(fw::MenuBar::choose(FileSaveAs(), w));
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.html"));
    // The page has no text, so the file is exactly three bytes, the UTF-8 byte order mark.
    EXPECT_EQ(bytesOf(pathOf(QStringLiteral("empty.html"))), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(w->title(), QStringLiteral("empty"));
}

TEST_F(HTMLWindowInput, APageTakesItsTitleAndSavesTheTextItWasGiven) {
    const QString html = QStringLiteral("<html><head><title>Report</title></head><body><a href=\"two.html\">on</a></body></html>");
    write(QStringLiteral("two.html"), "<html><body>Two</body></html>");
    auto* w = new HTMLWindow(html, root.child(QStringLiteral("page.html")));
    EXPECT_EQ(w->title(), QStringLiteral("Report"));
    activate(w);
    // The name has two dots to show where the title is cut: "my.page.html" gives "my", at the
    // first dot, where a cut at the last would give "my.page".
    chooseFile(pathOf(QStringLiteral("my.page.html")));
    ASSERT_TRUE(fw::MenuBar::choose(FileSaveAs(), w));
    EXPECT_EQ(fileRequests.value(0).suggestedName, QStringLiteral("Report.html"));
    // The bytes are compared with the text handed in, so a page written out again from the
    // browser's own document would fail here.
    EXPECT_EQ(bytesOf(pathOf(QStringLiteral("my.page.html"))), QByteArray("\xEF\xBB\xBF") + html.toUtf8());
    EXPECT_EQ(w->title(), QStringLiteral("my"));

    // A failed write says why and keeps the title.
    chooseFile(pathOf(QStringLiteral("missing/folder/x.html")));
    clickInDialog(QStringLiteral("okBtn"));
    // True here means the command was handled, not that a file was written: the failure shows only
    // in the alert and the unchanged title.
    ASSERT_TRUE(fw::MenuBar::choose(FileSaveAs(), w));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_EQ(w->title(), QStringLiteral("my"));

    // Following the link moves the pane on: Save As is off for good.
    w->HTML->loadURL(QUrl::fromLocalFile(pathOf(QStringLiteral("two.html"))));
    EXPECT_TRUE(w->HTML->mChanged);
    EXPECT_FALSE(offered(FileSaveAs(), w));
    EXPECT_TRUE(offered(FilePrint(), w));
}

TEST_F(HTMLWindowInput, PicturesComeOnlyFromThePagesFolder) {
    // Both files get the same bytes, so a different result can come only from where they lie.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    write(QStringLiteral("site/in.png"), png);
    write(QStringLiteral("outside.png"), png);
    // page.html is never written: only its place counts, making "site" the folder pictures may
    // come from.
    auto* w = new HTMLWindow(QStringLiteral("<p>x</p>"), root.child(QStringLiteral("site")).child(QStringLiteral("page.html")));
    QTextBrowser* browser = w->HTML->qt();
    const auto read = [&](const QString& src) {
        return browser->loadResource(QTextDocument::ImageResource, QUrl(src)).isValid();
    };
    EXPECT_TRUE(read(QStringLiteral("in.png")));
    EXPECT_FALSE(read(QStringLiteral("../outside.png")));
    EXPECT_FALSE(read(pathOf(QStringLiteral("outside.png"))));
    EXPECT_FALSE(read(QStringLiteral("/etc/hostname.png")));
    EXPECT_FALSE(read(QStringLiteral("http://127.0.0.1:9/in.png")));
    // A pane that was given no page reads none.
    auto* empty = new HTMLWindow;
    // The first window read this same file, so the refusal comes from the missing page, not from
    // the picture.
    EXPECT_FALSE(empty->HTML->qt()->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(pathOf(QStringLiteral("site/in.png")))).isValid());
}

TEST_F(HTMLWindowInput, PagesOpenAtMostTwentyWindowsFromOneWindow) {
    auto* w = new HTMLWindow;
    for (int i = 0; i < HTMLPane::kMaxNewWindows; ++i) {
        HTMLPane* pane = w->HTML->Event_NewWindow();
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->mNewWindow);
    }
    EXPECT_EQ(w->HTML->Event_NewWindow(), nullptr);
    // The first window plus one for each call granted: the refused call must leave no window
    // behind.
    EXPECT_EQ(fw::Window::windows().size(), 1 + HTMLPane::kMaxNewWindows);
}

} // namespace

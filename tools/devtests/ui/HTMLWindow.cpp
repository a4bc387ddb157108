// The HTML window and its pane.
#include "tools/devtests/ui/HTMLWindow.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "tools/devtests/ui/HTMLPane.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The title of a viewer that shows no named page.
const QString kViewerTitle = QStringLiteral("HTML Viewer");

} // namespace

// --- the pane --------------------------------------------------------------------------

HTMLPane::HTMLPane(QWidget* parent, const QString& name, int index) : fw::HTMLViewer(parent, name, index) {
    // A pane that never had Load reads no pictures at all.
    restrictResources(QString());
    DocumentComplete.bind([this](const QUrl& url) { Loaded(url.toString()); });
}

void HTMLPane::Load(const QString& html, const fw::FolderItem& base) {
    // Set before the page is loaded, so that its completion finds the flag whenever it arrives.
    mFirstOpen = true;
    // Resources are limited to a folder, so a base that is a file stands for the folder around it;
    // a null base stays null and ends as the empty path the constructor also uses.
    const fw::FolderItem folder = base.isNull() || base.isFolder() ? base : base.parent();
    restrictResources(folder.isNull() ? QString() : folder.nativePath());
    QUrl url;
    // A relative address replaces whatever follows the last slash of its base. Without the added
    // slash, "a.png" read against the folder /docs would become /a.png instead of /docs/a.png.
    if (!base.isNull())
        url = QUrl::fromLocalFile(base.nativePath() + (base.isFolder() ? QStringLiteral("/") : QString()));
    loadPage(html, url);
    mHTML = html;
}

void HTMLPane::Load(const cText& source, const fw::FolderItem& base) {
    // The other Load does not touch mFile, so the source's file is recorded here.
    mFile = source.file;
    Load(source.GetData(), base);
}

void HTMLPane::Loaded(const QString& url) {
    mURL = url;
    // Load sets the flag, the first completion clears it, and a second one, such as a followed
    // link, sets mChanged. A pane that never had Load counts as changed from its first completion.
    if (mFirstOpen)
        mFirstOpen = false;
    else
        mChanged = true;
}

HTMLPane* HTMLPane::Event_NewWindow() {
    if (newWindows_ >= kMaxNewWindows)
        return nullptr;
    // Counted before the window is made, and nothing lowers it again: closing a window gives no
    // place back, and the 21st request gets null.
    ++newWindows_;
    auto* w = new HTMLWindow;
    w->HTML->mNewWindow = true;
    return w->HTML;
}

void HTMLPane::SaveAs() {
    // Once the viewer has moved on, mHTML is no longer the page on display, so nothing is written.
    if (mChanged)
        return;
    // Null when the pane's top-level widget is not a framework window; the title then counts as
    // empty and no title is set at the end.
    fw::Window* w = window() ? dynamic_cast<fw::Window*>(window()) : nullptr;
    // A page that has no name yet (the viewer's own title) is proposed as "Untitled".
    const QString title = w ? w->title() : QString();
    const QString proposed = (title == kViewerTitle ? QStringLiteral("Untitled") : title) + QStringLiteral(".html");
    const QString path = ChooseSaveFile(QStringLiteral("textHTML"), proposed);
    if (path.isEmpty())
        return;
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    // Written first; the window takes the file's name only once it holds the page.
    QString reason;
    // SaveData can fail by returning false or by throwing; both ways end as text in reason, so a
    // single check below handles them.
    try {
        QString why;
        if (!FileU::SaveData(mHTML, QStringLiteral("textHTML"), file, true, &why))
            reason = QStringLiteral("The file could not be made there: %1.").arg(why);
    } catch (const fw::RuntimeException& e) {
        reason = e.message();
    }
    if (!reason.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("The page was not saved to \"%1\".").arg(file.name()), reason, w);
        return;
    }
    if (w)
        w->setTitle(FileU::StripExtension(file.name()));
}

// --- the window ------------------------------------------------------------------------

HTMLWindow::HTMLWindow() : DeveloperWindow(kViewerTitle, 600, 400) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    HTML = add<HTMLPane>(QStringLiteral("HTML"), 0, 0, 600, 400);
    HTML->setAnchors(fw::AnchorAll);
    HTML->setSpokenName(QStringLiteral("Page"));
    // The page's title becomes the window's, and SaveAs later proposes its file name from it:
    // "Report" gives "Report.html".
    HTML->TitleChanged.bind([this](const QString& title) { setTitle(title); });
    addMenuHandler(QStringLiteral("FilePrint"), &HTMLWindow::_FilePrint_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &HTMLWindow::_FileSaveAs_Action);
    showWindow();
}

HTMLWindow::HTMLWindow(const QString& html, const fw::FolderItem& base) : HTMLWindow() {
    // The delegated constructor has already shown the window, so the page is loaded into an open
    // window, which is then placed.
    HTML->Load(html, base);
    Size();
}

HTMLWindow::HTMLWindow(const cText& source, const fw::FolderItem& base) : HTMLWindow() {
    HTML->Load(source, base);
    Size();
}

HTMLWindow::HTMLWindow(const QString& html)
    : HTMLWindow(html, FileU::GetFile(QStringLiteral("ServerDocs/index.html"), QStringLiteral("Tavro"), true)) {}

void HTMLWindow::Event_EnableMenuItems() {
    // The menu bar is shared and may lack either item, so each is looked up and checked for null.
    if (fw::MenuItem* print = fw::MenuBar::model().find(QStringLiteral("FilePrint")))
        print->setEnabled(true);
    if (fw::MenuItem* save = fw::MenuBar::model().find(QStringLiteral("FileSaveAs")))
        save->setEnabled(!HTML->mChanged);
}

bool HTMLWindow::_FilePrint_Action() {
    HTML->print(true);
    return true;
}

bool HTMLWindow::_FileSaveAs_Action() {
    HTML->SaveAs();
    return true;
}

// Called by the constructors that load a page; a window made without one keeps its 600 × 400.
void HTMLWindow::Size() {
    ExtendsU::PlaceWindow(this, 800, 1200, true);
    update();
}

} // namespace tv

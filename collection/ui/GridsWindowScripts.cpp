// The script page: the console of the collection's scripts, a query pane
// and a response pane with their heads, Save and Clear buttons, and a comment
// line; the scripts reach the page's texts and its layout by keys.
#include "collection/ui/GridsWindow.h"
#include "util/ScriptFolders.h"
#include "util/ui/FolderConsent.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Text.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "script/GridsScripts.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "framework/core/LookAside.h"
#include "util/Settings.h"

namespace tv {

namespace {

// A pane's head as a file name: never a path, never hidden, never empty.
QString proposedName(const QString& head) {
    QString name = head;
    for (QChar bad : {QChar(u'/'), QChar(u'\\'), QChar(0)})
        name.remove(bad);
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    return name + QStringLiteral(".txt");
}

// The heading of the scripts found beside the collection, naming their
// folder: an entry whose tag is empty, so choosing it runs nothing. The
// path's "#" and "@" would make it a submenu or a tagged entry; they show
// as their full-width forms.
const QString& besideHeadingStart() {
    static const QString start = QStringLiteral("Beside the collection: ");
    return start;
}

QString besideHeading(const QString& path) {
    QString shown = path;
    shown.replace(QLatin1Char('#'), QChar(0xFF03)).replace(QLatin1Char('@'), QChar(0xFF20));
    return besideHeadingStart() + shown + QLatin1Char('@');
}

// The heading is a caption of the menu, never a script: the button neither
// shows it as its current entry nor runs it.
bool isBesideHeading(const QString& entry) {
    return entry.startsWith(besideHeadingStart()) && entry.endsWith(QLatin1Char('@'));
}

} // namespace

void GridsWindow::createScriptPage() {
    fw::Window& w = *this;
    QWidget* page = EditPanel->page(5);
    const auto head = [&](const char* name, int y, int width, const char* text, int anchors) {
        fw::Label* label = GridsKit::MakeLabel(w, page, QString::fromUtf8(name), 10, y, width, 16, QString::fromUtf8(text), 12,
                                     true, Qt::AlignLeft, anchors);
        label->setMultiline(true);
        return label;
    };
    ScriptQHead = head("ScriptQHead", 30, 490, "Query", GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    ScriptMessage = head("ScriptMessage", 475, 590, "Comment", GridsKit::kLeft | GridsKit::kRight | GridsKit::kBottom);
    ScriptRHead = head("ScriptRHead", 130, 490, "Response", GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    ScriptRText = add<EditPane>(page, QStringLiteral("ScriptRText"), 5, 150, 600, 315);
    ScriptRText->setAnchors(fw::AnchorAll);
    ScriptQText = add<EditPane>(page, QStringLiteral("ScriptQText"), 5, 50, 600, 70);
    ScriptQText->setAnchors(GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    const QString saveTip = QStringLiteral("Save the text in the window below");
    const QString clearTip = QStringLiteral("Clear the text in the window below");
    SaveQBut = GridsKit::MakeButton(w, page, QStringLiteral("SaveQBut"), 555, 28, 50, 20, saveTip, GridsKit::kTop | GridsKit::kRight);
    SaveQBut->Clicked.bind([this] { DoSaveText(false); });
    SaveRBut = GridsKit::MakeButton(w, page, QStringLiteral("SaveRBut"), 555, 128, 50, 20, saveTip, GridsKit::kTop | GridsKit::kRight);
    SaveRBut->Clicked.bind([this] { DoSaveText(true); });
    ClearQBut = GridsKit::MakeButton(w, page, QStringLiteral("ClearQBut"), 500, 28, 50, 20, clearTip, GridsKit::kTop | GridsKit::kRight);
    ClearQBut->Clicked.bind([this] { DoClear(false); });
    ClearRBut = GridsKit::MakeButton(w, page, QStringLiteral("ClearRBut"), 500, 128, 50, 20, clearTip, GridsKit::kTop | GridsKit::kRight);
    ClearRBut->Clicked.bind([this] { DoClear(true); });
}

void GridsWindow::InitScripts() {
    itsScripts = std::make_unique<GridsScripts>(this, ScriptQText, ScriptRText);
    itsScripts->ScriptFolderAdd(QStringLiteral("GridsScripts"));
    mBesideScripts = fw::FolderItem();
    // The scripts folder beside the collection file only (not every folder up
    // to the root), after the user's own, once the user agreed to it. The
    // program's own folder (a collection in the documents folder) is listed
    // already and needs nobody's agreement; the question comes once a
    // session, not at every open and save.
    if (!mFile.isNull()) {
        const fw::FolderItem beside = mFile.parent().child(QStringLiteral("GridsScripts"));
        // Looked at on a worker: the collection may lie on a share that
        // stops answering. Stopped, the window goes on without the folder's
        // scripts; the user is asked only after the look.
        const auto isFolder = [this, &beside] {
            return !beside.isNull() &&
                   fw::LookAside<bool>(ScriptFolders::LookingInWords(mFile),
                                   [path = beside.nativePath()] { return fw::looks::isFolder(path); })
                       .value_or(false);
        };
        if (!itsScripts->Folders().Contains(beside) && isFolder() &&
            FolderConsent::AgreedOnce(beside, QStringLiteral("Offer the scripts in \"%1\"?").arg(beside.nativePath()),
                                  QStringLiteral("This folder beside the collection file holds collection scripts. "
                                                 "Its scripts are listed under the Scripts button only if you "
                                                 "agree; none of them runs unless you choose it."),
                                  this))
        {
            itsScripts->Folders().AddBack(beside);
            mBesideScripts = beside;
        }
    }
    // The menu lists the folders as they are when it opens: a script saved
    // there since is offered, one removed is not.
    ScriptsKC->SetCMFromListing([this] { return ScriptNames(); });
    // With none of the user's own, the first script beside the collection
    // is the current one, not the heading above it.
    if (isBesideHeading(ScriptsKC->GetLabel()))
        ScriptsKC->SetCM(ScriptsKC->cmlist, 1);
    ScriptsKC->Set(QString(), GridsKit::fore(), GridsKit::back(), 1, 11, AppSettings().Font, 1, 4, 1);
    GridsKit::SetButton(SaveQBut, QStringLiteral("Save"));
    GridsKit::SetButton(SaveRBut, QStringLiteral("Save"));
    GridsKit::SetButton(ClearQBut, QStringLiteral("Clear"));
    GridsKit::SetButton(ClearRBut, QStringLiteral("Clear"));
}

std::optional<QStringList> GridsWindow::ScriptNames() const {
    const QString ending = QStringLiteral(".tavroscript");
    // The folder beside the collection is searched last, so its names follow
    // the user's own and the "-" after them; a name the user's own folders
    // hold already is not listed again.
    const ScriptFolders all = itsScripts->Folders();
    ScriptFolders own;
    for (const fw::FolderItem& folder : all.Folders())
        if (folder != mBesideScripts)
            own.AddBack(folder);
    // Listed on a worker: the folders may lie on a share that stops
    // answering. Stopped, no menu opens.
    const bool beside = !mBesideScripts.isNull();
    const auto listed = fw::LookAside<std::pair<QStringList, QStringList>>(
        ScriptFolders::LookingInWords(mFile), [all, own, ending, beside] {
            return std::pair(all.GetScriptFilenames(QString(), ending),
                             beside ? own.GetScriptFilenames(QString(), ending) : QStringList());
        });
    if (!listed)
        return std::nullopt;
    QStringList names = listed->first;
    if (!beside)
        return names;
    QStringList ownNames = listed->second;
    // Their last folder that gave names ends with a "-" when it is not the
    // last folder.
    if (!ownNames.isEmpty() && ownNames.constLast() == QLatin1String("-"))
        ownNames.removeLast();
    const qsizetype at = ownNames.isEmpty() ? 0 : ownNames.size() + 1;
    if (names.size() > at)
        names.insert(at, besideHeading(mBesideScripts.nativePath()));
    return names;
}

void GridsWindow::DoRunScript(const QString& name) {
    if (name.isEmpty() || isBesideHeading(name))
        return;
    ClearScripts();
    itsScripts->SetStreams();
    itsScripts->ScriptStart(QLatin1Char('/') + name + QLatin1Char('/'), {});
    itsScripts->AlertMissingScript(this);
}

void GridsWindow::ClearScripts() {
    for (fw::Label* label : {ScriptQHead, ScriptRHead, ScriptMessage})
        label->setText(QString());
    itsScripts->ClearScripts();
}

QString GridsWindow::FieldRead(const QString& key) const {
    if (fw::sameText(key, QStringLiteral("QT")))
        return ScriptQText->text();
    if (fw::sameText(key, QStringLiteral("RT")))
        return ScriptRText->text();
    if (fw::sameText(key, QStringLiteral("Q")))
        return ScriptQHead->text();
    if (fw::sameText(key, QStringLiteral("R")))
        return ScriptRHead->text();
    if (fw::sameText(key, QStringLiteral("M")))
        return ScriptMessage->text();
    return QString();
}

void GridsWindow::FieldWrite(const QString& key, const QString& value) {
    if (fw::sameText(key, QStringLiteral("QT")))
        ScriptQText->setText(value);
    else if (fw::sameText(key, QStringLiteral("RT")))
        ScriptRText->setText(value);
    else if (fw::sameText(key, QStringLiteral("Q")))
        ScriptQHead->setText(value);
    else if (fw::sameText(key, QStringLiteral("R")))
        ScriptRHead->setText(value);
    else if (fw::sameText(key, QStringLiteral("M")))
        ScriptMessage->setText(value);
}

void GridsWindow::FieldsConfigure(const QString& value) {
    const QString layout = value.section(QLatin1Char('\t'), 0, 0);
    const int b = ScriptMessage->top() - 10;
    const bool both = fw::sameText(layout, QStringLiteral("Q"));
    if (!both && !fw::sameText(layout, QStringLiteral("R")))
        return;
    for (fw::Control* c : std::initializer_list<fw::Control*>{ScriptQHead, ScriptQText, SaveQBut})
        c->setVisible(both);
    const int top = both ? 150 : 50;
    ScriptRHead->setTop(both ? 127 : 30);
    ScriptRText->setTop(top);
    ScriptRText->setHeight(b - top);
    SaveRBut->setTop(both ? 128 : 28);
    ClearRBut->setTop(both ? 128 : 28);
}

void GridsWindow::DoSaveText(bool response) {
    const QString head = (response ? ScriptRHead : ScriptQHead)->text();
    const QString path =
        fw::Dialogs::saveFile({{QStringLiteral("Text"), {QStringLiteral("txt")}}}, proposedName(head), QString(), this);
    if (path.isEmpty())
        return;
    const QString text = (response ? ScriptRText : ScriptQText)->text();
    // A disk that does not answer holds a worker, never the window.
    const fw::DiskWorker::Scope offThread;
    QString why;
    if (!FileU::SaveData(text, QStringLiteral("Tavro Text"), fw::FolderItem::fromNativePath(path), false, &why))
        GeneralU::ShowAlert(QStringLiteral("The text was not saved"),
                            QStringLiteral("The file \"%1\" could not be written: %2.").arg(path, why), this);
}

void GridsWindow::DoClear(bool response) { (response ? ScriptRText : ScriptQText)->setText(QString()); }

} // namespace tv

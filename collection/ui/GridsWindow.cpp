#include "collection/ui/GridsWindow.h"

#include <QRegularExpression>
#include <QTreeView>

#include "app/App.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "script/GridsScripts.h"
#include "text/ui/EditPane.h"
#include "text/ui/DocumentSaving.h"
#include "text/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

GridsWindow::GridsWindow() : fw::Window(fw::WindowKind::Document, 640, 400) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    DataTitle = add<fw::TextField>(QStringLiteral("DataTitle"), 10, 10, 620, 22);
    LFiles = add<fw::ListBox>(QStringLiteral("LFiles"), 10, 40, 620, 350);
    LFiles->setAnchors(fw::AnchorAll);
    const QStringList headings{QStringLiteral("#"),  QStringLiteral("File"), QStringLiteral("Name"),
                               QStringLiteral("Note"), QStringLiteral("E"),  QStringLiteral("C"),
                               QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Place")};
    LFiles->setColumnCount(int(headings.size()));
    LFiles->setHasHeading(true);
    for (int c = 0; c < headings.size(); ++c)
        LFiles->setHeading(c, headings[c]);
    LFiles->setColumnWidths(QStringLiteral("26,7*,7*,18*,30,30,62,48,10*"));
    // Typing a title changes the collection.
    DataTitle->TextChange.bind([this] { XChanged = true; });
    ScriptQText = add<EditPane>(QStringLiteral("ScriptQText"), 10, 40, 620, 100);
    ScriptRText = add<EditPane>(QStringLiteral("ScriptRText"), 10, 150, 620, 240);
    ScriptQText->setVisible(false);
    ScriptRText->setVisible(false);
    itsScripts = std::make_unique<GridsScripts>(this, ScriptQText, ScriptRText);
    itsScripts->ScriptFolderAdd(QStringLiteral("GridsScripts"));
    addMenuHandler(QStringLiteral("FileSave"), [this](int) {
        DoSave(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
        DoSave(true);
        return true;
    });
}

GridsWindow::~GridsWindow() {
    if (itsScripts)
        itsScripts->Empty();
}

GridsWindow* GridsWindow::Construct() { return new GridsWindow; }

void GridsWindow::DoRunScript(const QString& name) {
    if (name.isEmpty())
        return;
    itsScripts->ClearScripts();
    itsScripts->SetStreams();
    itsScripts->ScriptStart(QLatin1Char('/') + name + QLatin1Char('/'), {});
}

bool GridsWindow::OpenGrid(const fw::FolderItem& file) {
    for (const auto& g : Grids)
        if (g->itsFile().nativePath() == file.nativePath())
            return false;
    auto grid = Grid::New();
    if (grid->Decode(fw::Ref<cText>::make(file)) != 0)
        return false;
    grid->setitsFile(file);
    Grids.append(grid);
    LFiles->addRow(QStringList{QString::number(Grids.size()), FileU::StripExtension(file.name()),
                               grid->Data(QStringLiteral("Name")).toString(),
                               grid->Data(QStringLiteral("Note")).toString(), QString::number(grid->Getne()),
                               QString::number(grid->Getnc()), grid->Data(QStringLiteral("Date")).toString(),
                               grid->Data(QStringLiteral("Time")).toString(),
                               grid->Data(QStringLiteral("Place")).toString()});
    return true;
}

void GridsWindow::addFolder(const fw::FolderItem& folder) {
    for (const fw::FolderItem& item : folder.items()) {
        if (item.name().startsWith(QLatin1Char('.')))
            continue;
        if (item.isFolder())
            addFolder(item);
        else
            OpenGrid(item);
    }
}

void GridsWindow::DoOpenFolder(const fw::FolderItem& folder) {
    if (folder.isNull() || !folder.isFolder())
        return;
    addFolder(folder);
    if (DataTitle->text().isEmpty())
        DataTitle->setText(folder.name());
    XChanged = true;
    // The view lays out its new rows first, so the end is the real end.
    LFiles->view()->scrollToBottom();
}

QString GridsWindow::Decode(cText& text) {
    mFile = text.file;
    const QStringList lines = text.GetData().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    qsizetype at = 0;
    auto field = [](const QString& line, int n) { return line.section(QLatin1Char('\t'), n - 1, n - 1); };
    const QString head = lines.value(at++);
    DataTitle->setText(field(head, 4));
    IDFlags = field(head, 5).toLongLong();
    PowerTxt = field(head, 6);
    XChanged = false;
    // The window's own settings are not kept yet: they are passed over.
    if (lines.value(at).startsWith(QLatin1Char('D')))
        at += 1 + field(lines.value(at), 2).toLongLong();
    if (field(lines.value(at), 1) != QLatin1String("G"))
        return QStringLiteral("Not a TavroGrids file");
    const qsizetype n = field(lines.value(at), 2).toLongLong();
    ++at;
    const QStringList identifiers = lines.mid(at, std::max<qsizetype>(0, n));
    bool changed = false;
    const QList<fw::FolderItem> files = FileU::GetFilesFromFIDs(identifiers, mFile, changed);
    if (changed)
        XChanged = true;
    qsizetype found = 0;
    for (const fw::FolderItem& file : files)
        if (OpenGrid(file))
            ++found;
    if (found != n)
        GeneralU::ShowAlert(QStringLiteral("Grids not found"),
                            QString::number(found) + QStringLiteral(" out of ") + QString::number(n) +
                                QStringLiteral(" grids found"),
                            this);
    return QString();
}

QString GridsWindow::Encode() {
    const QString del = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    QString out = del + QStringLiteral("S") + del + QStringLiteral("0") + del + DataTitle->text() + del
                  + QString::number(IDFlags) + del + PowerTxt + del + eol;
    const QString place = QStringLiteral("%1,%2,%3,%4").arg(left()).arg(top()).arg(contentWidth()).arg(contentHeight());
    out += QStringLiteral("D") + del + QStringLiteral("2") + eol;
    out += QStringLiteral("Window") + del + StringU::EOLSubstitute(place) + eol;
    out += QStringLiteral("GList") + del + StringU::EOLSubstitute(LFiles->columnWidths()) + eol;
    if (!Grids.isEmpty()) {
        out += QStringLiteral("G") + del + QString::number(Grids.size()) + eol;
        for (const auto& grid : Grids)
            out += FileU::GetFID(grid->itsFile(), mFile) + eol;
    }
    return out;
}

void GridsWindow::DoSave(bool saveAs) {
    // Identifiers refer to the collection file as it was before this save.
    const QString text = Encode();
    if (saveAs || mFile.isNull()) {
        const QString proposal = (DataTitle->text().isEmpty() ? title() : DataTitle->text()) + QStringLiteral(".tgrids");
        const fw::FolderItem file = ChooseSaveAs(this, QStringLiteral("Tavro Grids"), proposal);
        if (file.isNull())
            return;
        mFile = file;
    }
    if (!WriteDocument(text, mFile, true, this))
        return;
    App().RecentUpdate(mFile);
    XChanged = false;
}

bool GridsWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    clearFocusControl();
    if (!XChanged)
        return false;
    return KeepOpenForSaving(this, QStringLiteral("TavroGrids data"), [this] {
        DoSave(false);
        return !XChanged;
    });
}

void GridsWindow::Event_EnableMenuItems() { EnableSaveItems(XChanged); }

} // namespace tv

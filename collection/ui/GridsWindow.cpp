#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"

#include <QColor>
#include <QRegularExpression>
#include <QTreeView>

#include "app/App.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "script/GridsScripts.h"
#include "text/ui/EditPane.h"
#include "text/ui/DocumentSaving.h"
#include "text/LogStream.h"
#include "text/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/cListBox.h"

namespace tv {

GridsWindow::GridsWindow() : fw::Window(fw::WindowKind::Document, 610, 500) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    setMinSize(610, 500);
    setMaxSize(32000, 32000);
    // The designed colour; InitPanes gives the application's background.
    setBackColor(QColor(150, 255, 255));
    createFrame();
    createContentPage();
    createSocioPage();
    createScriptPage();
    createHistoPage();
    createComparePage();
    createGridsPanel();
    createLastOfFrame();
    addMenuHandler(QStringLiteral("FileSave"), [this](int) {
        DoSave(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
        DoSave(true);
        return true;
    });
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    Init();
    ExtendsU::PlaceWindow(this, false);
    if (VersionU::Trace(2))
        GeneralU::Log().Write(QStringLiteral("Grids window constructor"));
}

GridsWindow::~GridsWindow() {
    // Nothing a later event would reach outlives the window's controls.
    if (CountTimer)
        CountTimer->setMode(fw::Timer::Mode::Off);
    if (ContSocioTimer)
        ContSocioTimer->setMode(fw::Timer::Mode::Off);
    SocioThread.reset();
    if (itsScripts)
        itsScripts->Empty();
}

GridsWindow* GridsWindow::Construct() { return new GridsWindow; }

bool GridsWindow::OpenGrid(const fw::FolderItem& file) {
    for (const auto& g : Grids)
        if (!g->itsFile().isNull() && g->itsFile().nativePath() == file.nativePath())
            return false;
    for (const auto& g : mClassGrids)
        if (!g->itsFile().isNull() && g->itsFile().nativePath() == file.nativePath())
            return false;
    auto grid = Grid::New();
    if (grid->Decode(fw::Ref<cText>::make(file)) != 0)
        return false;
    grid->setitsFile(file);
    AddGrid(grid, -1, QString());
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
    LFiles->setFocus();
    Recount();
}

void GridsWindow::readSettings(const QStringList& lines, qsizetype& at) {
    auto field = [](const QString& line, int n) { return line.section(QLatin1Char('\t'), n - 1, n - 1); };
    const qsizetype n = std::max<qsizetype>(0, field(lines.value(at), 2).toLongLong());
    ++at;
    // A count beyond the lines there are reads what is there.
    const qsizetype end = std::min<qsizetype>(lines.size(), at + n);
    for (; at < end; ++at) {
        const QString& line = lines[at];
        const QString key = field(line, 1);
        if (key.isEmpty() || fw::sameText(key, QStringLiteral("Window")))
            continue;
        mData[key] = StringU::EOLReinstateCR(line.section(QLatin1Char('\t'), 1));
    }
}

QString GridsWindow::Decode(cText& text) {
    const SettingUp quiet(*this);
    mFile = text.file;
    const QStringList lines = text.GetData().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    qsizetype at = 0;
    auto field = [](const QString& line, int n) { return line.section(QLatin1Char('\t'), n - 1, n - 1); };
    const QString head = lines.value(at++);
    DataTitle->setText(field(head, 4));
    setIDFlags(field(head, 5).toLongLong());
    PowerTxt->setText(field(head, 6));
    PowerChanged();
    XChanged = false;
    if (lines.value(at).startsWith(QLatin1Char('D')))
        readSettings(lines, at);
    if (field(lines.value(at), 1) != QLatin1String("G"))
        return QStringLiteral("Not a TavroGrids file");
    const qsizetype n = field(lines.value(at), 2).toLongLong();
    ++at;
    const QStringList identifiers = lines.mid(at, std::max<qsizetype>(0, n));
    bool changed = false;
    const QList<fw::FolderItem> files = FileU::GetFilesFromFIDs(identifiers, mFile, changed);
    qsizetype found = 0;
    for (const fw::FolderItem& file : files)
        if (OpenGrid(file))
            ++found;
    InitParam();
    InitDefaults();
    if (found != n)
        GeneralU::ShowAlert(QStringLiteral("Grids not found"),
                            QString::number(found) + QStringLiteral(" out of ") + QString::number(n) +
                                QStringLiteral(" grids found"),
                            this);
    // Renewed identifiers are worth saving; nothing else read changes it.
    XChanged = changed;
    Recount();
    return QString();
}

QString GridsWindow::Encode() {
    const QString del = GeneralU::gDEL;
    const QString eol = GeneralU::gEOL;
    QString out = del + QStringLiteral("S") + del + QStringLiteral("0") + del + DataTitle->text() + del
                  + QString::number(IDFlags()) + del + PowerTxt->text() + del + eol;
    const QString place = QStringLiteral("%1,%2,%3,%4").arg(left()).arg(top()).arg(contentWidth()).arg(contentHeight());
    QStringList settings;
    settings << QStringLiteral("Window") + del + StringU::EOLSubstitute(place);
    settings << QStringLiteral("GList") + del + StringU::EOLSubstitute(LFiles->columnWidths());
    for (auto it = mData.cbegin(); it != mData.cend(); ++it)
        if (!fw::sameText(it.key(), QStringLiteral("GList")) && !fw::sameText(it.key(), QStringLiteral("Window")))
            settings << it.key() + del + StringU::EOLSubstitute(it.value());
    out += QStringLiteral("D") + del + QString::number(settings.size()) + eol;
    for (const QString& line : settings)
        out += line + eol;
    // Grids that were never read from a file have no identifier to keep.
    QList<fw::Ref<Grid>> grids;
    for (const auto& grid : GetGrids(true) + mClassGrids)
        if (!grid->itsFile().isNull())
            grids << grid;
    if (!grids.isEmpty()) {
        out += QStringLiteral("G") + del + QString::number(grids.size()) + eol;
        for (const auto& grid : grids)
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
    {
        const SettingUp quiet(*this);
        InitDefaults();
    }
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

void GridsWindow::Event_EnableMenuItems() {
    EnableSaveItems(XChanged);
    if (CurrentPane == 0) {
        GridsKit::EnableItem(QStringLiteral("EditSelectAll"), LFiles->rowCount() > 0);
        GridsKit::EnableItem(QStringLiteral("EditCopy"), LFiles->selCount() > 0);
    }
}

} // namespace tv

#include "app/ManagerWindow.h"

#include <QApplication>

#include "app/App.h"
#include "document/FPane.h"
#include "document/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Label.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "text/cText.h"
#include "util/ExtendsU.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// A preference file's text without its byte-order mark; "" when missing.
QString prefText(const QString& name) {
    QString text = FileU::PrefGet(name)->GetData();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

fw::FolderItem existingFile(const QString& folder, const QString& path) {
    for (const fw::FolderItem& root : {App().FDoc, App().FResources}) {
        if (root.isNull())
            continue;
        fw::FolderItem item = root.child(folder);
        for (const QString& step : path.split(QLatin1Char('/'))) {
            // A chosen name never leads out of the script folder.
            if (step == QLatin1String("..") || step == QLatin1String("."))
                return {};
            item = item.child(step);
        }
        if (item.exists() && !item.isFolder())
            return item;
    }
    return {};
}

} // namespace

void ManagerWindow::NotAvailable(const QString& what) {
    GeneralU::ShowAlert(QStringLiteral("%1 cannot be made yet").arg(what),
                        QStringLiteral("This build of Tavro does not contain them."), nullptr);
}

ManagerWindow::ManagerWindow() : fw::Window(fw::WindowKind::Document, 360, 120) {
    setTitle(QStringLiteral("Tavrola"));
    Heading = add<fw::Label>(QStringLiteral("Heading"), 20, 20, 320, 24);
    Heading->setText(QStringLiteral("Tavrola ") + QApplication::applicationVersion());
    Heading->setFont(QStringLiteral("System"), 14, true);
    Hint = add<fw::Label>(QStringLiteral("Hint"), 20, 56, 320, 40);
    Hint->setMultiline(true);
    Hint->setText(QStringLiteral("Open a file with File > Open... or name it on the command line."));
    InitDefaults();
    // The saved server settings: marker, switch word, port, contact address.
    const QStringList server = prefText(QStringLiteral("server")).split(QLatin1Char('\t'));
    if (server.size() >= 3)
        HTTPPort = QString::number(server[2].trimmed().toLongLong());
    showWindow();
}

void ManagerWindow::InitDefaults() {
    defnet = prefText(QStringLiteral("defnet"));
    defgrid = prefText(QStringLiteral("defgrid"));
    defdoc = prefText(QStringLiteral("defdoc"));
}

fw::FolderItem ManagerWindow::DefaultFile(const QString& folder, const QString& chosen, const QString& extension,
                                          const QString& fallback) {
    fw::FolderItem item = existingFile(folder, chosen + extension);
    if (item.isNull())
        item = existingFile(folder, fallback);
    return item;
}

void ManagerWindow::MakeNewGrid() {
    const fw::FolderItem file =
        DefaultFile(QStringLiteral("GridScripts"), defgrid, QStringLiteral(".tgrid"), QStringLiteral("Default.tgrid"));
    if (!file.isNull()) {
        auto grid = Grid::New();
        if (grid->Decode(fw::Ref<cText>::make(file)) == 0) {
            grid->SetTimeDatePlaceUID(QString());
            auto window = GridU::MakeGridWindow(grid).as<GridWindow>();
            if (window && window->window()) {
                window->setTitle(grid->GetName(false));
                ExtendsU::PlaceWindow(window->window(), this);
                return;
            }
        }
    }
    auto window = GridU::MakeGridWindow(Grid::New()).as<GridWindow>();
    if (window && window->window())
        ExtendsU::PlaceWindow(window->window(), true);
}

void ManagerWindow::MakeNewMap() {
    const fw::FolderItem file =
        DefaultFile(QStringLiteral("NetScripts"), defnet, QStringLiteral(".tnet"), QStringLiteral("default.tnet"));
    if (!file.isNull()) {
        cText text(file);
        if (fw::Window* window = App().OpenMap(text, 4)) {
            ExtendsU::PlaceWindow(window, this);
            return;
        }
    }
    if (!MapWindow::Construct) {
        NotAvailable(QStringLiteral("Nets"));
        return;
    }
    MapWindow* window = MapWindow::Construct();
    window->SplitPosition(3, false);
    ExtendsU::PlaceWindow(window, true);
}

void ManagerWindow::MakeNewDoc() {
    const fw::FolderItem file = DefaultFile(QStringLiteral("DocScripts"), defdoc, QStringLiteral(".tavrodoc"),
                                            QStringLiteral("default.tavrodoc"));
    if (!file.isNull()) {
        cText text(file);
        if (fw::Window* window = App().OpenDoc(text, 4)) {
            ExtendsU::PlaceWindow(window, this);
            return;
        }
    }
    ExtendsU::PlaceWindowSecond(this);
    auto* window = new FWindow;
    ExtendsU::PlaceWindow(window, true);
}

int ManagerWindow::PortNumber() const {
    qsizetype i = 0;
    while (i < HTTPPort.size() && HTTPPort[i].isSpace())
        ++i;
    qsizetype end = i;
    while (end < HTTPPort.size() && HTTPPort[end] >= QLatin1Char('0') && HTTPPort[end] <= QLatin1Char('9'))
        ++end;
    // A run of digits too long for a number is not a port.
    return end - i > 9 ? 0 : HTTPPort.mid(i, end - i).toInt();
}

void ManagerWindow::SetActive(bool on) {
    if (ActiveChk == on)
        return;
    ActiveChk = on;
    if (ServerSwitch)
        ServerSwitch(on);
}

QString ManagerWindow::GetTavroServeURI(bool start) {
    if (start && !ActiveChk)
        SetActive(true);
    const int port = PortNumber();
    return port == 80 ? IPTxt : IPTxt + QLatin1Char(':') + QString::number(port);
}

bool ManagerWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting)
        return false;
    for (fw::Window* w : fw::Window::windows())
        if (w != this && w->kind() == fw::WindowKind::Document && w->isVisible()) {
            hideWindow();
            return true;
        }
    // The last window closes, and with it the program.
    return false;
}

} // namespace tv

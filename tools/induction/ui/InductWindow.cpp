#include "tools/induction/ui/InductWindow.h"

#include "framework/core/Fonts.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "text/SharedDialogs.h"
#include "text/cText.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "tools/induction/cInduct.h"
#include "util/FileU.h"

namespace tv {

InductWindow::InductWindow() : DeveloperWindow(QStringLiteral("Induction"), 600, 500) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    InductLog = add<EditPane>(QStringLiteral("InductLog"), 0, 80, 600, 420);
    InductLog->setAnchors(fw::AnchorAll);
    InductLog->setTextFont(QStringLiteral("Monaco"));
    InductLog->setTextSize(9);
    InductLog->setTextColor(Qt::black);
    InductLog->setBackColor(Qt::white);
    const auto button = [this](const char* name, int x, int y, const char* caption) {
        auto* b = add<fw::PushButton>(QString::fromLatin1(name), x, y, 70, 20);
        b->setCaption(QString::fromLatin1(caption));
        b->setAnchors(fw::AnchorLeft | fw::AnchorTop);
        b->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
        return b;
    };
    OpenBut = button("OpenBut", 520, 8, "Open");
    InductBut = button("InductBut", 520, 40, "Induct");
    DebugBut = button("DebugBut", 10, 40, "Debug");
    DumpBut = button("DumpBut", 10, 8, "Dump");
    AttMen = add<fw::PopupMenu>(QStringLiteral("AttMen"), 380, 40, 120, 20);
    AttMen->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    int tab = 0;
    for (fw::Control* c : std::initializer_list<fw::Control*>{InductLog, OpenBut, InductBut, DebugBut, DumpBut, AttMen})
        c->setTabIndex(tab++);
    OpenBut->Action.bind([this] { DoOpen(); });
    InductBut->Action.bind([this] { DoInduct(); });
    DebugBut->Action.bind([this] { DoDebug(); });
    DumpBut->Action.bind([this] { DoDump(); });
    showWindow();
}

InductWindow::~InductWindow() = default;

void InductWindow::Event_Open() { Init(); }

void InductWindow::Init() {
    EFS = std::make_unique<EditPaneStream>(InductLog, QStringLiteral("-0"), 1000);
    EFS->SetTextFont(QStringLiteral("Courier"));
}

void InductWindow::DoOpen() {
    const QString chosen = ChooseOpenFile();
    auto source = fw::Ref<cText>::make();
    QString refused;
    if (!chosen.isEmpty()) {
        // Only a regular file under the cap is read: a pipe would never end
        // and a device would be read without end.
        const fw::FolderItem file = fw::FolderItem::fromNativePath(chosen);
        QByteArray bytes;
        if (FileU::ReadFileLimited(file, cInduct::kMaxFileBytes, bytes, refused)) {
            if (bytes.isEmpty())
                refused = QStringLiteral("%1 is empty.").arg(file.name());
            source = fw::Ref<cText>::make(bytes);
            source->file = file;
        }
    }
    // The file is read into a data set of its own, kept only when it reads;
    // an Open that fails leaves no data set, so that nothing is answered
    // from a file the user meant to replace.
    auto fresh = std::make_unique<cInduct>();
    if (refused.isEmpty() && fresh->Decode(source)) {
        itsInduct = std::move(fresh);
        SetupAttMenu();
        return;
    }
    itsInduct.reset();
    EFS->Writeln(QStringLiteral("Data Error"));
    if (!refused.isEmpty())
        EFS->Writeln(refused);
    else if (!fresh->error.isEmpty())
        EFS->Writeln(fresh->error);
    EFS->Flushln(true);
}

void InductWindow::SetupAttMenu() {
    AttMen->deleteAllRows();
    QStringList names;
    itsInduct->GetAttributeNames(names);
    AttMen->addRows(names);
    AttMen->setListIndex(int(names.size()) - 1);
}

bool InductWindow::HasData() {
    if (itsInduct)
        return true;
    EFS->Writeln(QStringLiteral("No data set: Open a file of cases that reads."));
    EFS->Flushln(true);
    return false;
}

void InductWindow::DoInduct() {
    if (!HasData())
        return;
    itsInduct->Induct(AttMen->listIndex(), *EFS);
    EFS->Flushln(true);
}

void InductWindow::DoDebug() {
    if (!HasData())
        return;
    itsInduct->Debug(AttMen->listIndex(), *EFS);
    EFS->Flushln(true);
}

void InductWindow::DoDump() {
    if (HasData())
        itsInduct->Dump(*EFS);
}

} // namespace tv

/*
 * Runs a developer window that reads a case file into a data set and writes listings of it to a
 * log pane. The constructor lays out the controls and ties each button to its handler; Init makes
 * the log stream the handlers write through, so it has to run before a button is used. DoOpen
 * alone replaces or drops the data set. The listing buttons first pass a chain of checks, and the
 * first that fails writes its reason in place of the listing.
 */
#include "tools/induction/ui/InductWindow.h"

#include "framework/core/Fonts.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "tools/induction/cIAttribute.h"
#include "tools/induction/cInduct.h"
#include "util/FileU.h"

namespace tv {

InductWindow::InductWindow() : DeveloperWindow(QStringLiteral("Induction"), 600, 500) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    InductLog = add<EditPane>(QStringLiteral("InductLog"), 0, 80, 600, 420);
    InductLog->setSpokenName(QStringLiteral("Induction log"));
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
    AttMen->setSpokenName(QStringLiteral("Attribute"));
    OpenBut->Action.bind([this] { DoOpen(); });
    InductBut->Action.bind([this] { DoInduct(); });
    DebugBut->Action.bind([this] { DoDebug(); });
    DumpBut->Action.bind([this] { DoDump(); });
    showWindow();
}

// Defaulted here, where cInduct and EditPaneStream are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
InductWindow::~InductWindow() = default;

void InductWindow::Event_Open() { Init(); }

void InductWindow::Init() {
    EFS = std::make_unique<EditPaneStream>(InductLog, QStringLiteral("-0"), 1000);
    EFS->SetTextFont(QStringLiteral("Courier"));
}

void InductWindow::DoOpen() {
    const QString chosen = ChooseOpenFile();
    // Stays empty when no file was chosen. Decode answers false to an empty source, so that case
    // takes the same path as a file that does not read.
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
    // Decode runs only when nothing was refused, so at most one of refused and fresh->error holds
    // a reason to write below.
    if (refused.isEmpty() && fresh->Decode(source)) {
        // The move comes before SetupAttMenu, which takes the names from itsInduct.
        itsInduct = std::move(fresh);
        openedName_ = source->file.name();
        SetupAttMenu();
        Say(openedName_ + QStringLiteral(": ") + itsInduct->found + QLatin1Char('.'));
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
    // Chooses the last row: three names give index 2, none gives -1. ChosenAttribute uses the row
    // number as an index into Att, so the rows must stay in attribute order.
    AttMen->setListIndex(int(names.size()) - 1);
    // An empty menu offers nothing to choose.
    AttMen->setEnabled(!names.isEmpty());
}

void InductWindow::Say(const QString& line) {
    EFS->Writeln(line);
    EFS->Flushln(true);
}

bool InductWindow::HasData() {
    if (itsInduct)
        return true;
    Say(QStringLiteral("No data set: Open a file of cases that reads."));
    return false;
}

bool InductWindow::HasAttributes(const QString& nothing) {
    if (!HasData())
        return false;
    // A grid file is only checked, so it leaves a data set that passes HasData but has Getna() at
    // 0 and is stopped here.
    if (itsInduct->Getna() > 0)
        return true;
    Say(nothing + QStringLiteral(": %1 holds no attributes. Open an induction file.").arg(openedName_));
    return false;
}

std::int64_t InductWindow::ChosenAttribute(const QString& nothing) {
    // Comes before the menu is asked, because a failed Open drops the data set but leaves the
    // menu's rows, and itsInduct is dereferenced below.
    if (!HasAttributes(nothing))
        return -1;
    const std::int64_t a = AttMen->listIndex();
    if (a < 0 || a >= itsInduct->Getna()) {
        Say(nothing + QStringLiteral(": no attribute is chosen in the menu."));
        return -1;
    }
    const cIAttribute& chosen = *itsInduct->Att[std::size_t(a)];
    if (chosen.values.empty()) {
        Say(nothing + QStringLiteral(": attribute %1 has no values.").arg(chosen.name));
        return -1;
    }
    return a;
}

void InductWindow::DoInduct() {
    const std::int64_t a = ChosenAttribute(QStringLiteral("Nothing to induce"));
    if (a < 0)
        return;
    itsInduct->Induct(a, *EFS);
    EFS->Flushln(true);
}

void InductWindow::DoDebug() {
    const std::int64_t a = ChosenAttribute(QStringLiteral("Nothing to list"));
    if (a < 0)
        return;
    itsInduct->Debug(a, *EFS);
    EFS->Flushln(true);
}

void InductWindow::DoDump() {
    // Dump covers every attribute, so no menu row has to be chosen, and it ends with a flush of
    // its own.
    if (HasAttributes(QStringLiteral("Nothing to dump")))
        itsInduct->Dump(*EFS);
}

} // namespace tv

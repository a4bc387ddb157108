// Starting a SOCIO run of the chosen grids. The run works on copies made
// here on the main thread, never on the grids the list shows, so the user
// goes on editing and sorting while it runs; the key of what it read (which
// grids, their matched content, the power, the basis and who asked) is kept
// beside it, so that the end of the run can tell whether its result still
// describes the collection (SocioInputUnchanged).
#include <QCryptographicHash>
#include <QVariantMap>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/Label.h"
#include "framework/core/Thread.h"
#include "framework/gui/RadioButton.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// What matching reads of a grid, in stored order: its element names and,
// per construct, its record (name, poles, range and values). The order
// lists are left out: sorting a grid changes no match.
QByteArray contentPrint(Grid& grid) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const fw::Array<QString> names = grid.Elements->GetNames();
    for (std::int64_t i = 0; i < names.count(); ++i) {
        hash.addData(names[i].toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    }
    hash.addData(QByteArrayView("\x1e", 1));
    const auto field = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    for (const fw::Ref<Construct>& c : grid.Constructs->GetConstructs()) {
        field(c->GetName());
        field(c->GetEndRangeStr(false));
        field(c->GetEndRangeStr(true));
        field(c->Encode());   // kind, weight, ranges, note
        for (std::int64_t i = 0; i < c->Count(); ++i)
            field((*c)[i].toString());
        hash.addData(QByteArrayView("\x1e", 1));
    }
    return hash.result().toHex();
}

} // namespace

QString GridsWindow::SocioInputKey(const QList<fw::Ref<Grid>>& grids, const QString& requestor) const {
    QStringList parts{requestor, fw::str(mPower), QString::number(Basis())};
    for (const fw::Ref<Grid>& grid : grids)
        parts << QString::number(quintptr(grid.get()), 16) + QLatin1Char(':') + QString::fromLatin1(contentPrint(*grid));
    return parts.join(QLatin1Char('\n'));
}

bool GridsWindow::SocioRunning() const { return mSocioRunning; }

bool GridsWindow::SocioInputUnchanged() const {
    if (TempGS.isNil())
        return false;
    return SocioInputKey(GetGrids(false), TempGS->mRequestor) == TempGSKey;
}

bool GridsWindow::StartSocioRun(const fw::Ref<GridSOCIO>& analysis, const QString& key) {
    if (mSocioRunning || SocioThread->state() == fw::Thread::State::Running) {
        GeneralU::ShowAlert(kSocioRunning, QString(), this);
        return false;
    }
    // Refused before the thread starts: the counts are known now, and the
    // tables are never allocated for a set beyond the memory limit.
    if (const QString refusal = analysis->RunRefusal(GridSOCIO::MemoryLimit()); !refusal.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("SOCIO analysis not started"), refusal, this);
        return false;
    }
    fw::Thread* thread = SocioThread.get();
    analysis->SetCallbacks(
        [thread](const QString& name, const QVariant& value) {
            thread->addUserInterfaceUpdate(QVariantMap{{name, value}});
        },
        [thread] { return thread->shouldStop(); });
    TempGS = analysis;
    TempGSKey = key;
    mSocioRunning = true;
    SocioProgress->setValue(0);
    SocioProgress->setVisible(true);
    SocioStop->setVisible(true);
    SocioThread->start();
    return true;
}

bool GridsWindow::DoSocio() {
    if (mSocioRunning) {
        GeneralU::ShowAlert(kSocioRunning, QString(), this);
        return false;
    }
    const QList<fw::Ref<Grid>> chosen = GetGrids(false);
    auto copies = fw::Ref<GridVector>::make();
    for (const fw::Ref<Grid>& grid : chosen) {
        const fw::Ref<Grid> copy = grid->Clone();
        // The copy names itself as its grid does (identifiers read the file).
        copy->setitsFile(grid->itsFile());
        copies->Push(copy);
    }
    const auto analysis = fw::Ref<GridSOCIO>::make(copies, mPower, Same[2]->value(), Same[0]->value(),
                                                   QStringLiteral("Socio"));
    return StartSocioRun(analysis, SocioInputKey(chosen, QStringLiteral("Socio")));
}

void GridsWindow::SocioRunEnded() {
    mSocioRunning = false;
    SocioProgress->setVisible(false);
    SocioStop->setVisible(false);
    if (TempGS.isNil() || !fw::sameText(TempGS->mRequestor, QStringLiteral("Socio")))
        return;
    // A stopped run is never adopted; neither is one whose inputs changed
    // while it ran (its matches describe grids that are no longer there).
    const bool fits = TempGS->Completed() && SocioInputUnchanged();
    if (!fits) {
        UpdateSocio();
        if (TempGS->Completed())
            SocionetsMessage->setText(kSocioDiscarded);
        return;
    }
    itsSOCIO = TempGS;
    SetupModeMessage();
    ModeGridBut->setEnabled(true);
    ModeGridDataBut->setEnabled(true);
    SetupSocionetsMessage();
    SocioBut->setVisible(false);
    SocionetsBut->setEnabled(true);
    SocionetsDataBut->setEnabled(true);
}

void GridsWindow::SocioRunFailed(const QString& message) {
    mSocioRunning = false;
    SocioProgress->setVisible(false);
    SocioStop->setVisible(false);
    UpdateSocio();
    GeneralU::ShowAlert(QStringLiteral("The SOCIO analysis failed"), message, this);
}

} // namespace tv

// Starting a SOCIO run of the chosen grids and handling what it posts. The
// run works on copies made here on the main thread (SnapshotSet), never on
// the grids the list shows, so the user goes on editing and sorting while
// it runs; the key of what it read (which grids, their matched content, the
// power, the basis and who asked) is kept beside it, so that its end can
// tell whether the result still describes the collection.
//
// The analysis knows no window: it posts ("progress", per mille) and
// ("end", true) through SocioThreadAddUpdate, which queues them on the
// thread, and asks the thread's stop flag between its outer steps. On the
// main loop (SocioThreadUpdate) the bar moves, and at "end" a run that
// completed over unchanged inputs is adopted by the page that asked for
// it. A stopped run is never adopted. Stop, Esc, or Shift held when posts
// are delivered stop the run. Until the end of a run has been handled no
// other run starts, so an "end" always belongs to the run in TempGS.
#include <QCryptographicHash>
#include <QVariantMap>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Label.h"
#include "framework/gui/RadioButton.h"
#include "grid/Construct.h"
#include "grid/cRange.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// What matching reads of a grid, in stored order: its element names and,
// per construct, its name, poles, kind, ranges and values. The order lists
// are left out: sorting a grid changes no match.
QByteArray contentPrint(Grid& grid) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto field = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    const fw::Array<QString> names = grid.Elements->GetNames();
    for (std::int64_t i = 0; i < names.count(); ++i)
        field(names[i]);
    hash.addData(QByteArrayView("\x1e", 1));
    const auto number = [&hash](double d) { hash.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d)); };
    for (const fw::Ref<Construct>& c : grid.Constructs->GetConstructs()) {
        // Kind, weight, flags, decimal places, note, and the ranges (the
        // name, the poles and the scale are their names and ends), as the
        // construct's record holds them but without writing the numbers out.
        field(c->GetTypeCodeStr());
        number(c->Weight);
        number(double(c->mPriority));
        number(double(c->mDP()));
        field(c->note);
        for (const fw::Ref<cRange>& r : c->Ranges) {
            field(r->Name);
            number(r->Min);
            number(r->Max);
            number(r->Computed() ? 1 : 0);
        }
        // Numbers by their bits (most values are), anything else as text.
        for (std::int64_t i = 0; i < c->Count(); ++i) {
            const fw::Variant& v = c->Value(i);
            if (v.isNumeric())
                number(v.toDouble());
            else
                field(v.toString());
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    return hash.result().toHex();
}

} // namespace

fw::Ref<GridVector> GridsWindow::SnapshotSet(const QList<fw::Ref<Grid>>& grids) {
    auto set = fw::Ref<GridVector>::make();
    for (const fw::Ref<Grid>& grid : grids) {
        const fw::Ref<Grid> copy = grid->Copy();
        // The copy names itself as its grid does (identifiers read the file).
        copy->setitsFile(grid->itsFile());
        set->Push(copy);
    }
    return set;
}

QString GridsWindow::SocioInputKey(const QList<fw::Ref<Grid>>& grids, const QString& requestor) const {
    // The content list matches its own kind of item whatever the page's
    // basis: its run depends on that kind, not on the radio buttons.
    const bool content = fw::sameText(requestor, kContentRequestor);
    const QString basis = content ? (itsContent && itsContent->mCon ? QStringLiteral("C") : QStringLiteral("E"))
                                  : QString::number(Basis());
    QStringList parts{requestor, fw::str(mPower), basis};
    for (const fw::Ref<Grid>& grid : grids)
        parts << QString::number(quintptr(grid.get()), 16) + QLatin1Char(':') + QString::fromLatin1(contentPrint(*grid));
    return parts.join(QLatin1Char('\n'));
}

bool GridsWindow::SocioRunning() const { return mSocioRunning; }

QList<fw::Ref<Grid>> GridsWindow::SocioInputGrids(const QString& requestor) const {
    if (!fw::sameText(requestor, kContentRequestor))
        return GetGrids(false);
    QList<fw::Ref<Grid>> grids;
    if (itsContent) {
        const fw::Ref<GridVector> set = itsContent->GetGrids();
        for (std::int64_t g = 0; g < set->Count(); ++g)
            grids << set->GetGrid(g);
    }
    return grids;
}

bool GridsWindow::SocioInputUnchanged() const {
    if (TempGS.isNil())
        return false;
    // A content run whose list was discarded meanwhile has nobody to take it.
    if (fw::sameText(TempGS->mRequestor, kContentRequestor) && !itsContent)
        return false;
    return SocioInputKey(SocioInputGrids(TempGS->mRequestor), TempGS->mRequestor) == TempGSKey;
}

bool GridsWindow::SocioStart(const fw::Ref<GridSOCIO>& analysis) {
    // The running analysis is never replaced, nor its end taken for another's.
    if (mSocioRunning || SocioThread->state() == fw::Thread::State::Running) {
        GeneralU::ShowAlert(kSocioRunning, QStringLiteral("Wait for it to end, or stop it first."), this);
        return false;
    }
    // Refused before the thread starts: the counts are known now, and the
    // tables are never allocated for a set beyond the memory limit.
    if (const QString refusal = analysis->RunRefusal(GridSOCIO::MemoryLimit()); !refusal.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("The SOCIO analysis cannot run"), refusal, this);
        return false;
    }
    fw::Thread* thread = SocioThread.get();
    analysis->SetCallbacks([this](const QString& key, const QVariant& value) { SocioThreadAddUpdate(key, value); },
                           [thread] { return thread->shouldStop(); });
    TempGS = analysis;
    mSocioRunning = true;
    SocioProgress->setValue(0);
    SocioProgress->setVisible(true);
    SocioStop->setVisible(true);
    SocioThread->setOnError([this](const fw::RuntimeException& e) {
        mSocioRunning = false;
        SocioProgress->setVisible(false);
        SocioStop->setVisible(false);
        UpdateSocio();
        GeneralU::ShowAlert(QStringLiteral("The SOCIO analysis failed"), e.message(), this);
    });
    SocioThread->start();
    return true;
}

void GridsWindow::SocioThreadRun() {
    if (!TempGS)
        throw fw::NilObjectException(QStringLiteral("GridsWindow::SocioThreadRun: no analysis to run"));
    TempGS->CalcSocioMatches();
}

void GridsWindow::SocioThreadAddUpdate(const QString& key, const QVariant& value) {
    SocioThread->addUserInterfaceUpdate(QVariantMap{{key, value}});
}

void GridsWindow::SocioThreadUpdate(const QList<QVariantMap>& updates) {
    // One reading of the key serves the whole delivery.
    const bool shift = ShiftKeyDown ? ShiftKeyDown() : fw::Keyboard::asyncShiftKey();
    if (shift && SocioThread->state() == fw::Thread::State::Running)
        SocioThread->requestStop();
    for (const QVariantMap& update : updates) {
        if (update.contains(QStringLiteral("progress"))) {
            SocioProgress->setValue(int(update.value(QStringLiteral("progress")).toDouble()));
            continue;
        }
        if (update.contains(QStringLiteral("end")))
            SocioRunEnded();
    }
}

void GridsWindow::SocioRunEnded() {
    mSocioRunning = false;
    SocioProgress->setVisible(false);
    SocioStop->setVisible(false);
    if (TempGS.isNil())
        return;
    if (fw::sameText(TempGS->mRequestor, kContentRequestor)) {
        ContentRunEnded();
        return;
    }
    if (!fw::sameText(TempGS->mRequestor, QStringLiteral("Socio")))
        return;
    // A stopped run is never adopted; neither is one whose inputs changed
    // while it ran (its matches describe grids that are no longer there).
    if (!TempGS->Completed() || !SocioInputUnchanged()) {
        UpdateSocio();
        if (TempGS->Completed())
            SocionetsMessage->setText(kSocioDiscarded);
        return;
    }
    itsSOCIO = TempGS;
    // Socio goes once its result is in: a focus it held goes to the result's
    // first output, not to whatever Tab would find next.
    const bool focused = SocioBut->focusTarget()->hasFocus();
    SetupModeMessage();
    ModeGridBut->setEnabled(true);
    ModeGridDataBut->setEnabled(true);
    SetupSocionetsMessage();
    SocionetsBut->setEnabled(true);
    SocionetsDataBut->setEnabled(true);
    if (focused)
        SocionetsBut->focusTarget()->setFocus(Qt::OtherFocusReason);
    SocioBut->setVisible(false);
}

void GridsWindow::ContentRunEnded() {
    // Stopped: nothing taken, the list keeps what it had and its button.
    if (!TempGS->Completed())
        return;
    if (!SocioInputUnchanged()) {
        if (itsContent)
            ContMessage->setText(kSocioDiscarded);
        return;
    }
    itsContent->SocioHasRun(TempGS);
    ContSocioBut->setVisible(false);
    // A box already shown keeps the tick the user gave it.
    for (fw::CheckBox* box : {ContModeCB, ContMatchCB})
        if (!box->isVisible()) {
            box->setVisible(true);
            box->setValue(true);
        }
}

void GridsWindow::SocioStop_Clicked() {
    if (SocioThread)
        SocioThread->requestStop();
}

bool GridsWindow::DoSocio() {
    if (mSocioRunning) {
        GeneralU::ShowAlert(kSocioRunning, QStringLiteral("Wait for it to end, or stop it first."), this);
        return false;
    }
    const QList<fw::Ref<Grid>> chosen = GetGrids(false);
    const auto analysis = fw::Ref<GridSOCIO>::make(SnapshotSet(chosen), mPower, Same[2]->value(), Same[0]->value(),
                                                   QStringLiteral("Socio"));
    if (!SocioStart(analysis))
        return false;
    // Read at the end, on this loop: the run cannot end before it is set.
    TempGSKey = SocioInputKey(chosen, QStringLiteral("Socio"));
    return true;
}

bool GridsWindow::DoContSocio() {
    if (!itsContent)
        return false;
    if (mSocioRunning) {
        GeneralU::ShowAlert(kSocioRunning, QStringLiteral("Wait for it to end, or stop it first."), this);
        return false;
    }
    // The run works on copies: the user goes on arranging the list meanwhile.
    const QList<fw::Ref<Grid>> grids = SocioInputGrids(kContentRequestor);
    const auto analysis =
        fw::Ref<GridSOCIO>::make(SnapshotSet(grids), mPower, false, itsContent->mCon, kContentRequestor);
    if (!SocioStart(analysis))
        return false;
    TempGSKey = SocioInputKey(grids, kContentRequestor);
    return true;
}

} // namespace tv

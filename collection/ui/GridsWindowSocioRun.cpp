// The SOCIO run on the window's thread. A starter hands SocioStart an
// analysis made over copies of the chosen grids (SnapshotSet); the thread
// runs it (SocioThreadRun) while the user goes on working with the grids
// themselves. The analysis knows no window: it posts ("progress", per mille)
// and ("end", true) through SocioThreadAddUpdate, which queues them on the
// thread, and asks the thread's stop flag between its outer steps. The
// window handles the posts on its own loop (SocioThreadUpdate), in posting
// order: the bar moves, and at "end" a completed run is adopted by the pane
// that asked for it. A stopped run is never adopted (its tables are partly
// filled), so what the pane showed before stays.
//
// Stopping: the Stop button, Esc, or the Shift key held when posts are
// delivered (read at that moment) set the thread's stop flag, which stays
// set until the next start. An error on the thread comes back through the
// thread's error path: the bar goes, the buttons come back, an alert says why.
#include <QVariantMap>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Label.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"

namespace tv {

fw::Ref<GridVector> GridsWindow::SnapshotSet(const QList<fw::Ref<Grid>>& grids) {
    auto set = fw::Ref<GridVector>::make();
    for (const auto& grid : grids)
        set->Push(grid->Clone());
    return set;
}

bool GridsWindow::SocioStart(const fw::Ref<GridSOCIO>& analysis) {
    // The thread's analysis is never replaced while it runs.
    if (SocioThread->state() == fw::Thread::State::Running) {
        GeneralU::ShowAlert(QStringLiteral("A SOCIO analysis is already running"),
                            QStringLiteral("Wait for it to end, or stop it first."), this);
        return false;
    }
    const QString refusal = analysis->RunRefusal(GridSOCIO::MemoryLimit());
    if (!refusal.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("The SOCIO analysis cannot run"), refusal, this);
        return false;
    }
    fw::Thread* thread = SocioThread.get();
    analysis->SetCallbacks([this](const QString& key, const QVariant& value) { SocioThreadAddUpdate(key, value); },
                           [thread] { return thread->shouldStop(); });
    TempGS = analysis;
    SocioProgress->setValue(0);
    SocioProgress->setVisible(true);
    SocioStop->setVisible(true);
    SocioThread->setRun([this](fw::Thread&) { SocioThreadRun(); });
    SocioThread->setOnError([this](const fw::RuntimeException& e) {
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
        if (!update.contains(QStringLiteral("end")))
            continue;
        SocioProgress->setVisible(false);
        SocioStop->setVisible(false);
        if (!TempGS)
            throw fw::NilObjectException(QStringLiteral("GridsWindow::SocioThreadUpdate: no analysis ran"));
        if (!TempGS->Completed()) {
            // Stopped: the pane keeps what it showed.
            UpdateSocio();
            continue;
        }
        if (fw::sameText(TempGS->mRequestor, QStringLiteral("Socio"))) {
            itsSOCIO = TempGS;
            SetupModeMessage();
            ModeGridBut->setEnabled(true);
            ModeGridDataBut->setEnabled(true);
            SetupSocionetsMessage();
            SocioBut->setVisible(false);
            SocionetsBut->setEnabled(true);
            SocionetsDataBut->setEnabled(true);
        } else if (fw::sameText(TempGS->mRequestor, QStringLiteral("Content"))) {
            // least form: the content list takes the analysis when it is built
            // here; its Mode and Match columns are offered meanwhile.
            ContSocioBut->setVisible(false);
            for (fw::CheckBox* box : {ContModeCB, ContMatchCB})
                if (box->isHidden()) {
                    box->setVisible(true);
                    box->setValue(true);
                }
        }
    }
}

void GridsWindow::SocioStop_Clicked() {
    if (SocioThread)
        SocioThread->requestStop();
}

} // namespace tv

// The developer window commands: each makes its window, which opens itself.
#include "app/App.h"

#include "numeric/ui/AtomWindow.h"
#include "tools/DeveloperWindow.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"
#include "tools/ui/ReasonerClient.h"
#include "tools/vector/ui/O2DWindow.h"
#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

const QStringList& TavroApp::DeveloperWindowCommands() {
    static const QStringList names{
        QStringLiteral("NewMail"),  QStringLiteral("NewTest"),  QStringLiteral("NewAtom"),
        QStringLiteral("NewInduct"), QStringLiteral("NewReasoner"), QStringLiteral("NewExpt"),
        QStringLiteral("NewDebug"), QStringLiteral("NewNull"),  QStringLiteral("NewMovie"),
        QStringLiteral("NewHTML"),  QStringLiteral("NewVector"), QStringLiteral("NewGraphics")};
    return names;
}

namespace {

// A developer window opens itself when made; some are then kept on their screen.
template <class W>
bool openWindow(bool place = false) {
    W* window = new W;
    if (place)
        ExtendsU::PlaceWindow(window, true);
    return true;
}

} // namespace

bool TavroApp::_NewMail_Action() { return openWindow<MailWindow>(); }
bool TavroApp::_NewTest_Action() { return openWindow<TestWindow>(); }
bool TavroApp::_NewAtom_Action() { return openWindow<AtomWindow>(true); }
bool TavroApp::_NewInduct_Action() { return openWindow<InductWindow>(true); }
bool TavroApp::_NewReasoner_Action() { return openWindow<ReasonerClient>(); }
bool TavroApp::_NewExpt_Action() { return openWindow<Experiment>(); }
bool TavroApp::_NewDebug_Action() { return openWindow<DebugWindow>(); }
bool TavroApp::_NewNull_Action() { return openWindow<NullWindow>(); }
bool TavroApp::_NewMovie_Action() { return openWindow<MovieWindow>(); }
bool TavroApp::_NewHTML_Action() { return openWindow<HTMLWindow>(); }
bool TavroApp::_NewVector_Action() { return openWindow<O2DWindow>(); }
bool TavroApp::_NewGraphics_Action() { return openWindow<GraphicsTesting>(); }

} // namespace tv

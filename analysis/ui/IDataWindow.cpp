/*
 * Opens an integer data set in a window and runs its correspondence analysis on command. Install
 * registers openDataSet, which decodes the text into a new data set and creates a window only if
 * that succeeds. The menu handler later works on the set the window holds.
 */
#include "analysis/ui/IDataWindow.h"

#include "util/Openers.h"
#include "util/cText.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// A file that does not read as a data set gives no window: the user is told
// why, and the caller shows the file as plain text instead.
fw::Window* openDataSet(cText& text, std::int64_t) {
    auto data = fw::Ref<IntegerDataSet>::make();
    QString problem;
    try {
        // Decode can fail in two ways, by returning false or by throwing; both end up in problem,
        // which stays empty on success.
        if (!data->Decode(text.GetData()))
            problem = QStringLiteral("Its first line does not announce an integer data set.");
    } catch (const fw::RuntimeException& e) {
        problem = e.message();
    }
    if (!problem.isEmpty()) {
        QString shownAsText = Openers::RefusedAsPlainText(text);
        if (shownAsText.isEmpty())
            shownAsText = QStringLiteral("It is shown as plain text.");
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be read as an integer data set").arg(text.GetFileName(false)),
                            problem + QLatin1Char(' ') + shownAsText, nullptr);
        return nullptr;
    }
    data->itsFile = text.file;
    auto* window = new IDataWindow;
    // Replaces the empty data set that the constructor made.
    window->itsData = data;
    const QString name = text.GetFileName(true);
    if (!name.isEmpty())
        window->setTitle(name);
    window->showWindow();
    return window;
}

} // namespace

IDataWindow::IDataWindow() : fw::Window(fw::WindowKind::Document, 300, 300), itsData(fw::Ref<IntegerDataSet>::make()) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setTitle(QStringLiteral("Untitled"));
    addMenuHandler(QStringLiteral("DebugA"), &IDataWindow::_DebugA_Action);
}

bool IDataWindow::_DebugA_Action() {
    try {
        itsData->DoCorran();
    } catch (const fw::RuntimeException& e) {
        GeneralU::ShowAlert(QStringLiteral("The correspondence analysis cannot run"), e.message(), this);
    }
    // The command counts as handled even when the analysis failed, as the user has been told.
    return true;
}

void IDataWindow::Install() {
    Openers::Register(OpenerKind::IData, openDataSet);
}

} // namespace tv

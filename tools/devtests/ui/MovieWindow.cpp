#include "tools/devtests/ui/MovieWindow.h"

#include <QApplication>

#include "framework/gui/NumberKeys.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MoviePlayer.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "text/LogStream.h"
#include "util/SharedDialogs.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

MovieWindow::MovieWindow() : DeveloperWindow(QStringLiteral("Video"), 500, 500) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setBackColor(Qt::white);
    setMenuBarVisible(false);
    const QFont system = fw::makeFont(QStringLiteral("System"), 0);

    MP = add<fw::MoviePlayer>(QStringLiteral("MP"), 0, 0, 500, 400);
    MP->setAnchors(fw::AnchorAll);

    PBOpenMovie = add<fw::PushButton>(QStringLiteral("PBOpenMovie"), 380, 472, 100, 20);
    PBOpenMovie->setCaption(QStringLiteral("Open Movie"));
    PBOpenMovie->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    PBOpenMovie->qt()->setFont(system);
    PBOpenMovie->Action.bind([this] { DoOpen(); });

    // The framework's timer, not a QTimer: Qt 6.4 gives a QTimer's tick to
    // the event loop before it notes it on the timer, so that a start whose
    // note finds no memory leaves a tick that fires for the timer once the
    // failed window is gone. The framework's stops with it.
    MTimer = new fw::Timer(10, fw::Timer::Mode::Off, [this] { DoTimer(); }, this);

    EFTime = add<fw::TextField>(QStringLiteral("EFTime"), 390, 411, 80, 22);
    EFTime->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    EFTime->setSpokenName(QStringLiteral("Time in seconds"));
    EFTime->qt()->setFont(system);
    EFTime->TextChange.bind([this] {
        if (!mHold)
            DoTimeSet();
    });
    // Seconds, taken as they are typed.
    fw::numberField(*EFTime, fw::NumberTakes::Fraction, {QStringLiteral("typing")});

    CBLogTime = add<fw::CheckBox>(QStringLiteral("CBLogTime"), 254, 472, 100, 20);
    CBLogTime->setCaption(QStringLiteral("Log Time"));
    CBLogTime->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    CBLogTime->qt()->setFont(system);

    showWindow();
    // Started once the window is whole: a making that fails before leaves
    // no timer running to reach a window that is gone.
    MTimer->setMode(fw::Timer::Mode::Multiple);
}

MovieWindow::~MovieWindow() {
    // The timer goes before the window's parts: a tick while they are
    // destroyed would read controls already gone from a window no longer
    // whole.
    delete MTimer;
}

void MovieWindow::DoOpen() {
    const QString chosen = ChooseOpenFile();
    if (!chosen.isEmpty())
        OpenMovie(fw::FolderItem::fromNativePath(chosen));
}

void MovieWindow::OpenMovie(const fw::FolderItem& file) {
    const fw::Movie movie = fw::Movie::open(file);
    if (movie.isNull()) {
        QApplication::beep();
        return;
    }
    MP->setMovie(movie);
}

void MovieWindow::DoTimer() {
    const double position = MP->position();
    if (position == mTime)
        return;
    mTime = position;
    mHold = true;
    EFTime->setText(StringU::NStr(position, QStringLiteral("###0.000")));
    mHold = false;
    if (CBLogTime->value())
        GeneralU::Log().Flushln(EFTime->text(), true);
}

void MovieWindow::DoTimeSet() {
    if (const auto seconds = fw::readNumberField(*EFTime))
        MP->setPosition(*seconds);
}

} // namespace tv

// The debug and empty windows.
#include "tools/devtests/ui/DebugWindow.h"

#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "tools/devtests/ui/NullWindow.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A close and a minimise box; neither maximise nor full screen.
void fixedFrame(fw::Window& w) {
    w.setMinSize(64, 64);
    w.setMaxSize(32000, 32000);
    w.setResizable(false);
    // CustomizeWindowHint switches off the default set of title bar controls, so just the ones
    // named here appear; the maximise box is missing because it is not listed.
    w.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                     | Qt::WindowMinimizeButtonHint);
}

} // namespace

DebugWindow::DebugWindow() : DeveloperWindow(QStringLiteral("Debug"), 600, 600) {
    fixedFrame(*this);
    setBackColor(Qt::white);
    // The pane starts at 150 and is 450 high, so it fills the 600-high window below a strip left
    // for the button.
    OutField = add<fw::TextArea>(QStringLiteral("OutField"), 0, 150, 600, 450);
    OutField->setAnchors(fw::AnchorAll);
    OutField->setSpokenName(QStringLiteral("Output"));
    OutField->qt()->setFont(fw::makeFont(QStringLiteral("System"), 0));
    PushButton1 = add<fw::PushButton>(QStringLiteral("PushButton1"), 498, 12, 80, 20);
    PushButton1->setCaption(QStringLiteral("Objects"));
    PushButton1->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    PushButton1->qt()->setFont(fw::makeFont(QStringLiteral("System"), 0));
    PushButton1->Action.bind([this] { DoObjects(); });
    // Comes last, so the window opens with its pane and button already set up.
    showWindow();
}

// Adds to the end, so repeated reports pile up in the pane.
void DebugWindow::Write(const QString& text) { OutField->appendText(text); }

void DebugWindow::Writeln(const QString& text) { Write(text + GeneralU::gEOL); }

// For 3 objects and 1234567 bytes this gives "  3 Objects  1,234,567 Memory".
QString DebugWindow::GetMemory() const {
    return QStringLiteral("  ") + fw::str(fw::LiveObjects::count()) + QStringLiteral(" Objects  ")
           + fw::format(double(fw::LiveObjects::memoryInUse()), QStringLiteral("0,")) + QStringLiteral(" Memory");
}

// The memory lines come first, and the objects are listed after them in two passes.
void DebugWindow::DoObjects() {
    Writeln(QStringLiteral("Memory Usage"));
    Writeln(GetMemory());
    Writeln(QStringLiteral("Objects"));
    // One snapshot serves both passes, so no index can leave the registry.
    const QList<fw::LiveObjects::Entry> objects = fw::LiveObjects::list();
    // Numbers count from 1, so index 0 shows as 1. Both passes use the same index, so an object
    // carries the same number in each.
    const auto number = [](qsizetype i) { return StringU::NStr(double(i + 1), QStringLiteral("####")); };
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const auto& o = objects[i];
        Writeln(number(i) + QStringLiteral(": ") + fw::str(o.id) + QStringLiteral("  ") + o.className
                + QStringLiteral("  ") + fw::str(o.references));
    }
    // qsizetype is signed, which lets j reach -1 and end the loop. An empty list starts at -1 and
    // writes nothing; three objects give the numbers 3, 2, 1.
    for (qsizetype j = objects.size() - 1; j >= 0; --j)
        Writeln(number(j) + QStringLiteral(": ") + fw::str(objects[j].id));
}

// Shares fixedFrame() with the debug window, adds no controls and, like it, opens from its
// constructor.
NullWindow::NullWindow() : DeveloperWindow(QStringLiteral("Empty Window"), 300, 300) {
    fixedFrame(*this);
    showWindow();
}

} // namespace tv

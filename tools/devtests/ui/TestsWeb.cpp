// Self-tests of web decoding and of splitting at markers.
#include "framework/core/Numbers.h"
#include "framework/gui/TextArea.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/StringU.h"

namespace tv {

void TestWindow::TestWebDecode() {
    TS->Writeln(StringU::WebDecode(TestString->text()));
    TS->Flushln(true);
}

void TestWindow::TestsSplitPS() {
    // The opening and closing markers are fixed here; only the text comes from the window.
    const fw::Array<QString> pieces =
        StringU::sSplitPS(TestString->text(), QStringLiteral("!["), QStringLiteral("]!"));
    // The count goes first, so a split into no pieces still shows a 0.
    TS->Writeln(fw::str(std::int64_t(pieces.count())));
    // Pieces are indexed from 0 but shown numbered from 1.
    for (qsizetype n = 0; n < pieces.count(); ++n)
        TS->Writeln(StringU::NStr(double(n + 1), QStringLiteral("###")) + QStringLiteral(": ") + pieces[n]);
    TS->Flushln(true);
}

} // namespace tv

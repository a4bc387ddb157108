// The collection window's script context: output into the result and query
// panes, and the Socio commands that wait for the collection's analyses.
#include <gtest/gtest.h>

#include <QWidget>

#include "script/GridsScripts.h"
#include "text/ui/EditPane.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

struct CollectionScripts : tvtest::ProgramFolders {
    QWidget host;
    tv::EditPane* query = new tv::EditPane(&host, QStringLiteral("ScriptQText"));
    tv::EditPane* result = new tv::EditPane(&host, QStringLiteral("ScriptRText"));
};

TEST_F(CollectionScripts, WritesGoToTheResultPaneAndQToTheQueryPane) {
    tv::GridsScripts scripts(nullptr, query, result);
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridsScripts")), QStringLiteral("Sum.tavroscript"),
          "writeln(\"result line\")\nwFlush(\"asked\", \"q\")\nwFlushln()\n"
          "Dim s As String\nTry\n  s = SocioGet(\"Modes\")\nCatch e As RuntimeException\n  s = e.Message\nEnd Try\n"
          "wFlushln(s, \"r\")\n");
    scripts.ScriptFolderAdd(QStringLiteral("GridsScripts"));
    EXPECT_EQ(scripts.GetScriptFilenames(QString(), QStringLiteral(".tavroscript")), QStringList({"Sum"}));
    scripts.ClearScripts();
    scripts.SetStreams();
    scripts.SetStreams();   // twice: the same three entries
    EXPECT_EQ(scripts.WStore()->count(), 3);
    scripts.ScriptStart(QStringLiteral("/Sum/"), {});
    EXPECT_EQ(query->text(), QStringLiteral("asked"));
    EXPECT_TRUE(result->text().startsWith(QStringLiteral("result line"))) << qPrintable(result->text());
    // Without its window the Socio commands have nothing to ask.
    EXPECT_TRUE(result->text().contains(QStringLiteral("The collection window is gone"))) << qPrintable(result->text());
}

TEST_F(CollectionScripts, ThePanesStreamsComeBackAfterTheStoresAreEmptied) {
    tv::GridsScripts scripts(nullptr, query, result);
    scripts.EmptyStores();
    EXPECT_EQ(scripts.WStore()->count(), 0);   // none set yet: none put back
    scripts.SetStreams();
    scripts.EmptyStores();
    EXPECT_EQ(scripts.WStore()->count(), 3);
    scripts.wFlushln(QStringLiteral("after"), QStringLiteral("r"));
    EXPECT_TRUE(result->text().contains(QStringLiteral("after"))) << qPrintable(result->text());
}

} // namespace

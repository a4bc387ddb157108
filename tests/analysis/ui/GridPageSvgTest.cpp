// An analysis picture for pages as SVG text: every analysis gives
// well-formed SVG that xmllint reads.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "analysis/AnalysisFixtures.h"
#include "framework/core/FolderItem.h"
#include "net/MapExport.h"

namespace {

// The test computes each of five analyses on one small grid, saves the picture as a file and has
// the external program xmllint parse it, so a picture passes only if an independent XML reader
// accepts it.
TEST(GridPageSvg, EveryAnalysisGivesSvgThatXmllintReads) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    auto g = tvtest::ratingsGrid({{0, 1, 4, 3, 2}, {4, 3, 0, 1, 2}, {1, 1, 2, 3, 4}, {2, 4, 1, 0, 3}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* analysis : {"Display", "Synopsis", "Focus", "CrossPlot", "RidiRere"}) {
        SCOPED_TRACE(analysis);
        const QByteArray svg = g->MakeImageStr(QString::fromLatin1(analysis), QStringLiteral("svg-3"));
        ASSERT_TRUE(svg.contains("<svg"));
        const QString path = dir.filePath(QStringLiteral("%1.svg").arg(QLatin1String(analysis)));
        // The process reads the picture from disk, so the file has to be written before xmllint
        // starts.
        fw::FolderItem::fromNativePath(path).writeAll(svg);
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        // The exit code counts only once the process has ended: a failed start or 20 seconds
        // without an end stops the test here.
        ASSERT_TRUE(lint.waitForFinished(20000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

} // namespace

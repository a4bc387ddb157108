// Small RTF files written by hand from the format's rules, each beside the
// text it must read to (paragraphs on lines of their own, objects as
// blanks): encodings, Unicode escapes, tables, links, pictures, skipped
// destinations and hostile cases. They seed the fuzz target too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "richtext/FTInsertionPoint.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "DocumentKit.h"
#include "support/TestSupport.h"

TEST(RtfCorpus, EveryFileReadsToItsText) {
    const QDir folder(tvtest::dataPath(QStringLiteral("../richtext/data/rtf")));
    const auto files = folder.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile rtf(folder.filePath(name));
        QFile text(folder.filePath(QString(name).replace(QStringLiteral(".rtf"), QStringLiteral(".txt"))));
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        auto control = tv::HeadlessTextControl::make();
        auto doc = control->getDoc();
        tv::FtcRtfReader builder(doc, true, true);
        builder.parse(rtf.readAll());
        EXPECT_EQ(tvtest::texts(*doc).join(QLatin1Char('\n')), QString::fromUtf8(text.readAll()));
    }
}

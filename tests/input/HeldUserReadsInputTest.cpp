// A file that a user's command reads beside a window's own (a file dropped
// on a document, a net whose styles are taken), held as a disk that has
// stopped answering holds it (the worker's seam): the box with Stop shows
// while the windows answer, and Stop reads nothing: the document stays as
// it was, the styles are refused in words. Let go, the same command reads
// the file as before.
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "DocumentInputFixture.h"
#include "framework/core/FolderItem.h"
#include "framework/core/ReadAside.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "net/ui/MapStylesDialog.h"
#include "richtext/FTDocument.h"
#include "support/DragEvents.h"
#include "support/HeldDiskBox.h"
#include "support/PhotoLike.h"

namespace {

using namespace tv;

class HeldUserReadsInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(HeldUserReadsInputTest, AFileDroppedOnADocumentThatItsDiskHoldsIsStoppedAndInsertsNothing) {
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
    } rows[] = {
        {"a text file", QStringLiteral("words \u05E9\u05DC\u05D5\u05DD.txt"), QByteArray("dropped words")},
        {"a picture", QStringLiteral("dot.png"), tvtest::redPng(3, 2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(newDocument());
        QTest::keyClicks(pane, QStringLiteral("keep"));
        pane->updateDisplay(true, true);
        const QString before = pane->getDoc()->getXML();
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(write(row.file, row.bytes))});
        const QString line = fw::readingInWords(row.file);
        {
            const tvtest::HeldLooks held(line);
            const tvtest::StopClicker clicker;
            tvtest::dropOnto(pane, pointOf(pane, 0, 2), dropped);
            EXPECT_EQ(clicker.texts(), QStringList{line});
            EXPECT_TRUE(held.held());
            EXPECT_EQ(pane->getDoc()->getXML(), before) << "a stopped read inserted something";
        }
        // The disk answers: the same drop inserts what the file holds.
        tvtest::dropOnto(pane, pointOf(pane, 0, 2), dropped);
        EXPECT_NE(pane->getDoc()->getXML(), before);
        if (row.file.endsWith(QLatin1String(".txt"))) {
            EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("kedropped wordsep"));
        }
    }
}

TEST_F(HeldUserReadsInputTest, ANetWhoseStylesAreTakenThatItsDiskHoldsIsStoppedAndRefusedInWords) {
    auto other = Map::New();
    other->AddStyle(nettest::boxType(QStringLiteral("Idea")));
    const QString path = dir.filePath(QStringLiteral("Plan.tnet"));
    ASSERT_TRUE(other->SaveTo(fw::FolderItem::fromNativePath(path), false));
    QString error;
    {
        const tvtest::HeldLooks held(fw::readingInWords(QStringLiteral("Plan.tnet")));
        const tvtest::StopClicker clicker;
        EXPECT_FALSE(MapStylesDialog::ReadStylesNet(path, error));
        EXPECT_EQ(clicker.texts(), QStringList{fw::readingInWords(QStringLiteral("Plan.tnet"))});
        EXPECT_TRUE(held.held());
    }
    EXPECT_EQ(error, QStringLiteral("\u201CPlan.tnet\u201D was not read: the read was stopped"));
    error.clear();
    const fw::Ref<Map> read = MapStylesDialog::ReadStylesNet(path, error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(error, QString());
}

} // namespace

// Every reader of a file by kind, and the settings files, given what is no
// file (a named pipe without a writer, a link to an endless device, a
// folder) or a file past the reader's cap (sparse, so no disk is spent):
// each ends at once, in words, and holds nothing of what it refused.
#include "AppTestSupport.h"

#include <sys/stat.h>

#include "collection/GridsFile.h"
#include "document/ui/FWindow.h"
#include "framework/core/FolderItem.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

enum class Hostile { Pipe, Zero, Folder, Oversize };

struct HostileRow {
    const char* name;
    Hostile kind;
};

const HostileRow kHostileRows[] = {
    {"named pipe", Hostile::Pipe},
    {"link to /dev/zero", Hostile::Zero},
    {"folder", Hostile::Folder},
    {"oversize", Hostile::Oversize},
};

// Puts the hostile thing at the path; an oversize file is `size` bytes of hole.
void makeHostile(const QString& path, Hostile kind, qint64 size) {
    switch (kind) {
    case Hostile::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Hostile::Zero: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case Hostile::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    case Hostile::Oversize: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        break;
    }
    }
}

class FilesThatAreNoFilesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        recordEveryKind();
    }
    // One more alert answered and recorded, for tables longer than the
    // fixture's own answers.
    void answerOneAlert() {
        fw::TestHooks::answerModal([this](fw::Window& w) {
            if (auto* a = dynamic_cast<tv::AlertDlg*>(&w)) {
                dialogs.append({DialogKind::Alert, a->HeadingLbl->text(), a->DescriptionLbl->text(), {}});
                a->okBtn->push();
            } else {
                w.closeWindow();
            }
        });
    }
};

TEST_F(FilesThatAreNoFilesTest, EveryKindRefusesWhatIsNoFileAndWhatPassesItsCap) {
    const struct {
        const char* file;
        qint64 cap;            // the most read of a file of this name
        const char* tooLarge;  // the words of its refusal
    } kinds[] = {
        {"g.tgrid", Grid::kMaxFileBytes, "more than 128 MiB"},
        {"c.tgrids", GridsFile::kMaxFileBytes, "more than 128 MiB"},
        {"n.tnet", Map::kMaxFileBytes, "more than 128 MiB"},
        {"d.tavrodoc", FWindow::maxDocumentFileBytes(), "too large to read"},
        {"r.rtf", FtcRtfReader::kMaxFileBytes, "more than 128 MiB"},
        {"s.tavroscript", FSWindow::kMaxScriptFileBytes, "too large to read"},
        // A name of no kind, or of a text, may hold any: it is held to the
        // largest cap.
        {"notes.txt", Grid::kMaxFileBytes, "more than 128 MiB"},
        {"notes.data", Grid::kMaxFileBytes, "more than 128 MiB"},
    };
    for (const auto& kind : kinds) {
        for (const HostileRow& row : kHostileRows) {
            SCOPED_TRACE(std::string(kind.file) + ", " + row.name);
            dialogs.clear();
            opened.clear();
            App().RecentFiles.clear();
            const QString name = QString::fromLatin1(row.name).remove(QLatin1Char(' ')).remove(QLatin1Char('/')) +
                                 QLatin1Char('-') + QString::fromLatin1(kind.file);
            const QString path = root.nativePath() + QLatin1Char('/') + name;
            makeHostile(path, row.kind, kind.cap + 1);
            answerOneAlert();
            App().OpenFile(fw::FolderItem::fromNativePath(path));
            // A folder under a file's name is refused as what it is, not
            // opened as a collection; anything else is refused unread.
            // Nothing opened, nothing remembered.
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(App().RecentFiles.isEmpty());
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].kind, DialogKind::Alert);
            const QString words = row.kind == Hostile::Pipe     ? QStringLiteral("it is a named pipe, not a file")
                                : row.kind == Hostile::Zero     ? QStringLiteral("it is a device, not a file")
                                : row.kind == Hostile::Folder && QByteArray(kind.file).endsWith(".data")
                                    ? QStringLiteral("Grid collections are not part")   // no file's name
                                : row.kind == Hostile::Folder ? QStringLiteral("It cannot be read: it is a folder.")
                                                                : QString::fromLatin1(kind.tooLarge);
            EXPECT_TRUE(dialogs[0].explanation.contains(words)) << dialogs[0].explanation.toStdString();
            EXPECT_TRUE(dialogs[0].message.contains(name)) << dialogs[0].message.toStdString();
            // A link is named as given, and where it leads is said.
            if (row.kind == Hostile::Zero) {
                EXPECT_TRUE(dialogs[0].explanation.endsWith(QStringLiteral("is a link to /dev/zero.)")))
                    << dialogs[0].explanation.toStdString();
            }
        }
    }
}

TEST_F(FilesThatAreNoFilesTest, SettingsFilesThatAreNoFilesArePassedOverWithALineInTheLog) {
    const fw::FolderItem good = write(root, QStringLiteral("good.tgrid"), QByteArrayLiteral("\tG\t1"));
    for (const char* settings : {"recentmenu", "server", "cpagesetup"}) {
        for (const HostileRow& row : kHostileRows) {
            SCOPED_TRACE(std::string(settings) + ", " + row.name);
            const fw::FolderItem file = App().FPref.child(QString::fromLatin1(settings));
            ASSERT_NO_THROW(FileU::EnsureDirectory(App().FPref, true));
            makeHostile(file.nativePath(), row.kind, FileU::kMaxSettingsBytes + 1);
            const qsizetype logged = GeneralU::Log().Text().size();
            EXPECT_EQ(FileU::GetSettingsData(QString::fromLatin1(settings), App().FPref), QString());
            const QString line = GeneralU::Log().Text().mid(logged);
            EXPECT_TRUE(line.contains(QStringLiteral("was passed over"))) << line.toStdString();
            EXPECT_TRUE(line.contains(file.nativePath())) << line.toStdString();
            if (QString::fromLatin1(settings) == QLatin1String("recentmenu")) {
                // The start-up's reading of the recent files goes on without them.
                App().RecentFiles.clear();
                App().RecentMenuRestore();
                EXPECT_TRUE(App().RecentFiles.isEmpty());
            }
            if (row.kind == Hostile::Folder)
                ASSERT_TRUE(QDir(file.nativePath()).removeRecursively());
            else
                ASSERT_TRUE(QFile::remove(file.nativePath()));
            if (QString::fromLatin1(settings) == QLatin1String("recentmenu")) {
                App().RecentUpdate(good);
                App().RecentFiles.clear();
                App().RecentMenuRestore();
                EXPECT_EQ(App().RecentFiles, QList<fw::FolderItem>{good});
                ASSERT_TRUE(QFile::remove(file.nativePath()));
                App().RecentFiles.clear();
            }
        }
    }
}

} // namespace

// A save through a symbolic link that leads to nothing, as editors make one:
// the file it leads to is made (link after link, relative or absolute), the
// link stays a link; where that file's folder is not there, nothing is made
// and the reason is in words. A link in a folder other users may write is
// followed only where the system's guard of such folders would follow it.
#include "framework/core/FolderItem.h"
#include "framework/core/Exceptions.h"
#include "framework/core/PrivateFile.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/PlantedLink.h"

namespace {

QByteArray linkText(const QString& link) {
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    return n < 0 ? QByteArray() : QByteArray(text, n);
}

TEST(WriteThroughLink, ALinkToNothingMakesTheFileItLeadsTo) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("made")));
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> links;   // the link and what it holds, the first saved to
        QString made;                              // the file the save makes; "" for none
    } rows[] = {
        {"a relative link", {{QStringLiteral("notes.txt"), "made/notes.txt"}}, QStringLiteral("made/notes.txt")},
        {"an absolute link",
         {{QStringLiteral("plan.txt"), QFile::encodeName(tmp.filePath(QStringLiteral("made/plan.txt")))}},
         QStringLiteral("made/plan.txt")},
        {"a link to a link to nothing",
         {{QStringLiteral("first.txt"), "second.txt"}, {QStringLiteral("second.txt"), "made/last.txt"}},
         QStringLiteral("made/last.txt")},
        {"a link into a folder that is not there", {{QStringLiteral("gone.txt"), "nowhere/gone.txt"}}, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [link, text] : row.links)
            ASSERT_EQ(::symlink(text.constData(), QFile::encodeName(tmp.filePath(link)).constData()), 0);
        const QString saved = tmp.filePath(row.links.first().first);
        QString why;
        const bool written = fw::writeFileAtomically(saved, "words", false, why);
        EXPECT_EQ(written, !row.made.isEmpty()) << qPrintable(why);
        for (const auto& [link, text] : row.links)
            EXPECT_EQ(linkText(tmp.filePath(link)), text) << "the link stays as it was";
        if (row.made.isEmpty()) {
            EXPECT_EQ(why, QStringLiteral("the folder \"%1\" cannot be written: %2")
                               .arg(tmp.filePath(QStringLiteral("nowhere")), fw::systemReason(ENOENT)));
            EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("nowhere"))));
            continue;
        }
        QFile made(tmp.filePath(row.made));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        EXPECT_EQ(made.readAll(), QByteArray("words"));
    }
}

QByteArray pathBytes(const QString& path) { return QFile::encodeName(path); }

// A link made in a row's folder, with its owner.
struct PlantedLink {
    QString name;     // in the row's folder
    QString text;     // what the link holds; "@" stands for the row's folder, "~" for the private one
    uid_t owner;      // kOwnUser: the test's own
};
constexpr uid_t kOwnUser = uid_t(-1);

struct LinkRuleRow {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;               // kOwnUser: the test's own
    QList<PlantedLink> links;
    QString saved;                   // the name saved to, in the row's folder
    QString refusedLink;             // "": followed; else the link the words name
    QString refusedLeadsTo;          // where the words say it leads
};

// Runs rows, each in a folder of its own, over one file of the user's
// ("kept") in a folder of the user's alone: a row followed writes that
// file, a row refused leaves it and names the link and where it leads.
class LinkRuleTable {
public:
    LinkRuleTable() {
        EXPECT_TRUE(tmp_.isValid());
        EXPECT_TRUE(QDir().mkpath(privateFolder()));
        EXPECT_EQ(::chmod(pathBytes(privateFolder()).constData(), 0700), 0);
    }
    QString privateFolder() const { return base() + QStringLiteral("/private"); }
    QString precious() const { return privateFolder() + QStringLiteral("/precious.txt"); }

    void run(const LinkRuleRow& row) {
        SCOPED_TRACE(row.name);
        QFile file(precious());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("kept");
        file.close();
        const QString folder = base() + QLatin1Char('/') + QString::fromLatin1(row.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto expand = [&](QString text) {
            return text.replace(QLatin1Char('@'), folder).replace(QLatin1Char('~'), privateFolder());
        };
        for (const PlantedLink& link : row.links)
            tvtest::plantLink(folder + QLatin1Char('/') + link.name, expand(link.text),
                              link.owner == kOwnUser ? ::geteuid() : link.owner);
        if (row.folderOwner != kOwnUser) {
            ASSERT_EQ(::chown(pathBytes(folder).constData(), row.folderOwner, row.folderOwner), 0);
        }
        ASSERT_EQ(::chmod(pathBytes(folder).constData(), row.folderMode), 0);

        const QString saved = folder + QLatin1Char('/') + row.saved;
        QString why;
        const QString lands = fw::writtenPath(saved, why);
        QString writeWhy;
        const bool written = fw::writeFileAtomically(saved, "words", false, writeWhy);
        if (row.refusedLink.isEmpty()) {
            EXPECT_EQ(QDir::cleanPath(lands), precious()) << qPrintable(why);
            EXPECT_TRUE(written) << qPrintable(writeWhy);
            EXPECT_EQ(contents(), QByteArray("words"));
        } else {
            const QString link = expand(row.refusedLink);
            const QString leadsTo = expand(row.refusedLeadsTo);
            EXPECT_EQ(lands, QString());
            EXPECT_EQ(why, tvtest::plantedLinkWords(link, leadsTo, (row.folderMode & S_IWOTH) != 0));
            EXPECT_FALSE(written);
            EXPECT_EQ(writeWhy, why);
            // An append goes through the same links, and refuses alike.
            EXPECT_THROW(fw::FolderItem::fromNativePath(saved).append("more"), fw::IOException);
            EXPECT_EQ(contents(), QByteArray("kept")) << "the user's own file is as it was";
        }
        for (const PlantedLink& link : row.links)
            EXPECT_EQ(linkText(folder + QLatin1Char('/') + link.name), pathBytes(expand(link.text)))
                << "the link stays as it was";
    }

private:
    // The words name folders as the system finds them, without links.
    QString base() const { return QFileInfo(tmp_.path()).canonicalFilePath(); }
    QByteArray contents() const {
        QFile file(precious());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir tmp_;
};

// Links any user can make: the user's own link in a normal folder, in a
// sticky folder every user may write, in a folder every user may write,
// and a chain of the user's links through such a folder are followed, the
// file they lead to written.
TEST(WriteThroughLink, TheUsersOwnLinksAreFollowedInEveryFolder) {
    const LinkRuleRow rows[] = {
        {"a normal folder", 0755, kOwnUser, {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), kOwnUser}},
         QStringLiteral("report.txt"), {}, {}},
        {"a sticky folder every user may write", 01777, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), kOwnUser}}, QStringLiteral("report.txt"), {}, {}},
        {"a folder every user may write, not sticky", 0777, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), kOwnUser}}, QStringLiteral("report.txt"), {}, {}},
        {"a chain of the user's links through a shared folder", 01777, kOwnUser,
         {{QStringLiteral("first.txt"), QStringLiteral("second.txt"), kOwnUser},
          {QStringLiteral("second.txt"), QStringLiteral("~/precious.txt"), kOwnUser}},
         QStringLiteral("first.txt"), {}, {}},
    };
    LinkRuleTable table;
    for (const LinkRuleRow& row : rows)
        table.run(row);
}

// Links another user made: in a sticky folder every user may write, or in
// one every user may write, such a link is followed only when that user
// owns the folder; otherwise nothing is written and the words name the
// link and where it leads. A chain that passes through such a link, and a
// folder of the path that is such a link, are refused alike; the same
// link in a folder only its owner writes is followed.
TEST(WriteThroughLink, AnotherUsersLinkInASharedFolderIsFollowedOnlyWhereTheSystemsGuardWould) {
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    const uid_t other = tvtest::linkPlanterUid();
    const LinkRuleRow rows[] = {
        {"another user's link in a normal folder", 0755, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), other}}, QStringLiteral("report.txt"), {}, {}},
        {"the folder owner's link in a sticky folder", 01777, other,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), other}}, QStringLiteral("report.txt"), {}, {}},
        {"the user's own link in another's sticky folder", 01777, other,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), kOwnUser}}, QStringLiteral("report.txt"), {}, {}},
        {"another user's link in a sticky folder", 01777, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), other}}, QStringLiteral("report.txt"),
         QStringLiteral("@/report.txt"), QStringLiteral("~/precious.txt")},
        {"another user's link in a folder every user may write, not sticky", 0777, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), other}}, QStringLiteral("report.txt"),
         QStringLiteral("@/report.txt"), QStringLiteral("~/precious.txt")},
        {"a chain whose second link is another user's in a sticky folder", 01777, kOwnUser,
         {{QStringLiteral("first.txt"), QStringLiteral("second.txt"), kOwnUser},
          {QStringLiteral("second.txt"), QStringLiteral("~/precious.txt"), other}},
         QStringLiteral("first.txt"), QStringLiteral("@/second.txt"), QStringLiteral("~/precious.txt")},
        {"another user's link to a folder, in a sticky folder", 01777, kOwnUser,
         {{QStringLiteral("reports"), QStringLiteral("~"), other}}, QStringLiteral("reports/precious.txt"),
         QStringLiteral("@/reports"), QStringLiteral("~")},
        {"another user's link in a sticky folder only its owner and group may write", 01775, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("~/precious.txt"), other}}, QStringLiteral("report.txt"),
         QStringLiteral("@/report.txt"), QStringLiteral("~/precious.txt")},
        {"another user's relative link in a sticky folder", 01777, kOwnUser,
         {{QStringLiteral("report.txt"), QStringLiteral("../private/precious.txt"), other}}, QStringLiteral("report.txt"),
         QStringLiteral("@/report.txt"), QStringLiteral("~/precious.txt")},
    };
    LinkRuleTable table;
    for (const LinkRuleRow& row : rows)
        table.run(row);
}

// A file of its own made in a folder (the keep of a window's work beside
// its file) that is reached through another user's link in a sticky folder
// every user may write: nothing is made in the folder it leads to, and the
// words name the link. Through the user's own link there it is made.
TEST(WriteThroughLink, AFileOfItsOwnIsMadeThroughNoOtherUsersLinkToAFolder) {
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString base = QFileInfo(tmp.path()).canonicalFilePath();
    const QString target = base + QStringLiteral("/private");
    ASSERT_TRUE(QDir().mkpath(target));
    const QString shared = base + QStringLiteral("/shared");
    tvtest::sharedFolder(shared);
    const struct {
        const char* name;
        uid_t owner;
        bool made;
    } rows[] = {
        {"the user's own link", ::geteuid(), true},
        {"another user's link", tvtest::linkPlanterUid(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString link = shared + QLatin1Char('/') + QString::fromLatin1(row.name);
        tvtest::plantLink(link, target, row.owner);
        fw::PrivateFile file(link);
        QString why;
        const bool written = file.write([](const auto& put) { put("kept work"); }, false, why);
        EXPECT_EQ(written, row.made) << qPrintable(why);
        if (!row.made) {
            EXPECT_EQ(why, tvtest::plantedLinkWords(link, target));
        }
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty(), !row.made);
    }
}

} // namespace

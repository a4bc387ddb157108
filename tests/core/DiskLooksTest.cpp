// The looks at a path made through fw::sys (its stamp among them: its kind,
// size, birth and last change) answer as QFileInfo answers,
// made here or by a child of the thread's own (fw::CallsAside), and so do
// the read and the digest of a regular file.
#include <gtest/gtest.h>

#include "framework/core/CallsAside.h"
#include "framework/core/Digest.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/FolderItem.h"

#include <optional>
#include <ostream>
#include <cerrno>
#include <cstring>

#include <dirent.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the looks say of one path.
struct Looked {
    bool link = false, exists = false, folder = false;
    qint64 length = 0;
    QString target, canonical;
    // The stamp's (invalid where nothing is there).
    bool regular = false;
    qint64 size = 0;
    QDateTime birth, modified;
    bool operator==(const Looked&) const = default;
};
void PrintTo(const Looked& l, std::ostream* out) {
    *out << "link " << l.link << ", exists " << l.exists << ", folder " << l.folder << ", length " << l.length
         << ", target \"" << l.target.toStdString() << "\", canonical \"" << l.canonical.toStdString()
         << "\", regular " << l.regular << ", size " << l.size << ", born "
         << l.birth.toString(Qt::ISODateWithMs).toStdString() << ", changed "
         << l.modified.toString(Qt::ISODateWithMs).toStdString();
}

Looked looksOf(const QString& path) {
    const std::optional<fw::looks::Stamp> stamp = fw::looks::stamp(path);
    return {fw::looks::isLink(path),
            fw::looks::exists(path),
            fw::looks::isFolder(path),
            fw::looks::fileLength(path),
            fw::looks::linkTarget(path),
            fw::looks::canonical(path),
            stamp && stamp->regular,
            stamp ? stamp->size : 0,
            stamp ? stamp->birth : QDateTime(),
            stamp ? stamp->modified : QDateTime()};
}

Looked qtsOf(const QString& path) {
    const QFileInfo info(path);
    return {info.isSymLink(),
            info.exists(),
            info.isDir(),
            info.isFile() ? info.size() : 0,
            info.isSymLink() ? info.symLinkTarget() : QString(),
            info.canonicalFilePath(),
            info.isFile(),
            info.isFile() ? info.size() : 0,
            info.exists() ? info.birthTime() : QDateTime(),
            info.exists() ? info.lastModified() : QDateTime()};
}

// A read of a regular file: whether it read, its bytes and its words.
struct Read {
    bool read = false;
    QByteArray bytes;
    QString why;
    bool operator==(const Read&) const = default;
};

Read readOf(const QString& path, qint64 cap) {
    Read r;
    r.read = fw::readRegularFile(path, cap, r.bytes, r.why);
    return r;
}

class DiskLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = QFileInfo(dir_.path()).canonicalFilePath();
        QDir(root_).mkdir(QStringLiteral("folder"));
        write(QStringLiteral("folder/notes.txt"), "The notes\n");
        write(QStringLiteral("empty.txt"), "");
        link(root_ + QStringLiteral("/folder/notes.txt"), QStringLiteral("absolute"));
        link(QStringLiteral("folder/../folder/notes.txt"), QStringLiteral("relative"));
        link(QStringLiteral("absolute"), QStringLiteral("through a link"));
        link(QStringLiteral("nothing.txt"), QStringLiteral("to nothing"));
        link(QStringLiteral("folder"), QStringLiteral("to the folder"));
        link(QStringLiteral("round"), QStringLiteral("round"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("pipe"))).constData(), 0600), 0);
    }
    QString at(const QString& name) const { return root_ + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void link(const QString& to, const QString& name) {
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at(name)).constData()), 0);
    }

    QTemporaryDir dir_;
    QString root_;
};

const char* const kNames[] = {"folder/notes.txt", "empty.txt",     "folder",    "absolute",
                              "relative",         "through a link", "to nothing", "to the folder",
                              "pipe",             "not there",      "not/there", "folder/../empty.txt"};

TEST_F(DiskLooksTest, TheLooksAnswerAsQtDoesHereAndThroughAChild) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const QString path = at(QString::fromUtf8(name));
        const Looked expected = qtsOf(path);
        EXPECT_EQ(looksOf(path), expected);
        const fw::CallsAside aside;
        ASSERT_NE(fw::CallsAside::childOfThisThread(), 0) << "no child could be had";
        EXPECT_EQ(looksOf(path), expected);
    }
    // A link that leads round to itself has no real path: "" (where Qt
    // gives the path as it is), its other looks as Qt's.
    const QString round = at(QStringLiteral("round"));
    Looked expected = qtsOf(round);
    expected.canonical.clear();
    EXPECT_EQ(looksOf(round), expected);
    const fw::CallsAside aside;
    EXPECT_EQ(looksOf(round), expected);
}

TEST_F(DiskLooksTest, AReadThroughAChildGivesWhatAReadHereGives) {
    // A file past the cap, one a piece long and more, read whole.
    QByteArray large(5 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char('a' + i % 26);
    write(QStringLiteral("large.txt"), large);
    const struct {
        const char* name;
        qint64 cap;
        bool read;
    } rows[] = {{"folder/notes.txt", 1 << 20, true}, {"empty.txt", 1 << 20, true},  {"relative", 1 << 20, true},
                {"large.txt", 6 << 20, true},        {"large.txt", 5 << 20, true},  {"large.txt", (5 << 20) - 1, false},
                {"folder/notes.txt", 3, false},      {"folder", 1 << 20, false},    {"pipe", 1 << 20, false},
                {"to nothing", 1 << 20, false},      {"not there", 1 << 20, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " within " << row.cap);
        const QString path = at(QString::fromUtf8(row.name));
        const Read here = readOf(path, row.cap);
        EXPECT_EQ(here.read, row.read) << here.why.toStdString();
        EXPECT_EQ(here.why.isEmpty(), row.read);
        if (row.read) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(here.bytes, f.readAll());
        }
        const fw::CallsAside aside;
        ASSERT_NE(fw::CallsAside::childOfThisThread(), 0) << "no child could be had";
        EXPECT_EQ(readOf(path, row.cap), here);
    }
}

TEST_F(DiskLooksTest, ADigestThroughAChildIsTheDigestMadeHere) {
    // Several blocks of the digest, read by the one thread the child answers.
    QByteArray large(9 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    write(QStringLiteral("large.txt"), large);
    for (const char* name : {"large.txt", "folder/notes.txt", "empty.txt"}) {
        SCOPED_TRACE(name);
        const QString path = at(QString::fromUtf8(name));
        const qint64 size = QFileInfo(path).size();
        const QByteArray here = fw::digestOfFile(path, size);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(here, fw::digestOf({f.readAll()}));
        const fw::CallsAside aside;
        ASSERT_NE(fw::CallsAside::childOfThisThread(), 0) << "no child could be had";
        EXPECT_EQ(fw::digestOfFile(path, size), here);
        // Another size than the file's is no digest of it.
        EXPECT_TRUE(fw::digestOfFile(path, size + 1).isEmpty());
    }
}


// A folder's entries, here and through a child, are those QDir lists, with
// the kind each has; a folder of more entries than the caller takes, or
// what is no folder, gives nothing and says why.
TEST_F(DiskLooksTest, AFoldersEntriesAreListedHereAndThroughAChildAsQtListsThem) {
    const QString many = at(QStringLiteral("many"));
    ASSERT_TRUE(QDir(root_).mkdir(QStringLiteral("many")));
    // More than one read of the folder's records holds, and names of every
    // script (one beyond U+FFFF, one with a combining mark).
    for (int i = 0; i < 3000; ++i)
        QFile(many + QStringLiteral("/entry %1 \U0001F600 e\u0301 \u05E9\u05DC\u05D5\u05DD").arg(i)).open(QIODevice::WriteOnly);
    for (const bool aside : {false, true}) {
        SCOPED_TRACE(aside ? "through a child" : "here");
        std::optional<fw::CallsAside> child;
        if (aside)
            child.emplace();
        for (const QString& folder : {root_, many, at(QStringLiteral("to the folder"))}) {
            SCOPED_TRACE(folder.toStdString());
            const auto entries = fw::looks::folderEntries(folder, 10000);
            ASSERT_TRUE(entries.has_value()) << std::strerror(errno);
            QStringList listed;
            for (const fw::looks::FolderEntry& e : *entries) {
                const QString name = QFile::decodeName(e.name);
                listed << name;
                const QFileInfo info(folder + QLatin1Char('/') + name);
                if (e.type != DT_UNKNOWN) {
                    EXPECT_EQ(e.type, info.isSymLink() ? DT_LNK : info.isDir() ? DT_DIR : info.isFile() ? DT_REG : DT_FIFO)
                        << name.toStdString();
                }
            }
            listed.sort();
            QStringList expected = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
            expected.sort();
            EXPECT_EQ(listed, expected);
        }
        const struct {
            QString path;
            size_t most;
            int error;
        } refused[] = {{many, 2999, E2BIG}, {at(QStringLiteral("empty.txt")), 10, ENOTDIR},
                       {at(QStringLiteral("not there")), 10, ENOENT}, {QString(), 10, ENOENT}};
        for (const auto& row : refused) {
            SCOPED_TRACE(row.path.toStdString());
            errno = 0;
            EXPECT_FALSE(fw::looks::folderEntries(row.path, row.most).has_value());
            EXPECT_EQ(errno, row.error);
        }
        EXPECT_EQ(fw::looks::folderEntries(many, 3000).value_or(std::vector<fw::looks::FolderEntry>{}).size(), 3000u);
    }
}

} // namespace

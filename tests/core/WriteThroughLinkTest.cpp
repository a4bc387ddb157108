// A save through a symbolic link that leads to nothing, as editors make one:
// the file it leads to is made (link after link, relative or absolute), the
// link stays a link; where that file's folder is not there, nothing is made
// and the reason is in words.
#include "framework/core/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <unistd.h>

#include <gtest/gtest.h>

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

} // namespace

// The list beside the kept work: every field comes back as written, whatever
// a path holds, and lines that are no entry are passed over.
#include <gtest/gtest.h>

#include "util/KeptWork.h"

namespace {

using tv::KeptWork;

TEST(KeptWorkTest, EntriesComeBackAsWrittenWhateverTheirFieldsHold) {
    const QList<KeptWork> list{
        {QStringLiteral("same 2026-12-31 22-00-00.txt"), QStringLiteral("same"), QStringLiteral("/home/u/d1/same.txt")},
        {QStringLiteral("same 2026-12-31 22-00-00 2.txt"), QStringLiteral("same"), QStringLiteral("/home/u/d2/same.txt"),
         true},
        // A window without a file.
        {QStringLiteral("Untitled 2026-12-31 22-00-00.txt"), QStringLiteral("Untitled"), QString()},
        // Tabs, line ends and backslashes stay within their field.
        {QStringLiteral("a\\tb 2026.txt"), QStringLiteral("t\tw\no"), QStringLiteral("/x/a\tb\r\nc\\d\\")},
        // Kept beside its own file, where no folder of kept work took it.
        {QStringLiteral("/home/u/d3/plan 2026-12-31 22-00-00.tnet"), QStringLiteral("plan"),
         QStringLiteral("/home/u/d3/plan.tnet")},
        // Written by a program that may still run: its owner's name.
        {QStringLiteral("live 2026-12-31 22-00-00.txt"), QStringLiteral("live"), QString(), false, QString(),
         QStringLiteral("4242-0123456789abcdef")},
        {QString(), QStringLiteral("big"), QStringLiteral("/home/u/big.tgrid"), false, QStringLiteral("Read-only file system"),
         QStringLiteral("4242-0123456789abcdef")},
        // Not kept anywhere, with why.
        {QString(), QStringLiteral("big"), QStringLiteral("/home/u/big.tgrid"), false,
         QStringLiteral("\u201C/home/u/Documents/Tavrola/Unsaved Work\u201D: No space left on device\ttoo")},
    };
    const QString text = KeptWork::ListText(list);
    EXPECT_EQ(text.count(QLatin1Char('\n')), list.size());
    EXPECT_EQ(KeptWork::FromListText(text), list);
    EXPECT_TRUE(text.startsWith(QStringLiteral("same 2026-12-31 22-00-00.txt\tsame\t/home/u/d1/same.txt\tnew\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\nlive 2026-12-31 22-00-00.txt\tlive\t\tnew\t\t4242-0123456789abcdef\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\tbig\t/home/u/big.tgrid\tnew\t\u201C/home/u/Documents/Tavrola/Unsaved "
                                             "Work\u201D: No space left on device\\ttoo\n")))
        << qPrintable(text);
}

TEST(KeptWorkTest, LinesThatAreNoEntryArePassedOver) {
    const QString text = QStringLiteral("kept.txt\tnotes\t/home/u/notes.txt\ttold\r\n"
                                        "too\tfew\n"
                                        "../outside.txt\tx\t\tnew\n"
                                        "a/b.txt\tx\t\tnew\n"
                                        "..\tx\t\tnew\n"
                                        // No kept file and no reason; a path that names no file.
                                        "\tx\t\tnew\n"
                                        "\tx\t\tnew\t\n"
                                        "/\tx\t\tnew\n"
                                        "/home/u/\tx\t\tnew\n"
                                        "\n"
                                        "last.txt\tlast\t\tnew");
    const QList<KeptWork> expected{{QStringLiteral("kept.txt"), QStringLiteral("notes"),
                                    QStringLiteral("/home/u/notes.txt"), true},
                                   {QStringLiteral("last.txt"), QStringLiteral("last"), QString(), false}};
    EXPECT_EQ(KeptWork::FromListText(text), expected);
}

} // namespace

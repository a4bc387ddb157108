/*
 * Exercises parse, which turns the text of a collection into a GridsFile, and format, which turns
 * it back. The text has a fixed order: the S line, an optional D record of settings, the G record
 * with one line per grid, then an optional content record that begins with A. Bad counts or
 * records up to G make parse throw; a content record that does not fit costs that record alone and
 * is told in contentProblem.
 */
#include <gtest/gtest.h>

#include "collection/GridsFile.h"
#include "collection/GridsFileException.h"

// The records of a collection file: reading, refusing, writing back.
namespace {

using tv::GridsFile;

// An empty result means that parse accepted the body.
QString refusal(const QString& body) {
    try {
        GridsFile::parse(body);
    } catch (const tv::GridsFileException& e) {
        return e.message();
    }
    return QString();
}

TEST(GridsFile, ReadsEveryRecord) {
    const QString body = QStringLiteral(
        "\tS\t0\tTeam study\t3\t1.5\t\nD\t2\nWindow\t100,60,880,620\nGList\ta\uFFFDb\tc\n"
        "G\t2\nfile:///s/alpha.tgrid  2311 1 2\nfile:///s/raters/beta%20one.tgrid raters 1987 3 4\n"
        "A\tS\tC\t3\t1.5\n0\t1\nlayout\n");
    const GridsFile f = GridsFile::parse(body);
    EXPECT_EQ(f.title, QStringLiteral("Team study"));
    EXPECT_EQ(f.idFlags, 3);
    EXPECT_EQ(f.power, QStringLiteral("1.5"));
    ASSERT_EQ(f.settings.size(), 2);
    EXPECT_EQ(f.settings[1].first, QStringLiteral("GList"));
    EXPECT_EQ(f.settings[1].second, QStringLiteral("a\rb\tc"));
    EXPECT_EQ(f.identifiers.size(), 2);
    EXPECT_EQ(f.identifiers[1], QStringLiteral("file:///s/raters/beta%20one.tgrid raters 1987 3 4"));
    EXPECT_EQ(f.content, (QStringList{"A\tS\tC\t3\t1.5", "0\t1", "layout"}));
    EXPECT_TRUE(f.contentProblem.isEmpty());
    EXPECT_EQ(GridsFile::parse(f.format()), f);
    // Written a line at a time (a kept copy, Save): the same text.
    QStringList lines;
    f.formatInPieces([&](QStringView line) { lines << line.toString(); });
    // The S line, D with two settings, G with two grids and three content lines: 1 + 3 + 3 + 3 =
    // 10.
    EXPECT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.join(QString()), f.format());
    EXPECT_EQ(lines.join(QString()), body);
}

TEST(GridsFile, AValueWithLineEndsStaysOnOneLine) {
    GridsFile f;
    f.settings = {{QStringLiteral("Note"), QStringLiteral("a\r\nb\tc")}};
    const QString body = f.format();
    EXPECT_TRUE(body.contains(QStringLiteral("Note\ta") + QChar(0xFFFD) + QStringLiteral("b\tc\n")));
    // The pair \r\n was written as one character, so a single \r comes back. The TAB after b stays
    // because only the first TAB on the line parts name from value.
    EXPECT_EQ(GridsFile::parse(body).settings[0].second, QStringLiteral("a\rb\tc"));
}

TEST(GridsFile, AnEmptyCollectionIsWrittenWithItsGridRecordAndReadBack) {
    GridsFile f;
    f.title = QStringLiteral("Empty");
    f.settings = {{QStringLiteral("Window"), QStringLiteral("1,2,3,4")}};
    EXPECT_EQ(f.format(), QStringLiteral("\tS\t0\tEmpty\t2\t1.0\t\nD\t1\nWindow\t1,2,3,4\nG\t0\n"));
    EXPECT_EQ(GridsFile::parse(f.format()), f);
    // What the writer of old left: the body ends after the settings.
    const GridsFile old = GridsFile::parse(QStringLiteral("\tS\t0\tOld\t2\t1.0\t\r\nD\t1\r\nWindow\t1\r\n"));
    // A body may stop after D, which reads as no grids, though the S line alone is refused. The
    // count in D must read as 1 despite the \r after it.
    EXPECT_EQ(old.title, QStringLiteral("Old"));
    EXPECT_TRUE(old.identifiers.isEmpty());
}

TEST(GridsFile, RefusesWhatIsNotACollectionOrIsDamaged) {
    const QString damaged = GridsFile::kDamaged;
    struct Row {
        const char* name;
        QString body;
        QString message;
    };
    const Row rows[] = {
        {"empty", QString(), GridsFile::kNotCollection},
        {"the S line alone", QStringLiteral("\tS\t0\tx\t2\t1.0\t\n"), GridsFile::kNotCollection},
        {"no S line", QStringLiteral("S\t0\tx\t2\t1.0\t\nG\t0\n"), GridsFile::kNotCollection},
        {"another record where G belongs", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nD\t0\nX\t1\n"),
         GridsFile::kNotCollection},
        {"huge grid count", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nG\t1000000000\na\nb\n"),
         damaged + QStringLiteral("line 2: it announces 1000000000 grids but only 2 lines follow")},
        {"grid count beyond 64 bits", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nG\t99999999999999999999999\n"),
         damaged + QStringLiteral("line 2: it announces 99999999999999999999999 grids but only 0 lines follow")},
        {"grid count not a number", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nG\ttwo\na\n"),
         damaged + QStringLiteral("line 2: the number of grids \"two\" is not a number")},
        {"negative settings count", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nD\t-1\nG\t0\n"),
         damaged + QStringLiteral("line 2: the number of settings \"-1\" is not a number")},
        {"settings count beyond the lines", QStringLiteral("\tS\t0\tx\t2\t1.0\t\nD\t5\nWindow\t1\nGList\t2\nG\t0\n"),
         damaged + QStringLiteral("line 2: it announces 5 settings but only 3 lines follow")},
        {"settings count running into the grids",
         QStringLiteral("\tS\t0\tx\t2\t1.0\t\nD\t5\nWindow\t1\nGList\t2\nG\t2\nfile:///a 1 2 3\nfile:///b 1 2 3\n"),
         damaged + QStringLiteral("line 6: the setting \"file:///a 1 2 3\" has no TAB")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusal(row.body).toStdString(), row.message.toStdString());
    }
}

TEST(GridsFile, AContentRecordThatDoesNotFitIsDroppedWithItsReason) {
    const QString head = QStringLiteral("\tS\t0\tx\t2\t1.0\t\nG\t2\na\nb\n");
    struct Row {
        const char* name;
        QString record;
        QString problem;
    };
    const Row rows[] = {
        // The reason names the file's line, as the reader's refusals do.
        {"grid 7 of 2", QStringLiteral("A\tS\tC\t3\t1.5\n0\t7\n"), QStringLiteral("line 6: it names grid 7 of 2")},
        {"not a number", QStringLiteral("A\tS\tC\t3\t1.5\n0\tx\n"), QStringLiteral("line 6: it names grid x of 2")},
        {"no numbers line", QStringLiteral("A\tS\tC\t3\t1.5\n"),
         QStringLiteral("line 6: the line of its grid numbers is missing")},
        {"fits", QStringLiteral("A\tP\tC\t3\t1.5\n1\t0\n"), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const GridsFile f = GridsFile::parse(head + row.record);
        EXPECT_EQ(f.contentProblem, row.problem);
        EXPECT_EQ(f.content.isEmpty(), !row.problem.isEmpty());
        EXPECT_EQ(f.identifiers, (QStringList{"a", "b"}));
        // Counted from 0: the A line is the fifth in the file.
        EXPECT_EQ(f.contentLine, 4);
    }
}

TEST(GridsFile, RandomBytesAreNotACollection) {
    QByteArray bytes(3 * 1024 * 1024, '\0');
    quint32 x = 12345;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same bytes on each
        // run.
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    EXPECT_EQ(refusal(QString::fromLatin1(bytes)), GridsFile::kNotCollection);
}

} // namespace

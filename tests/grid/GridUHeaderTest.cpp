#include <gtest/gtest.h>

#include "grid/GridU.h"
#include "util/cText.h"

namespace {

// Lines joined by CR, the line end of every text source.
QString text(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* line : lines)
        l.append(QString::fromUtf8(line));
    return l.join('\r');
}

TEST(GridUHeader, Summaries) {
    const char* older3 = "\tGrid\t2.1\t\t2024-01-02\t10:00\tLab";
    struct Row {
        const char* name;
        QString source;
        QString summary;
    } rows[] = {
        {"current layout", text({"\tGrid\t9#\t5 2\t7\tMy grid\tA note\t1\t2024-05-06\t12:30\tHome", "\tnext"}),
         "5 2\t7\tMy grid\tA note\t1\t2024-05-06\t12:30\tHome"},
        {"current layout, the other key", text({"\tnimbrel\t9#\t5\t7\tG\t\t0\td\tt\tp"}), "5\t7\tG\t\t0\td\tt\tp"},
        {"current layout with fields to spare", text({"\tGrid\t9#\t1\t2\t3\t4\t5\t6\t7\t8\t9"}),
         "1\t2\t3\t4\t5\t6\t7\t8"},
        // A line too short to hold a summary gives none (not its version).
        {"three fields", text({"\tGrid\t9#"}), ""},
        {"ten fields", text({"\tGrid\t9#\t1\t2\t3\t4\t5\t6\t7"}), ""},
        {"another key", text({"\tNet\t9#\t1\t2\t3\t4\t5\t6\t7\t8"}), ""},
        {"no delimiters", text({"Grid"}), ""},
        {"older layout, version 3", text({older3, "Head\t3\tOpen\tx\tx\tx\t12\t6", "Labels\tOld grid\tx\tx\tIts note"}),
         "12\t6\tOld grid\tIts note\tOpen\t2024-01-02\t10:00\tLab"},
        {"older layout, version 6",
         text({older3, "head\t6\tx\tClosed\tx\tx\tx\tx\t4\t9", "labels\tG6\tx\tx\tN6"}),
         "4\t9\tG6\tN6\tClosed\t2024-01-02\t10:00\tLab"},
        {"older layout, version 1", text({older3, "Head\t1\tS\tx\t3\t5", "Labels\tG1\t\t\tN1"}),
         "3\t5\tG1\tN1\tS\t2024-01-02\t10:00\tLab"},
        {"older layout without a Head line", text({older3, "Labels\tG", "Labels\tG"}), ""},
        {"older layout without a Labels line", text({older3, "Head\t3\tS\tx\tx\tx\t1\t2", "Notes"}), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cText t(row.source);
        t.GetType();   // settles the text's own delimiter, as the caller does
        t.del = QStringLiteral("\t");
        EXPECT_EQ(tv::GridU::DecodeHeader(t), row.summary);
    }
}

TEST(GridUHeader, ACurrentHeaderReadsOneLine) {
    tv::cText t(text({"\tGrid\t9#\t5\t7\tG\tN\t1\td\tt\tp", "second"}));
    tv::GridU::DecodeHeader(t);
    EXPECT_EQ(t.NextLine(), "second");
}

} // namespace

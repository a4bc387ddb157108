/*
 * Checks the conversions between plain text and HTML: escaping and restoring, turning bracket
 * codes into tags, and filtering tags down to a permitted set. Results are compared character by
 * character, so the spacing inside the generated tags is part of what is expected. Malformed input
 * has its own rows, because in some cases it empties the whole result instead of only the bad
 * part.
 */
#include "util/StringU.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/ExtendsU.h"

namespace {

using namespace tv;

TEST(StringUWeb, XmlEscapesRoundTrip) {
    EXPECT_EQ(StringU::XMLEsc(QStringLiteral("a<b & \"c\" 'd' 5% x/y"), false),
              QStringLiteral("a&lt;b &amp; &quot;c&quot; 'd' 5% x/y"));
    // The flag adds the percent sign and the slash to the characters escaped. XMLRestore must get
    // the same flag, or these two codes stay in the text.
    EXPECT_EQ(StringU::XMLEsc(QStringLiteral("5% x/y"), true), QStringLiteral("5&#37; x&#47;y"));
    EXPECT_EQ(StringU::XMLEsc(QStringLiteral("&lt;"), false), QStringLiteral("&amp;lt;"));
    // Restoring undoes exactly one level. If the ampersand were restored first and the result
    // scanned again, this would end as a bare bracket and the round trip would fail.
    EXPECT_EQ(StringU::XMLRestore(QStringLiteral("&amp;lt;"), false), QStringLiteral("&lt;"));
    EXPECT_EQ(StringU::XMLRestore(QStringLiteral("&#37;&#47;"), false), QStringLiteral("&#37;&#47;"));
    // The second sample already looks like escaped text, so it comes back intact only if its
    // ampersands are escaped as well.
    const QString samples[] = {QStringLiteral("<a href=\"x\">&amp;</a> 100% 1/2"), QStringLiteral("&#37;&quot;"),
                               QString()};
    for (const QString& s : samples)
        for (bool full : {false, true}) {
            SCOPED_TRACE(s.toStdString() + (full ? " full" : ""));
            EXPECT_EQ(StringU::XMLRestore(StringU::XMLEsc(s, full), full), s);
        }
}

// A bracket holds a code, a blank and the text for it. Codes work in either case, and IB nests the
// tags in a fixed order, with b outside. An unknown code loses its text but the surroundings stay.
// Blank brackets, or a picture without an address, empty the whole result, while an unclosed
// bracket keeps what came before it.
TEST(StringUWeb, WebDecodeBrackets) {
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
    const Row rows[] = {
        {"bold words", "x [B two words] y", "x <b>two words</b> y"},
        {"lower case code", "[b w]", "<b>w</b>"},
        {"both", "[IB w]", "<b><i>w</i></b>"},
        {"paragraph ignores the rest", "[P gone]z", "<p>z"},
        {"unknown code drops its text", "a[Q text]b", "ab"},
        {"no brackets: only escaped", "1/2 & <3>", "1&#47;2 &amp; &lt;3&gt;"},
        {"picture", "[IH host/p.png more]", "<img src = \"http://host&#47;p.png\">"},
        {"picture without address", "a[IH]b", ""},
        {"blank brackets", "a[  ]b", ""},
        {"unclosed bracket", "a[B b", "a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringU::WebDecode(row.in), row.out);
    }
}

// Tags are rebuilt from permitted names and attributes instead of being copied, so names turn to
// lower case and href comes out before class whatever the input order. Text between dropped tags
// stays, like the z of the script. A br with a blank before its slash is kept, one without is
// dropped. Link schemes are recognised despite case, a leading blank or a tab inside. An empty tag
// empties the result; an unclosed one drops the rest.
TEST(StringUWeb, WebFilterKeepsTheWhitelist) {
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
    const Row rows[] = {
        {"the worked example", "x<p class=\"c\" style=\"s\">y</p><script>z</script><br /><a>t</a>&",
         "x<p class=\"c\">y</p>z<br>t</a>&amp;"},
        {"self-closing br is dropped", "a<br/>b", "ab"},
        {"headings and divisions", "<H1>t</h1><div class=\"k\">d</DIV>", "<h1>t</h1><div class=\"k\">d</div>"},
        {"placeholder", "<NB class=\"x\">", "<NB>"},
        {"http link", "<a href=\"http://x.org/a?b=1&c=2\">l</a>",
         "<a href=\"http://x.org/a?b=1&amp;c=2\"target = \"LOCAL\">l</a>"},
        {"relative link with class", "<a class=\"k\" href=\"page.html\">",
         "<a href=\"page.html\" class=\"k\"target = \"LOCAL\">"},
        {"mailto", "<a href=\"mailto:a@b.c\">", "<a href=\"mailto:a@b.c\"target = \"LOCAL\">"},
        {"javascript link dropped", "<a href=\"javascript:alert(1)\">x</a>", "x</a>"},
        {"hidden javascript scheme", "<a href=\" Java\tScript:alert(1)\">x</a>", "x</a>"},
        {"data picture dropped", "<img src=\"data:image/png;base64,AAAA\">", ""},
        {"https picture", "<img src=\"https://h/p.png\" onerror=\"x\">", "<img src=\"https://h/p.png\">"},
        {"picture without source", "<img alt=\"x\">", ""},
        {"quote in class is escaped", "<p class=\"a&b\">", "<p class=\"a&amp;b\">"},
        {"stray closing bracket", "a > b", "a &gt; b"},
        {"empty tag empties everything", "a<>b", ""},
        {"unclosed tag drops the rest", "a<b c", "a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringU::WebFilter(row.in), row.out);
    }
}

// The ampersand and quotes pass through unchanged, unlike in XMLEsc, so this can't be undone
// reliably for text that already contains such codes.
TEST(StringUWeb, EncodeHTMLOnlyTouchesBrackets) {
    EXPECT_EQ(ExtendsU::EncodeHTML(QStringLiteral("<a & \"b\">")), QStringLiteral("&lt;a & \"b\"&gt;"));
    EXPECT_EQ(ExtendsU::EncodeHTML(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace

// The check a whole RTF document passes before a control empties itself for
// it: balanced groups, and no picture claiming more than a picture may hold.
// Braces that are text (escaped, or inside \bin data) never count.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "richtext/rtf/FtcRtfReader.h"

namespace {

TEST(FtcRtfCheck, RefusesADamagedDocumentAndSaysWhy) {
    struct Case {
        const char* name;
        QByteArray rtf;
        const char* reason;   // nullptr: the document passes
    };
    const Case cases[] = {
        {"a plain document", "{\\rtf1\\ansi {\\b bold} plain\\par}", nullptr},
        {"blanks and NULs after the closing brace", QByteArray("{\\rtf1 x}\r\n\0", 12), nullptr},
        {"escaped braces are text", "{\\rtf1 \\{ \\} \\}}", nullptr},
        {"braces inside binary data are data", "{\\rtf1 {\\pict\\picw4\\pich4\\bin3 }}{}}", nullptr},
        {"a picture of a usable size", "{\\rtf1 {\\pict\\pngblip\\picw640\\pich480 00}}", nullptr},
        {"a group left open", "{\\rtf1 {\\b cut", "still open"},
        {"the document left open", "{\\rtf1 cut", "still open"},
        {"a brace that closes nothing", "{\\rtf1 x}}", "closes no group"},
        {"a group after the document", "{\\rtf1 x}{\\b y}", "follows the document's closing brace"},
        {"a lone backslash at the end", "{\\rtf1 x}\\", "lone backslash"},
        {"a picture claiming 10^9 x 10^9 pixels", "{\\rtf1 {\\pict\\pngblip\\picw1000000000\\pich1000000000 00}}",
         "1000000000 × 1000000000"},
        {"a goal size too large", "{\\rtf1 {\\pict\\picw10\\pich10\\picwgoal2000000\\pichgoal2000000 00}}",
         "100000 × 100000"},
        {"too many pixels in all", "{\\rtf1 {\\pict\\picw9000\\pich9000 00}}", "9000 × 9000"},
        {"no RTF at all", "plain text", "does not begin with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.reason) {
            EXPECT_NO_THROW(tv::FtcRtfReader::checkWholeDocument(c.rtf));
            continue;
        }
        try {
            tv::FtcRtfReader::checkWholeDocument(c.rtf);
            ADD_FAILURE() << "passed";
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
    }
}

} // namespace

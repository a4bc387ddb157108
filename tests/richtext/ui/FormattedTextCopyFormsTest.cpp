// The three forms Copy puts on the clipboard (document XML, RTF, plain
// text), pinned byte for byte for selections of a sample that holds every
// kind of item and formatting: paragraph and character styles, tab stops
// with leaders, links, colours, shadows, raised and lowered text, a
// picture, a soft return, an empty paragraph, text that RTF escapes, and a
// paragraph whose runs are not yet joined (two runs of one style, a
// picture at its end), so that whatever writes the forms faster writes
// them as they were written before.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "tests/richtext/ui/EditMenuKit.h"
#include "tests/support/TestSupport.h"

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const QString& name) { return tvtest::dataPath(QStringLiteral("../richtext/data/copy/") + name); }

// The sample read into the control and drawn, then a paragraph put after
// its second whose runs are not joined yet (as in a paragraph not composed
// since it changed): "Twice " and "joined" in one style, then a picture as
// its last item.
void openSample(tvtest::EditMenuKit& kit) {
    const QByteArray xml = readFile(fixture(QStringLiteral("sample.tavrodoc")));
    ASSERT_FALSE(xml.isEmpty());
    kit.control->AllowPictures = true;
    kit.doc()->setXML(QString::fromUtf8(xml));
    kit.refresh();
    const auto control = kit.control->link();
    auto p = tv::FTParagraph::make(control);
    kit.doc()->insertParagraph(2, p);
    p->clearItems(-1);
    for (const char* text : {"Twice ", "joined"}) {
        auto run = fw::Ref<tv::FTStyleRun>::make(control, QString::fromLatin1(text), true);
        run->italic = true;
        p->appendItem(run);
    }
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(10, 120, 200));
    p->appendItem(fw::Ref<tv::FTPicture>::make(control, image, true, false));
    p->updatePositions(true);
}

TEST(FormattedTextCopyForms, TheCopiedXmlRtfAndTextAreAsPinned) {
    tvtest::EditMenuKit kit(QString(), 600, 400);
    openSample(kit);
    if (HasFatalFailure())
        return;
    const auto last = kit.doc()->getParagraphCount() - 1;
    const auto lastLength = kit.doc()->getParagraph(last)->getLength();
    struct Case {
        const char* name;
        std::int64_t p1, o1, p2, o2;
    };
    const Case cases[] = {
        {"whole", 0, 0, last, lastLength},
        {"inside-one-run", 1, 2, 1, 9},
        {"across-paragraphs-mid-runs", 0, 3, 4, 5},
        {"from-a-paragraph-start-to-an-end", 1, 0, 3, kit.doc()->getParagraph(3)->getLength()},
        {"the-unjoined-paragraph", 2, 0, 2, kit.doc()->getParagraph(2)->getLength()},
        {"to-the-end", 3, 1, last, lastLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit.doc()->deselectAll();
        kit.select(c.p1, c.o1, c.p2, c.o2);
        ASSERT_TRUE(kit.doc()->isSelected());
        // Copy writes the forms and leaves the document as it was.
        const auto unjoined = kit.doc()->getParagraph(2);
        ASSERT_FALSE(unjoined->isOptimized());
        const auto f = kit.control->selectionFlavours(false);
        EXPECT_FALSE(unjoined->isOptimized());
        EXPECT_EQ(unjoined->getItemCount(), 3);
        ASSERT_EQ(f.raw.size(), 2u);
        EXPECT_EQ(f.raw[0].first, QStringLiteral("FTCx"));
        EXPECT_EQ(f.raw[1].first, QStringLiteral("RTF "));
        const struct {
            const char* suffix;
            QByteArray bytes;
        } forms[] = {{".ftcx", f.raw[0].second}, {".rtf", f.raw[1].second}, {".txt", f.text.toUtf8()}};
        for (const auto& form : forms) {
            const QString name = QString::fromLatin1(c.name) + QLatin1String(form.suffix);
            const QByteArray pinned = readFile(fixture(name));
            ASSERT_FALSE(pinned.isEmpty()) << name.toStdString();
            EXPECT_EQ(form.bytes.toStdString(), pinned.toStdString()) << name.toStdString();
        }
    }
}

// The clipboard's text ends its lines with LF alone: a CR LF and a lone CR
// are each one LF.
TEST(FormattedTextCopyForms, TheClipboardsTextEndsLinesWithLineFeeds) {
    const struct {
        const char* document;
        const char* clipboard;
    } cases[] = {
        {"", ""},           {"no line end", "no line end"}, {"a\rb", "a\nb"},     {"a\r\nb", "a\nb"},
        {"\r\r\n", "\n\n"}, {"a\n\rb\r", "a\n\nb\n"},      {"\r\n\r\n", "\n\n"}, {"\n\r\n", "\n\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::FormattedText::clipboardText(QString::fromLatin1(c.document)), QString::fromLatin1(c.clipboard))
            << QByteArray(c.document).toHex().toStdString();
}

} // namespace

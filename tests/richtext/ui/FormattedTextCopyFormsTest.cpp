// The three forms Copy puts on the clipboard (document XML, RTF, plain
// text), pinned byte for byte for selections of a sample that holds every
// kind of item and formatting: paragraph and character styles, tab stops
// with leaders, links, colours, shadows, raised and lowered text, a
// picture, a soft return, an empty paragraph, text that RTF escapes, and a
// paragraph whose runs are not yet joined (two runs of one style, a
// picture at its end), so that whatever writes the forms faster writes
// them as they were written before.
#include <gtest/gtest.h>

#include <vector>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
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

struct Case {
    const char* name;
    std::int64_t p1, o1, p2, o2;
};

// The selections pinned, in the opened sample.
std::vector<Case> pinnedCases(tvtest::EditMenuKit& kit) {
    const auto last = kit.doc()->getParagraphCount() - 1;
    const auto lastLength = kit.doc()->getParagraph(last)->getLength();
    return {
        {"whole", 0, 0, last, lastLength},
        {"inside-one-run", 1, 2, 1, 9},
        {"across-paragraphs-mid-runs", 0, 3, 4, 5},
        {"from-a-paragraph-start-to-an-end", 1, 0, 3, kit.doc()->getParagraph(3)->getLength()},
        {"the-unjoined-paragraph", 2, 0, 2, kit.doc()->getParagraph(2)->getLength()},
        {"to-the-end", 3, 1, last, lastLength},
    };
}

void expectPinned(const Case& c, const QByteArray& xml, const QByteArray& rtf, const QString& text) {
    const struct {
        const char* suffix;
        QByteArray bytes;
    } forms[] = {{".ftcx", xml}, {".rtf", rtf}, {".txt", text.toUtf8()}};
    for (const auto& form : forms) {
        const QString name = QString::fromLatin1(c.name) + QLatin1String(form.suffix);
        const QByteArray pinned = readFile(fixture(name));
        ASSERT_FALSE(pinned.isEmpty()) << name.toStdString();
        EXPECT_EQ(form.bytes.toStdString(), pinned.toStdString()) << name.toStdString();
    }
}

TEST(FormattedTextCopyForms, TheCopiedXmlRtfAndTextAreAsPinned) {
    tvtest::EditMenuKit kit(QString(), 600, 400);
    openSample(kit);
    if (HasFatalFailure())
        return;
    for (const auto& c : pinnedCases(kit)) {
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
        expectPinned(c, f.raw[0].second, f.raw[1].second, f.text);
    }
}

// The pixels of a document's pictures, in their order.
std::vector<QImage> picturePixels(const tv::FTDocument& doc) {
    std::vector<QImage> found;
    for (const auto& p : doc.paragraphList())
        for (const auto& item : p->items())
            if (const auto picture = item.as<tv::FTPicture>())
                found.push_back(picture->getOriginalPicture().convertToFormat(QImage::Format_ARGB32));
    return found;
}

// The pinned RTF of the whole sample, read by our reader, holds the
// sample's pictures with every pixel.
TEST(FormattedTextCopyForms, ThePinnedRtfReadsBackWithTheSamplesPictures) {
    tvtest::EditMenuKit kit(QString(), 600, 400);
    openSample(kit);
    if (HasFatalFailure())
        return;
    const std::vector<QImage> sample = picturePixels(*kit.doc());
    ASSERT_EQ(sample.size(), 2u);
    const QByteArray rtf = readFile(fixture(QStringLiteral("whole.rtf")));
    ASSERT_FALSE(rtf.isEmpty());
    const auto other = tv::HeadlessTextControl::make();
    ASSERT_TRUE(other->getDoc()->insertRtfString(QString::fromLatin1(rtf)));
    EXPECT_EQ(picturePixels(*other->getDoc()), sample);
}

// The clipboard makes some forms only when they are read: whatever is done
// to the document between Copy and the read, what is read is the selection
// as it was copied, byte for byte.
TEST(FormattedTextCopyForms, TheClipboardHoldsTheFormsOfTheMomentOfCopy) {
    tvtest::EditMenuKit probe(QString(), 600, 400);
    openSample(probe);
    if (HasFatalFailure())
        return;
    for (const auto& c : pinnedCases(probe)) {
        SCOPED_TRACE(c.name);
        tvtest::EditMenuKit kit(QString(), 600, 400);
        openSample(kit);
        if (HasFatalFailure())
            return;
        kit.select(c.p1, c.o1, c.p2, c.o2);
        ASSERT_TRUE(kit.choose("EditCopy"));
        // Every paragraph restyled and its text replaced, then the whole cleared.
        kit.doc()->selectAll();
        fw::Ref<tv::FTInsertionOffset> start, end;
        kit.doc()->getSelectionRange(start, end);
        kit.doc()->changeStyle(*start, *end, 1, true);
        ASSERT_TRUE(kit.choose("EditSelectAll"));
        QTest::keyClicks(kit.control, QStringLiteral("changed"));
        ASSERT_TRUE(kit.choose("EditSelectAll"));
        ASSERT_TRUE(kit.choose("EditClear"));
        ASSERT_EQ(kit.doc()->getText(), QString());
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
        EXPECT_TRUE(m->hasFormat(QStringLiteral("text/rtf")));
        EXPECT_TRUE(m->formats().contains(QStringLiteral("text/rtf")));
        const QByteArray rtf = m->data(QStringLiteral("text/rtf"));
        expectPinned(c, m->data(QStringLiteral("application/x-tavro-FTCx")), rtf, m->text());
        // A form made on request is kept: read again, the same bytes.
        EXPECT_EQ(m->data(QStringLiteral("text/rtf")), rtf);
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
    for (const auto& c : cases) {
        EXPECT_EQ(tv::FormattedText::clipboardText(QString::fromLatin1(c.document)), QString::fromLatin1(c.clipboard))
            << QByteArray(c.document).toHex().toStdString();
        // A text the caller keeps is left as it was.
        const QString kept = QString::fromLatin1(c.document);
        EXPECT_EQ(tv::FormattedText::clipboardText(kept), QString::fromLatin1(c.clipboard));
        EXPECT_EQ(kept, QString::fromLatin1(c.document));
    }
}

} // namespace

// The document's RTF as our own reader and other programs read it:
// LibreOffice (text and HTML) and unrtf, on a document of accented letters,
// the euro, an emoji, a tab, bold text, a superscript, a link, a picture and
// a hostile link target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "DocumentKit.h"
#include "OfficeKit.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "support/PhotoLike.h"
#include "support/TestSupport.h"

namespace {

using tvtest::at;
using tvtest::documentWith;

// "Caf\u00E9 costs \u20AC5 \U0001F600<tab>bold x2y see link" with "bold"
// bold, the 2 raised and "link" a link to `target`; a second paragraph; a
// third holding a 6 × 4 picture.
fw::Ref<tv::HeadlessTextControl> exportDocument(const QString& target) {
    auto control = documentWith({QStringLiteral("Caf\u00E9 costs \u20AC5 \U0001F600\tbold x2y see link"),
                                 QStringLiteral("{Second} paragraph"), QString()});
    auto doc = control->getDoc();
    doc->xmlCreator = QStringLiteral("Tavro {x}");   // an info group, which no reader shows as text
    doc->xmlFileVersion = QStringLiteral("3");
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    const auto last = doc->getParagraph(2);
    last->addObject(fw::Ref<tv::FTPicture>::make(control, picture, true, false));
    last->updatePositions(true);
    const QString text = doc->getParagraph(0)->getText(false);
    const auto range = [&](const QString& part, auto&& change) {
        const auto from = text.indexOf(part);
        change(at(doc, 0, from), at(doc, 0, from + part.size()));
    };
    range(QStringLiteral("bold"), [&](auto a, auto b) { doc->changeBoldStyle(a, b, true); });
    range(QStringLiteral("2y"), [&](auto a, auto b) { doc->changeSuperscript(a, at(doc, 0, b.offset - 1), true); });
    range(QStringLiteral("link"), [&](auto a, auto b) { doc->ChangeHyperLink(a, b, target, false); });
    return control;
}

QString plainOf(const tv::FTDocument& doc) {
    QString expected = doc.getText();
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return expected.trimmed();   // the picture's paragraph has no text of its own
}

struct Exported {
    QTemporaryDir dir;
    QString file;
    explicit Exported(const tv::FTDocument& doc) : file(dir.filePath(QStringLiteral("export.rtf"))) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(doc.getRTF().toLatin1());   // RTF text is 7-bit: every other character is escaped
    }
    // What LibreOffice makes of the file: its plain text and its HTML.
    QString officeText(const QString& soffice) const {
        return tvtest::officeConverted(soffice, file, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    }
    QString officeHtml(const QString& soffice) const {
        return tvtest::officeConverted(soffice, file, QStringLiteral("html"), QStringLiteral("html"));
    }
};

// The items of a paragraph as "text" runs with their marks ("*" bold, "^"
// raised, "->target" a link), "TAB" and "PICTURE WxH".
QString exportedItems(const tv::FTParagraph& p) {
    QStringList out;
    for (const auto& item : p.items()) {
        if (const auto run = item.as<tv::FTStyleRun>()) {
            if (run->getText().isEmpty())
                continue;
            QString r = QLatin1Char('"') + run->getText() + QLatin1Char('"');
            if (run->bold)
                r += QLatin1Char('*');
            if (run->scriptLevel() > 0)
                r += QLatin1Char('^');
            // Trimmed: the reader keeps the blank after "HYPERLINK" in the target.
            if (!run->hyperLink().isEmpty())
                r += QStringLiteral("->") + run->hyperLink().trimmed();
            out << r;
        } else if (item.as<tv::FTTab>()) {
            out << QStringLiteral("TAB");
        } else if (const auto picture = item.as<tv::FTPicture>()) {
            out << QStringLiteral("PICTURE %1x%2")
                       .arg(picture->getOriginalPicture().width())
                       .arg(picture->getOriginalPicture().height());
        }
    }
    return out.join(QLatin1Char(' '));
}

// A fresh document holding what the reader makes of the document's RTF.
fw::Ref<tv::HeadlessTextControl> readBack(const tv::FTDocument& doc) {
    auto other = tv::HeadlessTextControl::make();
    EXPECT_TRUE(other->getDoc()->insertRtfString(doc.getRTF()));
    return other;
}

TEST(RtfExport, WhatIsWrittenReadsBack) {
    auto control = exportDocument(QStringLiteral("https://example.org/grids?id=7&a=b"));
    const auto doc = control->getDoc();
    const auto other = readBack(*doc);
    const auto back = other->getDoc();
    ASSERT_GE(back->getParagraphCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->getParagraph(i)->getText(false), doc->getParagraph(i)->getText(false));
        EXPECT_EQ(exportedItems(*back->getParagraph(i)).toStdString(), exportedItems(*doc->getParagraph(i)).toStdString());
    }
    EXPECT_EQ(exportedItems(*back->getParagraph(0)).toStdString(),
              QStringLiteral("\"Caf\u00E9 costs \u20AC5 \U0001F600\" TAB \"bold\"* \" x\" \"2\"^ \"y see \" "
                             "\"link\"->https://example.org/grids?id=7&a=b")
                  .toStdString());
}

TEST(RtfExport, AHostileLinkTargetReadsBackAsOneLink) {
    auto control = exportDocument(QStringLiteral("a\"}}{\\field{\\*\\fldinst INCLUDETEXT \"x\"}}"));
    const auto doc = control->getDoc();
    const auto other = readBack(*doc);
    const auto back = other->getDoc();
    EXPECT_EQ(back->getParagraph(0)->getText(false), doc->getParagraph(0)->getText(false));
    int links = 0;
    for (const auto& item : back->getParagraph(0)->items())
        if (const auto run = item.as<tv::FTStyleRun>(); run && !run->hyperLink().isEmpty()) {
            ++links;
            EXPECT_EQ(run->getText(), QStringLiteral("link"));
        }
    EXPECT_EQ(links, 1);
}

// A link run without text (found by fuzzing) reads back as nothing: an
// empty field result would have read as the text "ERROR".
TEST(RtfExport, AnEmptyLinkRunAddsNoText) {
    auto control = documentWith({QStringLiteral("ab")});
    const auto doc = control->getDoc();
    auto empty = fw::Ref<tv::FTStyleRun>::make(control, QString(), true);
    empty->editExtras().hyperLink = QStringLiteral("x");
    const auto p = doc->getParagraph(0);
    p->appendItem(empty);
    p->updatePositions(true);
    ASSERT_EQ(p->items().size(), 2u);
    EXPECT_EQ(readBack(*doc)->getDoc()->getParagraph(0)->getText(false), QStringLiteral("ab"));
}

// The range form writes the range's paragraphs only, cut at its ends.
TEST(RtfExport, ARangeWritesOnlyWhatItHolds) {
    auto control = documentWith({QStringLiteral("first line"), QStringLiteral("second line"), QStringLiteral("third")});
    const auto doc = control->getDoc();
    const QString rtf = doc->getRTF(at(doc, 0, 6), at(doc, 1, 6));
    EXPECT_EQ(rtf.count(QStringLiteral("{\\pard ")), 2);
    EXPECT_TRUE(rtf.contains(QStringLiteral(" line}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral(" second}")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("first")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("third")));
}

// Every corpus file read as a whole document, written, and read again as
// a whole document, gives the same paragraphs, and one more: the writer
// ends every paragraph with "\par", and the reader opens a paragraph after
// each (what the fuzz target demands of every input).
TEST(RtfExport, TheCorpusReadsBackToTheSameText) {
    const QDir folder(tvtest::dataPath(QStringLiteral("../richtext/data/rtf")));
    const auto files = folder.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const auto read = [](const QByteArray& rtf) {
        auto control = tv::HeadlessTextControl::make();
        tv::FtcRtfReader builder(control->getDoc(), true, true);
        builder.parse(rtf);
        return control;
    };
    for (const auto& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile rtf(folder.filePath(name));
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
        const auto first = read(rtf.readAll());
        const auto again = read(first->getDoc()->getRTF().toUtf8());
        EXPECT_EQ(tvtest::texts(*again->getDoc()).join(QLatin1Char('\n')).toStdString(),
                  (tvtest::texts(*first->getDoc()) << QString()).join(QLatin1Char('\n')).toStdString());
    }
}

// A paragraph whose style is bold, italic, underlined and struck through
// writes those words for the whole paragraph; a run that is none of them
// must say so, or it reads back in the style's formatting.
TEST(RtfExport, ARunOutsideItsParagraphStylesToggles) {
    auto control = documentWith({QStringLiteral("styled plain")});
    const auto doc = control->getDoc();
    auto heading = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    heading->setId(7);
    heading->setBold(true);
    heading->setItalic(true);
    heading->setUnderline(true);
    heading->setStrikeThrough(true);
    doc->addParagraphStyle(heading);
    doc->getParagraph(0)->pa.edit().paragraphStyle = 7;
    doc->changeBoldStyle(at(doc, 0, 0), at(doc, 0, 6), true);
    doc->changeItalicStyle(at(doc, 0, 0), at(doc, 0, 6), true);
    const auto other = readBack(*doc);
    EXPECT_EQ(exportedItems(*other->getDoc()->getParagraph(0)).toStdString(), "\"styled\"* \" plain\"");
    for (const auto& item : other->getDoc()->getParagraph(0)->items())
        if (const auto run = item.as<tv::FTStyleRun>(); run && run->getText() == QLatin1String(" plain")) {
            EXPECT_FALSE(run->italic);
            EXPECT_FALSE(run->underline);
            EXPECT_FALSE(run->strikeThrough);
        }
}

TEST(RtfExportInterop, LibreOfficeReadsTheTextTheLinkAndTheSuperscript) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString target = QStringLiteral("https://example.org/grids?id=7");
    auto control = exportDocument(target);
    const auto doc = control->getDoc();
    const Exported out(*doc);
    EXPECT_EQ(out.officeText(soffice).trimmed(), plainOf(*doc));
    const QString html = out.officeHtml(soffice);
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://example.org/grids?id=7\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<sup>(<[^>]*>)*2</")))) << html.toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>bold</b>")))) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<img ")), 1) << html.toStdString();
}

TEST(RtfExportInterop, AHostileLinkTargetStaysOneLinkInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    auto control = exportDocument(QStringLiteral("a\"}}{\\field{\\*\\fldinst INCLUDETEXT \"x\"}}"));
    const auto doc = control->getDoc();
    const Exported out(*doc);
    EXPECT_EQ(out.officeText(soffice).trimmed(), plainOf(*doc));
    const QString html = out.officeHtml(soffice);
    EXPECT_EQ(html.count(QStringLiteral("<a href")), 1) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("INCLUDETEXT \"x\"")));
}

// LibreOffice takes the pictures of the RTF back with every pixel: its
// HTML names each as a file of its own, beside it.
TEST(RtfExportInterop, LibreOfficeTakesThePicturesBackWithTheirPixels) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QImage pictures[] = {tvtest::photoLike(37, 23), tvtest::transparentInPlaces(9, 7)};
    auto control = documentWith({QStringLiteral("a"), QStringLiteral("b")});
    const auto doc = control->getDoc();
    for (int i = 0; i < 2; ++i) {
        const auto p = doc->getParagraph(i);
        p->addObject(fw::Ref<tv::FTPicture>::make(control, pictures[i], true, false));
        p->updatePositions(true);
    }
    const Exported out(*doc);
    const QString html = out.officeHtml(soffice);
    const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    QStringList files;
    for (auto m = img.globalMatch(html); m.hasNext();)
        files << m.next().captured(1);
    ASSERT_EQ(files.size(), 2) << html.toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QImage back(out.dir.filePath(files[i]));
        ASSERT_FALSE(back.isNull()) << files[i].toStdString();
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), pictures[i].convertToFormat(QImage::Format_ARGB32));
    }
}

// unrtf shows a link by its target and writes accented letters in the
// file's code page, so the words checked are ASCII.
TEST(RtfExportInterop, UnrtfHoldsTheText) {
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    auto control = exportDocument(QStringLiteral("https://example.org/"));
    Exported out(*control->getDoc());
    // unrtf writes the document's pictures into its working folder.
    const QString text = tvtest::runProgram(unrtf, {QStringLiteral("--text"), out.file}, 60, out.dir.path());
    for (const char* words : {"Caf", "costs", "bold x2y see", "{Second} paragraph"})
        EXPECT_TRUE(text.contains(QLatin1String(words))) << words << "\n" << text.toStdString();
}

} // namespace

// RTF from a real word processor: LibreOffice, run headless with a
// profile of its own, turns an HTML file into RTF, which must read back to
// the file's text, its bold and its link. Skipped when LibreOffice is not
// installed.
#include <gtest/gtest.h>

#include <cctype>

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/Picture.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "DocumentKit.h"
#include "OfficeKit.h"

namespace {

// The RTF LibreOffice writes of an HTML page (with the files beside it), or
// empty when LibreOffice is not installed.
QByteArray libreOfficeRtf(const QByteArray& page, const std::vector<std::pair<QString, QByteArray>>& files = {}) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QTemporaryDir dir;
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QFile html(dir.filePath(QStringLiteral("page.html")));
    if (!html.open(QIODevice::WriteOnly))
        return {};
    html.write(page);
    html.close();
    const tvtest::ToolRun office = tvtest::runTool(
        soffice,
        {tvtest::officeProfileOption(dir.filePath(QStringLiteral("profile"))), QStringLiteral("--headless"),
         QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"),
         QStringLiteral("rtf:Rich Text Format"), QStringLiteral("--outdir"), dir.path(), html.fileName()},
        180, dir.path(), {QByteArrayLiteral("LC_ALL=C.UTF-8")});
    QFile rtf(dir.filePath(QStringLiteral("page.rtf")));
    if (!rtf.open(QIODevice::ReadOnly))
        return QByteArray("no RTF came: ") + (office.finished ? "the office ended with status " + QByteArray::number(office.status) : QByteArray("the office did not end in time"));
    return rtf.readAll();
}

} // namespace

TEST(RtfInterop, LibreOfficeRtfOfAnHtmlFileReadsBack) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QByteArray rtf = libreOfficeRtf(
        QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                       "<p>Plain <b>bold</b> and <a href=\"http://example.org/x\">a link</a> caf\u00E9.</p>"
                       "<p>Second</p></body></html>")
            .toUtf8());
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(200).toStdString();

    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    tv::FtcRtfReader builder(doc, true, true);
    builder.parse(rtf);
    auto paragraphs = tvtest::texts(*doc);
    while (!paragraphs.isEmpty() && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("Plain bold and a link caf\u00E9."), QStringLiteral("Second")}));
    QString bold, link, target;
    for (const auto& item : doc->getParagraph(0)->items()) {
        const auto run = item.as<tv::FTStyleRun>();
        if (!run)
            continue;
        if (run->bold)
            bold += run->getText();
        if (run->isHyperlink()) {
            link += run->getText();
            target = run->hyperLink().trimmed();
        }
    }
    EXPECT_EQ(bold, QStringLiteral("bold"));
    EXPECT_EQ(link, QStringLiteral("a link"));
    EXPECT_EQ(target, QStringLiteral("http://example.org/x"));
}

// LibreOffice's table of two columns: each row reads as one paragraph whose
// cells stand apart at the row's own cell edges ("\\cellx"), not on the
// default stops where "Name" and "Wert" touched.
TEST(RtfInterop, LibreOfficeTableColumnsReadAsTheRowsStops) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QByteArray rtf = libreOfficeRtf(
        "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\" width=\"400\">"
        "<tr><td width=\"200\">Name</td><td width=\"200\">Wert</td></tr>"
        "<tr><td>Anna</td><td>3</td></tr></table><p>after</p></body></html>");
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(200).toStdString();
    // The first edge LibreOffice wrote, in twips.
    const qsizetype at = rtf.indexOf("\\cellx");
    ASSERT_GE(at, 0) << "LibreOffice wrote no table";
    qsizetype end = at + 6;
    while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end])))
        ++end;
    const double edge = rtf.mid(at + 6, end - at - 6).toDouble() / 1440;
    ASSERT_GT(edge, 0);

    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    tv::FtcRtfReader builder(doc, true, true);
    builder.parse(rtf);
    const QStringList shown = tvtest::texts(*doc);
    const auto row = shown.indexOf(QStringLiteral("Name\tWert"));
    ASSERT_GE(row, 0) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown.value(row + 1), QStringLiteral("Anna\t3"));
    for (const qsizetype r : {row, row + 1}) {
        const auto stops = doc->getParagraph(r)->getTabStops();
        ASSERT_TRUE(stops);
        ASSERT_GE(stops->count(), 1);
        // The row's gap insets the text by at most a few points.
        EXPECT_NEAR((*stops)[0]->getPosition(), edge, 0.1) << stops->encodeXML().toStdString();
    }
    const auto after = shown.indexOf(QStringLiteral("after"));
    ASSERT_GT(after, row);
    EXPECT_EQ(doc->getParagraph(after)->getTabStops()->count(), 0);
}

// LibreOffice writes a picture as "\\*\\shppict" PNG with a metafile twin:
// the PNG is read once.
TEST(RtfInterop, LibreOfficePictureIsReadOnce) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QByteArray rtf = libreOfficeRtf("<html><body><p>before <img src=\"img.png\" width=40 height=30> after</p></body></html>",
                                          {{QStringLiteral("img.png"), fw::Picture(image).toPNG()}});
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(200).toStdString();
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    tv::FtcRtfReader builder(doc, true, true);
    builder.parse(rtf);
    int pictures = 0;
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        for (const auto& item : doc->getParagraph(i)->items())
            if (const auto picture = item.as<tv::FTPicture>()) {
                ++pictures;
                EXPECT_EQ(picture->getOriginalPicture().size(), QSize(40, 30));
            }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(doc->getParagraph(0)->getText(false).simplified(), QStringLiteral("before after"));
}

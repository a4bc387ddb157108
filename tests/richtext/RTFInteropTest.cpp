// RTF from a real word processor: LibreOffice, run headless with a
// profile of its own, turns an HTML file into RTF, which must read back to
// the file's text, its bold and its link. Skipped when LibreOffice is not
// installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/Picture.h"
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
    QProcess p;
    tvtest::runInUtf8(p);
    p.setWorkingDirectory(dir.path());
    p.start(soffice, {tvtest::officeProfileOption(dir.filePath(QStringLiteral("profile"))),
                      QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
                      QStringLiteral("--convert-to"), QStringLiteral("rtf:Rich Text Format"), QStringLiteral("--outdir"),
                      dir.path(), html.fileName()});
    if (!p.waitForFinished(180000))
        p.kill();
    QFile rtf(dir.filePath(QStringLiteral("page.rtf")));
    if (!rtf.open(QIODevice::ReadOnly))
        return QByteArray("no RTF came: ") + p.readAllStandardError();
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

// RTF from a real word processor: LibreOffice, run headless with a
// profile of its own, turns an HTML file into RTF, which must read back to
// the file's text, its bold and its link. Skipped when LibreOffice is not
// installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "DocumentKit.h"

TEST(RtfInterop, LibreOfficeRtfOfAnHtmlFileReadsBack) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    QFile html(dir.filePath(QStringLiteral("page.html")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                              "<p>Plain <b>bold</b> and <a href=\"http://example.org/x\">a link</a> caf\u00E9.</p>"
                              "<p>Second</p></body></html>")
                   .toUtf8());
    html.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
                      QStringLiteral("--convert-to"), QStringLiteral("rtf:Rich Text Format"), QStringLiteral("--outdir"),
                      dir.path(), html.fileName()});
    ASSERT_TRUE(p.waitForFinished(180000));
    QFile rtf(dir.filePath(QStringLiteral("page.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();

    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    tv::FtcRtfReader builder(doc, true, true);
    builder.parse(rtf.readAll());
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
            target = run->HyperLink.trimmed();
        }
    }
    EXPECT_EQ(bold, QStringLiteral("bold"));
    EXPECT_EQ(link, QStringLiteral("a link"));
    EXPECT_EQ(target, QStringLiteral("http://example.org/x"));
}

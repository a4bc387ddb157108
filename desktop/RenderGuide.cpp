// Draws the user's guide, written in Markdown, into the PDF manual that the
// Help menu lists:
//
//   QT_QPA_PLATFORM=offscreen tavro_render_guide docs/user-guide.md "resources/Manuals/Tavrola User Guide.pdf"
//
// dev/make-user-guide runs it; the guide's test (tests/e2e/user-guide.sh)
// renders the Markdown again and compares the text of both PDFs, so that
// the shipped manual never falls behind its source. A4 pages with 20 mm
// margins, DejaVu Sans and DejaVu Sans Mono (the fonts dev/install-deps
// installs), named outright: a desktop's own monospace font (Noto Sans Mono,
// say) would break the code blocks' lines elsewhere and move the pages.
#include <cstdio>
#include <utility>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The Markdown reader gives code the system's fixed-pitch font, which
// differs from one desktop to the next.
void nameTheCodeFont(QTextDocument& guide) {
    const QString systemFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // Collected first: setting a format merges fragments under the walk.
    QList<std::pair<int, int>> code;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontFixedPitch() || format.fontFamilies().toStringList().contains(systemFixed))
                code.append({it.fragment().position(), it.fragment().length()});
        }
    }
    QTextCharFormat mono;
    mono.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    QTextCursor cursor(&guide);
    for (const auto& [position, length] : code) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mono);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavro_render_guide GUIDE.md OUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tavro_render_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument guide;
    guide.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    guide.setMarkdown(QString::fromUtf8(source.readAll()));
    nameTheCodeFont(guide);

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tavro_render_guide: cannot write %s\n", argv[2]);
        return 1;
    }
    {
        QPdfWriter pdf(&out);
        pdf.setTitle(QStringLiteral("Tavrola User Guide"));
        pdf.setCreator(QStringLiteral("Tavro"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
        guide.print(&pdf);
    }   // the writer finishes the document as it goes
    if (!out.commit()) {
        std::fprintf(stderr, "tavro_render_guide: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

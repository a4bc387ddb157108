// What a screen reader reads as the attributes of a document's text (its
// Insert+F): the family the text is drawn in, which for a font the machine
// lacks is not the one the document asks for, and the alignment of the
// paragraph, chosen as the user chooses it, in the words AT-SPI takes.
#include <QAccessible>
#include <QFontDatabase>
#include <QTest>

#include "DocumentInputFixture.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/SegmentedControl.h"

namespace {

using namespace tv;

class DocumentAttributesInputTest : public tvtest::DocumentInputFixture {};

// One attribute of the text at offset, from the attribute text "name:value;…".
QString attribute(QAccessibleTextInterface* text, int offset, const QString& name) {
    int start = 0, end = 0;
    for (const QString& pair : text->attributes(offset, &start, &end).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (pair.section(QLatin1Char(':'), 0, 0) == name)
            return pair.section(QLatin1Char(':'), 1);
    return QStringLiteral("(none)");
}

TEST_F(DocumentAttributesInputTest, TheFamilyDrawnAndTheParagraphsAlignment) {
    const struct {
        const char* name;
        const char* asked;       // the font the document asks for
        int segment;             // the alignment segment clicked (L, C, R), -1 for none
        const char* family;      // the family drawn
        const char* alignment;
    } cases[] = {
        {"a sans serif font the machine lacks", "Arial", -1, "DejaVu Sans", "left"},
        {"a serif one, centred", "Times New Roman", 1, "DejaVu Serif", "center"},
        {"a fixed one, right aligned", "Courier New", 2, "DejaVu Sans Mono", "right"},
        {"an unknown name, left aligned", "No Such Family Anywhere", 0, "DejaVu Sans", "left"},
        {"an installed family, as named", "DejaVu Serif", -1, "DejaVu Serif", "left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromLatin1(c.asked)) &&
                     QString::fromLatin1(c.asked) != QString::fromLatin1(c.family))
            << c.asked << " is installed here";
        ASSERT_NE(newDocument(), nullptr);
        QTest::keyClicks(pane, QStringLiteral("Said aloud"));
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        // The font a document asks for, as one read from a file holds it.
        pane->changeFont(QString::fromLatin1(c.asked));
        if (c.segment >= 0) {
            ASSERT_TRUE(choose("TextStyle"));
            // A click in the middle of the segment, on the button drawn there.
            fw::SegmentedControl* row = window->ccStyl()->segAlignment;
            const QPoint at(row->width() * (2 * c.segment + 1) / 6, row->height() / 2);
            QWidget* segment = row->childAt(at);
            ASSERT_NE(segment, nullptr);
            QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(row, at));
        }
        QTest::keyClick(pane, Qt::Key_End);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(pane);
        ASSERT_TRUE(reader && reader->textInterface());
        for (int offset : {0, 5}) {
            EXPECT_EQ(attribute(reader->textInterface(), offset, QStringLiteral("font-family")),
                      QLatin1Char('"') + QString::fromLatin1(c.family) + QLatin1Char('"'))
                << offset;
            EXPECT_EQ(attribute(reader->textInterface(), offset, QStringLiteral("text-align")),
                      QString::fromLatin1(c.alignment))
                << offset;
        }
    }
}

} // namespace

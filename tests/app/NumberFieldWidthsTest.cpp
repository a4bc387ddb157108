// Every number field shows its whole value: its text, drawn in the field's
// font, fits the room its line edit gives text; a cut off or a threshold
// (the compare and focus options', the collection's pages') shows a value
// typed with a decimal, "72.5", too. The run at a scale of 2 (the
// same test under QT_SCALE_FACTOR=2) measures it there too.
#include "EveryWindowWalk.h"
#include "GridsWindowTestKit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "framework/gui/Control.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/TextField.h"

namespace {

QLineEdit* lineIn(QWidget& field) {
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        return line;
    if (auto* control = dynamic_cast<fw::Control*>(&field)) {
        if (auto* line = qobject_cast<QLineEdit*>(control->focusTarget()))
            return line;
        if (auto* combo = qobject_cast<QComboBox*>(control->focusTarget()))
            return combo->lineEdit();
    }
    return field.findChild<QLineEdit*>();
}

// The room the line edit gives its text: its contents less its text
// margins and the two pixels it keeps each side.
int textRoom(QLineEdit& line) {
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.rect = line.contentsRect();
    option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
    const QMargins margins = line.textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// What the field must show whole, or empty when it shows what it holds.
QString tooNarrow(QWidget& field, const QString& also = {}) {
    QLineEdit* line = lineIn(field);
    if (!line)
        return {};
    // The field's value, and what it is given to show.
    QStringList samples{line->text().trimmed()};
    if (!also.isEmpty())
        samples << also;
    const QFontMetrics metrics(line->font());
    for (const QString& sample : samples)
        if (metrics.horizontalAdvance(sample) > textRoom(*line))
            return QStringLiteral("\"%1\" takes %2 px, the field has room for %3")
                .arg(sample)
                .arg(metrics.horizontalAdvance(sample))
                .arg(textRoom(*line));
    return {};
}

QString nameOf(const QWidget& w) {
    const auto* c = dynamic_cast<const fw::Control*>(&w);
    return c ? c->name() : w.objectName();
}

class EveryNumberFieldShown : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& window) override {
        static const QStringList cutOffs{"DCutoff", "DThreshold", "DCOElements", "DCOConstructs"};
        for (QWidget* w : window.findChildren<QWidget*>())
            if (fw::isNumberField(*w) && w->isVisible())
                if (const QString why = tooNarrow(*w, cutOffs.contains(nameOf(*w)) ? QStringLiteral("72.5") : QString());
                    !why.isEmpty())
                    faults_ << kind + QLatin1Char('/') + nameOf(*w) + QStringLiteral(": ") + why;
    }
    QStringList faults_;
};

TEST_F(EveryNumberFieldShown, ShowsItsWholeValue) {
    walkEveryWindow();
    faults_.removeDuplicates();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join(QLatin1Char('\n')).toStdString();
}

// The compare page's and the socio page's fields, shown once grids are
// there to compare.
class CollectionNumberFieldsShown : public tvtest::GridsWindowFixture {};

TEST_F(CollectionNumberFieldsShown, ShowTheirWholeValue) {
    w->showWindow();
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 3; ++i)
        grids << tvtest::ratedGrid(tvtest::itemNames("e", 0, 5), tvtest::itemNames("c", 0, 4), i);
    add(grids);
    QStringList faults;
    for (int page : {1, 2, 3}) {
        w->Update(page);
        for (fw::TextField* field : w->findChildren<fw::TextField*>())
            if (fw::isNumberField(*field) && field->isVisible())
                if (const QString why = tooNarrow(*field, field->name().contains(QStringLiteral("Cutoff")) ||
                                                                      field->name().contains(QStringLiteral("Threshold"))
                                                                  ? QStringLiteral("72.5")
                                                                  : QString());
                    !why.isEmpty())
                    faults << field->name() + QStringLiteral(": ") + why;
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The compare page was among them.
    w->Update(3);
    EXPECT_TRUE(w->CThreshold->isVisible());
    EXPECT_TRUE(w->CCutoff->isVisible());
}

} // namespace

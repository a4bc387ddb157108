// The tab selector at the left end of the ruler.
#include "document/ui/cTabSelect.h"

#include "framework/core/Graphics.h"
#include "framework/gui/PopupMenu.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

namespace {

// The four kinds in the order the segments show them, with their letters.
constexpr FTTabStop::TabType kKinds[] = {FTTabStop::TabType::Left, FTTabStop::TabType::Center,
                                         FTTabStop::TabType::Right, FTTabStop::TabType::Decimal};
constexpr const char* kLetters[] = {"L", "C", "R", "D"};
constexpr int kSegment = 25;
constexpr int kKindRow = 18;

} // namespace

cTabSelect::cTabSelect(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    setAutoFillBackground(false);
    StyleMenu = new fw::PopupMenu(this, QStringLiteral("TabStyleMenu"));
    StyleMenu->setBounds(0, kKindRow, 101, 22);
    StyleMenu->setHelpTag(QStringLiteral("Character style of the next tab stop's leader"));
    StyleMenu->addRow(QStringLiteral("None"));
    StyleMenu->setRowTag(0, qint64(-1));
    StyleMenu->setListIndex(0);
    setHelpTag(QStringLiteral("The kind of the next tab stop set on the ruler: left, centre, right, decimal"));
}

void cTabSelect::setKind(FTTabStop::TabType kind) {
    for (const auto k : kKinds)
        if (k == kind) {
            kind_ = kind;
            update();
        }
}

std::int64_t cTabSelect::styleId() const {
    const int row = StyleMenu->listIndex();
    return row < 0 ? -1 : StyleMenu->rowTag(row).toLongLong();
}

void cTabSelect::SetupStyles(FormattedText* control) {
    StyleMenu->deleteAllRows();
    StyleMenu->addRow(QStringLiteral("None"));
    StyleMenu->setRowTag(0, qint64(-1));
    StyleMenu->addRow(QStringLiteral("-"));
    const auto doc = control ? control->getDoc() : fw::Ref<FTDocument>();
    if (doc)
        for (const auto& style : doc->characterStyles()) {
            StyleMenu->addRow(style->getStyleName());
            StyleMenu->setRowTag(StyleMenu->listCount() - 1, qint64(style->getId()));
        }
    StyleMenu->setListIndex(0);
}

void cTabSelect::Relocate(int top, int left) { setBounds(left, top, width(), height()); }

bool cTabSelect::Event_MouseDown(int x, int y) {
    if (y >= kKindRow || x < 0 || x >= kSegment * 4)
        return false;
    setKind(kKinds[x / kSegment]);
    return false;
}

void cTabSelect::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    g.setTextSize(10);
    for (int i = 0; i < 4; ++i) {
        const bool chosen = kKinds[i] == kind_;
        g.setForeColor(chosen ? QColor(60, 60, 60) : QColor(230, 230, 230));
        g.fillRect(i * kSegment, 0, kSegment - 1, kKindRow - 1);
        g.setForeColor(chosen ? Qt::white : Qt::black);
        g.drawText(QString::fromLatin1(kLetters[i]), i * kSegment + 9, 13);
    }
}

} // namespace tv

// The main windows under palettes a desktop or a user gives the program: a
// dark desktop's and the two high-contrast ones, black on white and white on
// black, beside the default one. Every text of every label, check box, radio
// button, group title, field, pop-up menu, list row and heading, push button
// and drawn button, on every page, is measured as drawn: the window is
// grabbed, the background of the text's box taken as its commonest pixel
// and the text's colour as the pixel that stands out most from it. Each
// must reach the contrast the rules for text on screen ask, 4.5 : 1. A
// greyed control is left out, as those rules leave it out.
#include "AppTestSupport.h"
#include "StyleAreasShown.h"

#include <functional>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTextBlock>
#include <QTextDocument>

#include "analysis/ui/OptionDialogKit.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Color.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/SegmentedControl.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/TextWindow.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

// A palette of one background and one text colour for every role, as a
// high-contrast setting gives it.
QPalette twoColours(const QColor& text, const QColor& back) {
    QPalette p(text, back, back, back, back, text, text, back, back);
    for (const QPalette::ColorRole r : {QPalette::ToolTipBase, QPalette::AlternateBase, QPalette::Highlight})
        p.setColor(r, r == QPalette::Highlight ? text : back);
    for (const QPalette::ColorRole r : {QPalette::ToolTipText, QPalette::PlaceholderText, QPalette::HighlightedText})
        p.setColor(r, r == QPalette::HighlightedText ? back : text);
    return p;
}

// Light text on dark greys, as the desktop's dark theme gives them to Qt.
QPalette darkDesktop() {
    QPalette p(QColor(0xEE, 0xEE, 0xEC), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x1B, 0x1B, 0x1B),
               QColor(0x28, 0x28, 0x28), Qt::white, Qt::white, QColor(0x2D, 0x2D, 0x2D), QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0x9E));
    p.setColor(QPalette::ToolTipBase, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x32));
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(0x91, 0x91, 0x90));
    return p;
}

struct PaletteRow {
    const char* name;
    std::function<QPalette()> make;
};
void PrintTo(const PaletteRow& row, std::ostream* os) { *os << row.name; }
const PaletteRow kPalettes[] = {
    {"DefaultPalette", [] { return QApplication::palette(); }},
    {"DarkDesktop", darkDesktop},
    {"BlackOnWhite", [] { return twoColours(Qt::black, Qt::white); }},
    {"WhiteOnBlack", [] { return twoColours(Qt::white, Qt::black); }},
};

// A text as drawn: where, and what it says.
struct TextBox {
    QString what;
    QRect box;   // in the window's coordinates
};

// The part of `area` the text takes, aligned as it is drawn.
QRect textIn(const QWidget& w, const QRect& area, const QString& text, Qt::Alignment align) {
    const QSize need = w.fontMetrics().size(Qt::TextSingleLine, text).boundedTo(area.size());
    return QStyle::alignedRect(w.layoutDirection(), align, need, area);
}

// The boxes of the texts that stand in `window` as it shows now.
QList<TextBox> textsOf(QWidget& window) {
    QList<TextBox> found;
    const auto add = [&](QWidget* w, const QString& kind, const QString& text, const QRect& local) {
        if (text.trimmed().isEmpty() || local.isEmpty())
            return;
        // Only what shows: a part scrolled away or covered is not drawn.
        const QRect shown = local.intersected(w->visibleRegion().boundingRect());
        if (!shown.isEmpty())
            found.append({QStringLiteral("%1 \"%2\" (%3)").arg(kind, text.left(30), w->objectName().isEmpty()
                                                                                       ? w->parentWidget()->objectName()
                                                                                       : w->objectName()),
                          shown.translated(w->mapTo(&window, QPoint(0, 0)))});
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull() && !l->wordWrap()) {
            add(w, QStringLiteral("label"), l->text(), textIn(*l, l->contentsRect(), l->text(), l->alignment()));
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            // A wrapped label: its first line.
            const QRect first(l->contentsRect().topLeft(), QSize(l->contentsRect().width(), l->fontMetrics().height()));
            add(w, QStringLiteral("label"), l->text(), first);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            o.initFrom(c);
            o.text = c->text();
            const QRect r = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, c);
            add(w, QStringLiteral("check box"), c->text(), textIn(*c, r, c->text(), Qt::AlignLeft | Qt::AlignVCenter));
        } else if (auto* c = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(c);
            o.text = c->text();
            const QRect r = c->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, c);
            add(w, QStringLiteral("radio button"), c->text(),
                textIn(*c, r, c->text(), Qt::AlignLeft | Qt::AlignVCenter));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            o.textAlignment = g->alignment();
            add(w, QStringLiteral("group title"), g->title(),
                g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QRect inside = e->rect().adjusted(4, 3, -4, -3);
            add(w, QStringLiteral("field"), e->text(), textIn(*e, inside, e->text(), e->alignment()));
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) {
            QStyleOptionComboBox o;
            o.initFrom(c);
            const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
            add(w, QStringLiteral("pop-up menu"), c->currentText(),
                textIn(*c, r.adjusted(2, 0, 0, 0), c->currentText(), Qt::AlignLeft | Qt::AlignVCenter));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && (qobject_cast<QPushButton*>(w) ||
                                                                       qobject_cast<QToolButton*>(w))) {
            const QString caption = QString(b->text()).remove(QLatin1Char('&'));
            add(w, QStringLiteral("button"), caption, textIn(*b, b->rect(), caption, Qt::AlignCenter));
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Each heading and each cell that shows, whole but its edges,
            // wherever its alignment puts the text.
            for (int s = 0; s < h->count(); ++s)
                add(h->viewport(), QStringLiteral("heading"), h->model()->headerData(s, h->orientation()).toString(),
                    QRect(h->sectionViewportPosition(s) + 3, 2, h->sectionSize(s) - 6, h->height() - 4));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            for (int row = 0; row < v->model()->rowCount(); ++row)
                for (int col = 0; col < v->model()->columnCount(); ++col) {
                    const QModelIndex i = v->model()->index(row, col);
                    const QRect cell = v->visualRect(i).adjusted(2, 1, -2, -2);
                    if (cell.intersects(v->viewport()->rect()))
                        add(v->viewport(), QStringLiteral("list row"), i.data().toString(), cell);
                }
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            // Its first line, or what it shows while empty.
            const QString first = t->document()->firstBlock().text();
            const QRect line = t->cursorRect(QTextCursor(t->document()));
            add(t->viewport(), QStringLiteral("text field"), first.isEmpty() ? t->placeholderText() : first,
                QRect(2, line.top(), t->viewport()->width() - 4, line.height()));
        } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : m->actions())
                add(w, QStringLiteral("menu title"), QString(a->text()).remove(QLatin1Char('&')),
                    m->actionGeometry(a).adjusted(2, 2, -2, -2));
        } else if (auto* k = dynamic_cast<KBase*>(w)) {
            add(w, QStringLiteral("drawn button"), k->GetLabel(), k->labelBox().toAlignedRect());
        }
    }
    return found;
}

// The background of a box as drawn (its commonest pixel) and the pixel that
// stands out most from it, the text's colour.
struct Drawn {
    QColor text, back;
};
Drawn drawnIn(const QImage& image, const QRect& box) {
    QHash<QRgb, int> counts;
    const QRect r = box.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb back = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), back = it.key();
    QRgb text = back;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (fw::contrastRatio(QColor(it.key()), QColor(back)) > fw::contrastRatio(QColor(text), QColor(back)))
            text = it.key();
    return {QColor(text), QColor(back)};
}

// What reads too faintly in the window as it shows now: "Grid › label "Name"
// (NameLbl): #eeeeec on #e5daa6, 1.3 : 1". Each field shows a sample while
// the window is grabbed, so that a field with no text is measured too, and
// one of a single narrow sign ("!") on strokes that fill a pixel.
QStringList faint(const QString& kind, fw::Window& window) {
    QList<QPair<QLineEdit*, QString>> sampled;
    for (QLineEdit* e : window.content()->findChildren<QLineEdit*>())
        if (e->isVisibleTo(&window)) {
            const QSignalBlocker quiet(e);
            sampled.append({e, e->text()});
            e->setText(QStringLiteral("Sample"));
        }
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    const double scale = image.devicePixelRatio();
    QStringList found;
    for (const TextBox& t : textsOf(window)) {
        const QRect box((QPointF(t.box.topLeft()) * scale).toPoint(),
                        QSize(qRound(t.box.width() * scale), qRound(t.box.height() * scale)));
        const Drawn d = drawnIn(image, box);
        const double ratio = fw::contrastRatio(d.text, d.back);
        if (ratio < fw::kReadableContrast)
            found << QStringLiteral("%1 › %2: %3 on %4, %5 : 1")
                         .arg(kind, t.what, d.text.name(), d.back.name())
                         .arg(ratio, 0, 'f', 1);
    }
    for (const auto& [e, text] : sampled) {
        const QSignalBlocker quiet(e);
        e->setText(text);
    }
    return found;
}

// The window's own tabs: the row of drawn switches named "Pane".
QList<QWidget*> paneTabs(fw::Window& window) {
    QList<QWidget*> tabs;
    for (QWidget* b : window.content()->findChildren<QWidget*>(QStringLiteral("Pane")))
        if (dynamic_cast<KBase*>(b) && b->isVisible())
            tabs.append(b);
    return tabs;
}

// Each page of the window, shown by a click on its tab (its own, or the
// `segments` of a segmented control): what reads too faintly on it.
QStringList faintOnEveryPage(const QString& kind, fw::Window& window, const QWidget* segments = nullptr) {
    const QList<QWidget*> tabs =
        segments ? QList<QWidget*>(segments->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) : paneTabs(window);
    QStringList found;
    for (QWidget* tab : tabs) {
        const auto* drawn = dynamic_cast<KBase*>(tab);
        const auto* segment = qobject_cast<QToolButton*>(tab);
        if (!drawn && !segment)
            continue;
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, tab->height() / 2));
        QApplication::processEvents();
        found << faint(kind + QStringLiteral(" › ") + (drawn ? drawn->GetLabel() : segment->text()), window);
    }
    return tabs.isEmpty() ? faint(kind, window) : found;
}

class ReadableColours : public tvtest::AppFixture, public ::testing::WithParamInterface<PaletteRow> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        QApplication::setPalette(GetParam().make());
    }
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
        QApplication::setPalette(before_);
    }
    // The window shown; what reads too faintly on its pages; closed.
    QStringList visit(const QString& kind, fw::Window* window, const QWidget* segments = nullptr) {
        if (!window->isVisible())
            window->showWindow();
        QApplication::processEvents();
        QStringList found = faintOnEveryPage(kind, *window, segments);
        window->close();
        QApplication::processEvents();
        return found;
    }

private:
    const QPalette before_ = QApplication::palette();
};

TEST_P(ReadableColours, EveryTextOfTheMainWindowsReadsOnItsBackground) {
    QStringList problems;
    {
        auto grid = tvtest::optionsGrid();
        grid->mClassRecords.append(QStringLiteral("0\t0\t0\tFriends\tclose ones"));
        tvtest::OptionsUser user(tvtest::readBack(grid));
        QApplication::processEvents();
        // A selected row of the elements, clicked as the user selects it.
        for (QWidget* b : user.w->window()->content()->findChildren<QWidget*>(QStringLiteral("Pane")))
            if (auto* tab = dynamic_cast<KBase*>(b); tab && tab->GetLabel() == QLatin1String("Elements"))
                QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, tab->height() / 2));
        QApplication::processEvents();
        for (QWidget* w : user.w->window()->content()->findChildren<QWidget*>())
            if (auto* list = dynamic_cast<fw::ListBox*>(w); list && list->isVisible()) {
                QAbstractItemView* view = list->view();
                const QRect row = view->visualRect(view->model()->index(0, 1));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
                QApplication::processEvents();
                ASSERT_TRUE(list->selected(0));
                break;
            }
        problems << faintOnEveryPage(QStringLiteral("Grid"), *user.w->window());
        // The analyses' option dialogs, each opened as a press on the right
        // end of its button opens it.
        using B = tvtest::AnalysisButton;
        for (const B b : {B::CompareButton, B::MatchButton, B::CrossplotButton, B::RidiRereButton, B::StyleButton,
                          B::SynopsisButton, B::DisplayButton, B::FocusButton}) {
            KClick* button = user.w->AKC[b];
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
            QApplication::processEvents();
            for (fw::Window* w : fw::Window::windows())
                if ((dynamic_cast<AnalysisDialog*>(w) || dynamic_cast<GridStyleDia*>(w)) && w->isVisible())
                    problems << visit(button->GetLabel() + QStringLiteral(" options"), w);
        }
    }
    problems << visit(QStringLiteral("Collection"), GridsWindow::Construct());
    problems << visit(QStringLiteral("Document"), tvtest::documentWithItsStyleEditor());
    problems << visit(QStringLiteral("Script"), tvtest::scriptWithItsSettingsPanel());
    problems << visit(QStringLiteral("Start"), new ManagerWindow);
    problems << visit(QStringLiteral("Text"), new TextWindow);
    problems << visit(QStringLiteral("Alert"),
                      new AlertDlg(QStringLiteral("Save changes to the grid before closing?"),
                                   QStringLiteral("Your changes are lost otherwise."), nullptr));
    {
        auto* net = new MapWindow;
        net->showWindow();
        net->SplitPosition(5, false);
        auto* styles = new MapStylesDialog(&net->itsMapCanvas());
        styles->showWindow();
        problems << visit(QStringLiteral("Net styles"), styles, styles->SCItem);
        problems << visit(QStringLiteral("Net"), net);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, ReadableColours, ::testing::ValuesIn(kPalettes),
                         [](const ::testing::TestParamInfo<PaletteRow>& row) { return std::string(row.param.name); });

} // namespace

// Every kind of window and dialog on a small screen: at a scale of 2 on
// 1280 × 800 (640 × 400 for the windows) and at a scale of 1 on 1024 × 768.
// The screen and the scale are fixed when the program starts, so the test
// runs itself again once per screen, on the offscreen platform set to that
// screen; that run opens each window and checks that it fits the screen's
// available area: its least size with its frame (or room for the window
// manager's, before it has one), its size and place as shown, no scrolling
// where the screen has room, and every button within what the window shows
// or scrolls to. Two more runs are on a desktop set to large text, a 16 and
// a 20 pt font on 1280 × 800: every window scales whole by the program's
// start for that font, and the desktop's font is the application's (Qt's
// dialogs take it, the menus take it at its size on the screen); no label,
// check box or radio button is cut then, nor drawn over a neighbour's text.
// Every run is made under each of the usual desktops' fonts that the
// machine has, as the desktop's font: their measures differ (Noto Sans's
// lines are taller than DejaVu Sans's, Liberation Sans's words narrower),
// and a layout that fits in one may not in another.
#include "EveryWindowWalk.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStyle>
#include <QStyleOption>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/IDataWindow.h"
#include "analysis/ui/OptionDialogKit.h"
#include "app/AboutDlg.h"
#include "app/DeveloperMenu.h"
#include "app/ManagerWindow.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/DesktopFont.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextFit.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "numeric/ui/WindowV.h"
#include "richtext/ui/FTCConverterWindow.h"
#include "script/FSWindow.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/Swatch.h"
#include "text/ui/TextWindow.h"
#include "util/ui/SortDialog.h"

namespace {

using namespace tv;

// Set in the run on a small screen: the name of its row.
constexpr char kScreenVariable[] = "TAVRO_TEST_SMALL_SCREEN";

struct SmallScreen {
    const char* name;
    int width, height;   // in the screen's pixels
    const char* scale;
    int fontPoints = 0;  // the desktop's font, when not the platform's own
};
const SmallScreen kScreens[] = {
    {"1280 x 800 at a scale of 2", 1280, 800, "2"},
    {"1024 x 768", 1024, 768, "1"},
    {"1280 x 800 with a 16 pt desktop font", 1280, 800, "1", 16},
    {"1280 x 800 with a 20 pt desktop font", 1280, 800, "1", 20},
};

// The sans-serif fonts the usual desktops are set to: Debian's own and
// Xfce's, KDE's and GNOME's since, the one of Arial's widths, GNOME's
// before, Ubuntu's, and a Chinese desktop's (its lines taller still).
const char* const kDesktopFamilies[] = {"DejaVu Sans", "Noto Sans", "Liberation Sans",
                                        "Cantarell",   "Ubuntu",    "Noto Sans CJK SC"};

// The desktop's font of a run: the application's in that family, and in
// that size where the run gives one.
QFont desktopFont(const SmallScreen& s, const QString& family) {
    QFont f = QApplication::font();
    f.setFamilies({family});
    if (s.fontPoints > 0)
        f.setPointSize(s.fontPoints);
    return f;
}

// The scale the start takes for the run's desktop font, on top of its own.
double scaleOf(const SmallScreen& s, const QString& family) {
    const double asked = QString::fromLatin1(s.scale).toDouble();
    return s.fontPoints > 0 ? asked * fw::desktopFontScale(desktopFont(s, family), 96) : asked;
}

// The captions of labels, check boxes and radio buttons: each whole within
// its control in the font it draws with, and none over the text of a
// control beside it.
QStringList textsCutOrCovered(const QString& kind, QWidget& content) {
    QStringList found;
    struct Shown {
        QRect text;   // where the words draw, in the parent's coordinates
        QString words;
    };
    QHash<const QWidget*, QList<Shown>> byParent;
    for (QWidget* w : content.findChildren<QWidget*>()) {
        auto* c = dynamic_cast<fw::Control*>(w);
        if (!c || !w->isVisibleTo(&content))
            continue;
        QString words;
        QRect area;   // where the words stand within the Qt widget
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (auto* l = dynamic_cast<fw::Label*>(c)) {
            words = l->qt()->text();
            area = l->qt()->contentsRect();
            align = l->qt()->alignment();
        } else if (QAbstractButton* b = dynamic_cast<fw::CheckBox*>(c)   ? static_cast<QAbstractButton*>(
                                                                              static_cast<fw::CheckBox*>(c)->qt())
                                        : dynamic_cast<fw::RadioButton*>(c) ? static_cast<fw::RadioButton*>(c)->qt()
                                                                            : nullptr) {
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            words = b->text();
            area = b->style()->subElementRect(qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_RadioButtonContents,
                                              &o, b);
        }
        if (words.trimmed().isEmpty())
            continue;
        if (fw::clipsText(*c)) {
            const QSize need = fw::textNeed(*c);
            found << QStringLiteral("%1: \"%2\" cut, %3x%4 where it needs %5x%6")
                         .arg(kind, words.left(40))
                         .arg(c->width())
                         .arg(c->height())
                         .arg(need.width())
                         .arg(need.height());
        }
        const QWidget* inner = c->focusTarget();
        const QSize size = inner->fontMetrics().size(Qt::TextShowMnemonic, words).boundedTo(area.size());
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, align, size, area);
        byParent[w->parentWidget()].append({text.translated(inner->mapTo(w->parentWidget(), QPoint(0, 0))), words});
    }
    for (const QList<Shown>& siblings : std::as_const(byParent))
        for (qsizetype i = 0; i < siblings.size(); ++i)
            for (qsizetype j = i + 1; j < siblings.size(); ++j)
                if (siblings[i].text.intersects(siblings[j].text))
                    found << QStringLiteral("%1: \"%2\" over \"%3\"")
                                 .arg(kind, siblings[i].words.left(40), siblings[j].words.left(40));
    return found;
}

// What does not fit of a window (or dialog) as it shows now.
QStringList misfits(const QString& kind, QWidget& w) {
    QStringList found;
    const QRect area = w.screen()->availableGeometry();
    const auto text = [](const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    // A window of the program's allows for its own frame once it has one;
    // a dialog of Qt's, fitted as it shows, for the room kept for one.
    const QSize framed = w.frameGeometry().size() - w.size();
    const bool ownFrame = dynamic_cast<fw::Window*>(&w) && w.isVisible() && !framed.isNull();
    const QSize frame = ownFrame ? framed : fw::kFrameRoom;
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint()) + frame;
    if (least.width() > area.width() || least.height() > area.height())
        found << QStringLiteral("%1: least size with its frame %2 on %3").arg(kind, text(least), text(area.size()));
    const QSize size = w.size() + frame;
    if (size.width() > area.width() || size.height() > area.height())
        found << QStringLiteral("%1: size with its frame %2 on %3").arg(kind, text(size), text(area.size()));
    if (!area.contains(w.geometry()))
        found << QStringLiteral("%1: at %2,%3 off the area").arg(kind).arg(w.x()).arg(w.y());
    // A scroller's content scrolls across (down) only when the window is as
    // wide (high) as the area leaves.
    const auto scrollsOnlyWithoutRoom = [&](const QScrollArea& scroller) {
        const QWidget* view = scroller.viewport();
        const QWidget* inside = scroller.widget();
        if (size.width() < area.width() && inside->width() > view->width())
            found << QStringLiteral("%1: scrolls across, %2 in %3, where the screen has room")
                         .arg(kind).arg(inside->width()).arg(view->width());
        if (size.height() < area.height() && inside->height() > view->height())
            found << QStringLiteral("%1: scrolls down, %2 in %3, where the screen has room")
                         .arg(kind).arg(inside->height()).arg(view->height());
    };
    // A dialog of Qt's scrolls, above its buttons, only where the screen is too small.
    if (const auto* scroller = w.findChild<QScrollArea*>(QStringLiteral("fwDialogScroller")); scroller && scroller->widget())
        scrollsOnlyWithoutRoom(*scroller);
    // Every button is whole within its page and whatever else it stands in
    // up to the content, which shows it or scrolls to it, or a bar of a
    // panel it stands in (the document's style panel on a narrow screen)
    // brings it inside as the bar moves.
    if (auto* window = dynamic_cast<fw::Window*>(&w)) {
        QWidget* content = window->content();
        // What cuts the button: the first widget it stands in (a page, a
        // group, the panel round them, the content) that it does not lie
        // whole within; null when none does.
        const auto clipOf = [content](const QWidget* b) -> const QWidget* {
            const QRect r(b->mapTo(content, QPoint(0, 0)), b->size());
            for (const QWidget* up = b->parentWidget(); up; up = up->parentWidget()) {
                if (!QRect(up->mapTo(content, QPoint(0, 0)), up->size()).contains(r))
                    return up;
                if (up == content)
                    break;
            }
            return nullptr;
        };
        const auto inside = [&clipOf](const QWidget* b) { return !clipOf(b); };
        const auto broughtInByABar = [&](const QWidget* b) {
            for (QWidget* up = b->parentWidget(); up && up != content; up = up->parentWidget())
                for (QScrollBar* bar : up->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
                    if (!bar->isVisibleTo(content))
                        continue;
                    const int was = bar->value();
                    bool seen = false;
                    for (int v = bar->minimum(); !seen; v = std::min(v + std::max(1, bar->pageStep()), bar->maximum())) {
                        bar->setValue(v);
                        seen = inside(b);
                        if (v == bar->maximum())
                            break;
                    }
                    bar->setValue(was);
                    if (seen)
                        return true;
                }
            return false;
        };
        for (QWidget* b : content->findChildren<QWidget*>()) {
            if (!dynamic_cast<fw::PushButton*>(b) && !dynamic_cast<KClick*>(b))
                continue;
            if (!b->isVisibleTo(content))
                continue;
            if (!inside(b) && !broughtInByABar(b)) {
                // A page has no name of its own: it is named by its panel.
                const QWidget* clip = clipOf(b);
                const QString by = !clip->objectName().isEmpty() || !clip->parentWidget()
                                       ? clip->objectName()
                                       : QStringLiteral("a page of %1").arg(clip->parentWidget()->objectName());
                found << QStringLiteral("%1: button \"%2\" cut by %3 and out of reach").arg(kind, b->objectName(), by);
            }
        }
        // Every caption whole: a drawn button's label inside its focus
        // ring, in the size it is drawn, and a push button's within
        // its margins and frame.
        for (QWidget* b : content->findChildren<QWidget*>()) {
            if (!b->isVisibleTo(content))
                continue;
            if (auto* drawn = dynamic_cast<KBase*>(b)) {
                if (!drawn->label.isEmpty() &&
                    !QRectF(drawn->focusRing()).adjusted(KBase::kFocusRingWidth, KBase::kFocusRingWidth, -KBase::kFocusRingWidth, -KBase::kFocusRingWidth).contains(drawn->labelBox()))
                    found << QStringLiteral("%1: the label \"%2\" over its focus ring").arg(kind, drawn->label);
            } else if (auto* button = dynamic_cast<fw::PushButton*>(b); button && fw::clipsText(*button)) {
                found << QStringLiteral("%1: the caption \"%2\" cut").arg(kind, button->caption());
            }
        }
        found << textsCutOrCovered(kind, *content);
        // The window takes the room the screen gives before it scrolls, and
        // no button is cut at an edge then.
        const auto* scroller = w.findChild<QScrollArea*>(QStringLiteral("fwContentScroller"), Qt::FindDirectChildrenOnly);
        if (scroller && scroller->widget() == content) {
            const QWidget* view = scroller->viewport();
            scrollsOnlyWithoutRoom(*scroller);
            const bool roomAcross = size.width() < area.width(), roomDown = size.height() < area.height();
            for (QWidget* b : content->findChildren<QWidget*>()) {
                if (!dynamic_cast<fw::PushButton*>(b) && !dynamic_cast<KClick*>(b) && !dynamic_cast<Swatch*>(b))
                    continue;
                if (!b->isVisibleTo(content))
                    continue;
                const QRect r(b->mapTo(view, QPoint(0, 0)), b->size());
                if ((roomAcross && (r.left() < 0 || r.right() >= view->width())) ||
                    (roomDown && (r.top() < 0 || r.bottom() >= view->height())))
                    found << QStringLiteral("%1: \"%2\" cut at the window's edge").arg(kind, b->objectName());
            }
        }
    }
    return found;
}

// The parameter: the desktop's font family.
class WindowsFitTheScreen : public tvtest::EveryWindowWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void look(const QString& kind, QWidget& w) override { problems << misfits(kind, w); }
    QStringList problems;
};

TEST_P(WindowsFitTheScreen, EveryWindowAndDialogFitsTheAvailableArea) {
    const QString family = QString::fromLatin1(GetParam());
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the font " << family.toStdString() << " is not installed";
    const QString screenName = qEnvironmentVariable(kScreenVariable);
    if (screenName.isEmpty()) {
        const testing::TestInfo* self = testing::UnitTest::GetInstance()->current_test_info();
        const QString testName = QString::fromLatin1(self->test_suite_name()) + QLatin1Char('.') +
                                 QString::fromLatin1(self->name());
        for (const SmallScreen& s : kScreens) {
            SCOPED_TRACE(s.name);
            const tvtest::ChildRun child = tvtest::runAgainOnScreens(
                QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(s.width)
                    .arg(s.height)
                    .toUtf8(),
                testName,
                {{QStringLiteral("QT_SCALE_FACTOR"), QString::number(scaleOf(s, family), 'g', 6)},
                 {QString::fromLatin1(kScreenVariable), QString::fromLatin1(s.name)}});
            EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
        }
        return;
    }
    // The screen asked for, in the windows' pixels, and its font.
    for (const SmallScreen& s : kScreens)
        if (screenName == QLatin1String(s.name)) {
            const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
            const QSize shown = QGuiApplication::primaryScreen()->geometry().size();
            EXPECT_LE(std::abs(shown.width() - s.width / scale), 1) << shown.width();
            EXPECT_LE(std::abs(shown.height() - s.height / scale), 1) << shown.height();
            QApplication::setFont(desktopFont(s, family));
            ASSERT_EQ(QFontInfo(QApplication::font()).family(), family);
            if (s.fontPoints > 0) {
                // The scale is the font's, as the start takes it.
                ASSERT_GT(scale, 1.3);
                fw::keepMenusAtDesktopSize(scale);
            }
        }

    walkEveryWindow();

    EXPECT_TRUE(problems.isEmpty()) << screenName.toStdString() << " in " << family.toStdString() << ":\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowsFitTheScreen, ::testing::ValuesIn(kDesktopFamilies),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QString name = QString::fromLatin1(info.param);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

} // namespace

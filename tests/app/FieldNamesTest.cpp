// Every field, pop-up menu and list of the program's windows and dialogs is
// named for a screen reader by the label a sighted user reads beside it (or
// by what it holds, where no label says so), as the reader gets the name
// through the accessibility interfaces.
#include "AppTestSupport.h"
#include "StyleAreasShown.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QMultiHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/OptionDialogKit.h"
#include "app/ManagerWindow.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Label.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"
#include "util/ui/SortDialog.h"

namespace {

using namespace tv;

// What a screen reader says the widget is. A pop-up menu is read by the
// row it shows, which names nothing: its name is that of the label it is
// labelled by.
QString spokenName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face)
        return {};
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

// Whether the widget is a field a user tabs to: a text, a pop-up menu, a
// number box, a list or a text area, not a part of another one (a pop-up
// menu's text or list, a number box's text).
bool isFocusableField(QWidget* w) {
    if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
          qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)))
        return false;
    if (w->focusPolicy() == Qt::NoFocus)
        return false;
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            return false;
    return true;
}

// The control a widget belongs to, by name, for the messages.
QString controlName(QWidget* w) {
    fw::Control* c = fw::Control::fromWidget(w);
    return QStringLiteral("%1 (%2)").arg(c ? c->name() : w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

class FieldNames : public tvtest::AppFixture {
protected:
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
    // Notes every field of the window without a name, and what each is read as.
    void sweep(const QString& kind, fw::Window& window) {
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // A check box is named by its caption, or by what a caption of a
            // letter stands for.
            if (auto* box = qobject_cast<QCheckBox*>(w))
                if (fw::Control* c = fw::Control::fromWidget(box))
                    read.insert(kind + QLatin1Char('/') + c->name(), spokenName(box));
            if (!isFocusableField(w))
                continue;
            const QString name = spokenName(w).trimmed();
            if (name.isEmpty())
                nameless << QStringLiteral("%1: %2").arg(kind, controlName(w));
            if (fw::Control* c = fw::Control::fromWidget(w))
                read.insert(kind + QLatin1Char('/') + c->name(), name);
        }
    }
    // Shows the window, sweeps it, each of its pages as a click on its tab
    // shows it, and closes it.
    void visit(const QString& kind, fw::Window* window) {
        ASSERT_NE(window, nullptr) << kind.toStdString();
        if (!window->isVisible())
            window->showWindow();
        QApplication::processEvents();
        sweep(kind, *window);
        // The window's own tabs: a row of drawn switches named "Pane".
        for (QWidget* tab : window->content()->findChildren<QWidget*>(QStringLiteral("Pane"))) {
            if (!dynamic_cast<KBase*>(tab) || !tab->isVisible())
                continue;
            QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, tab->height() / 2));
            QApplication::processEvents();
            sweep(kind, *window);
        }
        window->close();
        QApplication::processEvents();
    }
    QStringList nameless;
    // What each field is read as, by window kind and control name.
    QMultiHash<QString, QString> read;
    void visitEveryWindow();
};

void FieldNames::visitEveryWindow() {
    visit(QStringLiteral("Start"), new ManagerWindow);
    visit(QStringLiteral("Text"), new TextWindow);
    visit(QStringLiteral("Document"), tvtest::documentWithItsStyleEditor());
    visit(QStringLiteral("Script"), tvtest::scriptWithItsSettingsPanel());
    {
        auto* collection = GridsWindow::Construct();
        collection->showWindow();
        visit(QStringLiteral("Content search"), new ContSearchDlg(*collection));
        visit(QStringLiteral("Collection"), collection);
    }
    {
        auto* net = new MapWindow;
        net->showWindow();
        net->SplitPosition(5, false);
        auto* styles = new MapStylesDialog(&net->itsMapCanvas());
        styles->showWindow();
        QApplication::processEvents();
        for (QToolButton* segment : styles->SCItem->findChildren<QToolButton*>()) {
            QTest::mouseClick(segment, Qt::LeftButton);
            QApplication::processEvents();
            sweep(QStringLiteral("Net styles"), *styles);
        }
        visit(QStringLiteral("Net styles"), styles);
        visit(QStringLiteral("Net"), net);
    }
    tvtest::OptionsUser user;
    GridWindow& grid = *user.w;
    QApplication::processEvents();
    sweep(QStringLiteral("Grid"), *grid.window());
    for (QWidget* tab : grid.window()->content()->findChildren<QWidget*>(QStringLiteral("Pane"))) {
        if (!dynamic_cast<KBase*>(tab) || !tab->isVisible())
            continue;
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, tab->height() / 2));
        QApplication::processEvents();
        sweep(QStringLiteral("Grid"), *grid.window());
    }
    visit(QStringLiteral("Element"), new ElementDlg(user.w, QStringLiteral("Ann"), QString()));
    visit(QStringLiteral("Field"), new FieldDlg(user.w, 0, QStringLiteral("Purpose"), QStringLiteral("A study")));
    grid.MenC = 0;
    visit(QStringLiteral("Construct"), new ConstructDlg(grid));
    visit(QStringLiteral("Class"), new ClassDlg(grid, 0, false));
    visit(QStringLiteral("Sort"), new SortDialog(QStringList{"a", "b"}, QStringLiteral("Sort"), grid.window()));
    using B = tvtest::AnalysisButton;
    for (const B b : {B::CompareButton, B::MatchButton, B::CrossplotButton, B::RidiRereButton, B::StyleButton,
                      B::SynopsisButton, B::DisplayButton, B::FocusButton}) {
        KClick* button = grid.AKC[b];
        const QString kind = button->GetLabel() + QStringLiteral(" options");
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        QApplication::processEvents();
        fw::Window* dialog = nullptr;
        for (fw::Window* w : fw::Window::windows())
            if ((dynamic_cast<AnalysisDialog*>(w) || dynamic_cast<GridStyleDia*>(w)) && w->isVisible())
                dialog = w;
        visit(kind, dialog);
    }
}

TEST_F(FieldNames, NoFieldOfAnyWindowIsNameless) {
    visitEveryWindow();
    nameless.removeDuplicates();
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FieldNames, TheFieldsReadAsTheirLabelsOrWhatTheyHold) {
    visitEveryWindow();
    const struct {
        const char* field;   // window kind / control name
        const char* name;
    } cases[] = {
        {"Grid/SName", "Name"},
        {"Grid/SNote", "Note"},
        {"Grid/SContext", "Purpose"},
        {"Grid/SElement", "Element"},
        {"Grid/SElements", "Elements"},
        {"Grid/SConstruct", "Construct"},
        {"Grid/SConstructs", "Constructs"},
        {"Grid/SRMin", "Default lowest rating"},
        {"Grid/SRMax", "Default highest rating"},
        {"Grid/SAnnotation", "Grid annotation"},
        {"Grid/LElements", "Elements"},
        {"Grid/MCElements", "Constructs"},
        {"Grid/LConstructs", "Constructs"},
        {"Grid/MEConstructs", "Elements"},
        {"Document/shadowOffsetCMB", "Shadow offset (pixels)"},
        {"Document/shadowAngleCMB", "Shadow angle (degrees)"},
        {"Document/shadowBlurCMB", "Shadow blur (pixels)"},
        {"Document/shadowTransparencyCMB", "Shadow transparency (%)"},
        {"Document/shadowSizeCMB", "Shadow size variation (%)"},
        {"Document/CharSpacingCMB", "Character spacing (%)"},
        {"Document/TransparencyCMB", "Text transparency (%)"},
        {"Document/TabStopTF", "Default tab stop spacing (inches)"},
        {"Document/beforeTxt", "Space before (points)"},
        {"Document/afterTxt", "Space after (points)"},
        {"Document/topPage", "Top margin (inches)"},
        {"Element/EFNote", "Note for Ann"},
        {"Construct/EFMin", "Lowest rating"},
        {"Construct/EFMax", "Highest rating"},
        {"Class/ConMenu", "Construct"},
        {"Collection/LFiles", "Grids"},
        {"Collection/PowerTxt", "Minkowski distance metric power"},
        {"Collection/ASD1", "Lowest standard deviation"},
        {"Collection/ASD2", "Highest standard deviation"},
        {"Net/LabelField", "Label"},
        {"Net styles/MarginV", "Vertical margin"},
        {"RidiRere Map options/DRotH", "Rotation about horizontal axis in degrees"},
        {"Focus Cluster options/DCOElements", "Element matches cut off"},
        {"Start/HTTPPort", "Port"},
        {"Start/HTTPLog", "Server log"},
        {"Grid/ShowWtE", "Show weights"},
        {"Grid/WtE", "Analyze weighted"},
        {"Document/boldCB", "Bold"},
        {"Document/BeforeDefCB", "Style specifies space before"},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_TRUE(read.contains(field)) << c.field;
        for (const QString& name : read.values(field))
            EXPECT_EQ(name.toStdString(), c.name) << c.field;
    }
}

} // namespace

// Every field, pop-up menu and list of the program's windows and dialogs is
// named for a screen reader by the label a sighted user reads beside it (or
// by what it holds, where no label says so), as the reader gets the name
// through the accessibility interfaces.
#include "EveryWindowWalk.h"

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
#include "support/ReaderName.h"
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

// The walk of every window kind, each page as its tab shows it; a page is
// noted under its window's kind, and the start window as "Start". The
// Developer menu's windows are tools for the program's own makers, left out.
class FieldNames : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& w) override {
        auto* window = dynamic_cast<fw::Window*>(&w);
        if (!window || tv::TavroApp::DeveloperWindowCommands().contains(kind))
            return;
        const QString base = kind.section(QStringLiteral(" \u203a "), 0, 0);
        sweep(base == QLatin1String("Manager") ? QStringLiteral("Start") : base, *window);
        // The walk shows the start window's first page only; its server
        // fields are on another.
        if (kind == QLatin1String("Manager"))
            visitPages(kind, *window);
    }
    // Notes every field of the window without a name, and what each is read as.
    void sweep(const QString& kind, fw::Window& window) {
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // A check box is named by its caption, or by what a caption of a
            // letter stands for.
            if (auto* box = qobject_cast<QCheckBox*>(w))
                if (fw::Control* c = fw::Control::fromWidget(box))
                    read.insert(kind + QLatin1Char('/') + c->name(), tvtest::readerName(box));
            if (fw::Control* c = fw::Control::fromWidget(w);
                c && w->focusPolicy() != Qt::NoFocus && w == c->focusTarget()) {
                const QString index = c->index() >= 0 ? QStringLiteral("(%1)").arg(c->index()) : QString();
                spoken.insert(kind + QLatin1Char('/') + c->name() + index, tvtest::readerName(w));
            }
            if (!isFocusableField(w))
                continue;
            const QString name = tvtest::readerName(w).trimmed();
            if (name.isEmpty())
                nameless << QStringLiteral("%1: %2").arg(kind, controlName(w));
            if (fw::Control* c = fw::Control::fromWidget(w))
                read.insert(kind + QLatin1Char('/') + c->name(), name);
        }
    }
    void visitEveryWindow() { walkEveryWindow(); }
    QStringList nameless;
    // What each field is read as, by window kind and control name.
    QMultiHash<QString, QString> read;
    // What each control that takes the focus is read as, by window kind and
    // control name (with its index in its array).
    QMultiHash<QString, QString> spoken;
};

// Each control of the table (window kind / control name) was met and is
// read as its name.
template <class Cases>
void expectRead(const QMultiHash<QString, QString>& read, const Cases& cases) {
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_TRUE(read.contains(field)) << c.field;
        for (const QString& name : read.values(field))
            EXPECT_EQ(name.toStdString(), c.name) << c.field;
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
    expectRead(read, cases);
}

// Controls of one name in one window are told apart by the titles of the
// group boxes they stand in, not by a label or box that happens to stand
// nearer (a status line over the group, a count at the row's start, the
// first box of a row of options); two of one name in one box by the label
// that heads the row of one of them.
TEST_F(FieldNames, ControlsOfOneNameReadWithTheirGroupsTitle) {
    visitEveryWindow();
    const struct {
        const char* field;   // window kind / control name
        const char* name;
    } cases[] = {
        {"Collection/SocionetsDataBut", "Socionets: Data"},
        {"Collection/ModeGridDataBut", "Mode grid: Data"},
        {"Collection/SCutoff", "Socionets: Cut off"},
        {"Collection/MCutoff", "Mode grid: Cut off"},
        {"Collection/IDNote", "Identifier: Note"},
        {"Collection/IDItemNt", "Item: Note"},
        {"Collection/MRange(0)", "Socionets: All"},
        {"Collection/ClassAll", "Class metagrids and selection: All"},
    };
    expectRead(spoken, cases);
}

} // namespace

// The collection window's frame: the tab row with the title field, the
// script button and the SOCIO progress bar over it, the page panel, the
// timers and the thread; the set-up run at construction, the page change and
// the centring of the pages' panels as the window grows.
#include <QColor>
#include <QMouseEvent>

#include "analysis/GridCompare.h"
#include "collection/HistoSettings.h"
#include "collection/ui/GridsWindow.h"
#include "analysis/content/GridContent.h"
#include "framework/core/Color.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/TextField.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/GeneralUColours.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUListBox.h"
#include "util/ui/cListBox.h"

namespace tv {

// Builds the tab row and page panel, then keeps them in step with the chosen page. The widgets
// come first (createFrame, later createLastOfFrame), then Init fills them in, and from then on a
// tab click reaches Update, which moves tab, page and CurrentPane together and has the page
// redone. Changes made by code run under a SettingUp guard, which MarkChanged tests so that they
// do not count as the user's. Stored settings pass through Data and setData, which lay the
// window's own values over the defaults Init puts in. The progress bar accepts mouse events, so
// they end there and do not pass on to its parent.
void kProgress::mousePressEvent(QMouseEvent* e) { e->accept(); }
void kProgress::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void kProgress::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void GridsWindow::createFrame() {
    BackRect = add<fw::Rectangle>(QStringLiteral("BackRect"), 81, 21, 529, 1);
    BackRect->setAnchors(GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    BackRect->setBorderWidth(0);
    // The place comes from the index, not from the order of the calls: tab 3 lies at 1 + 76 * 3 =
    // 229, one point after tab 2 ends at 228. Tab 5 is left to createTab5, at 381 by the same
    // rule.
    const auto tab = [this](int i) {
        Pane[i] = add<KBase>(nullptr, QStringLiteral("Pane"), 1 + 76 * i, 1, 75, 23, i);
        Pane[i]->Clicked.bind([this, i] { Pane_Clicked(i); });
    };
    tab(4);
    tab(3);
    DataTitle = add<fw::TextField>(QStringLiteral("DataTitle"), 490, 1, 118, 18);
    DataTitle->setAnchors(GridsKit::kLeft | GridsKit::kTop | GridsKit::kRight);
    DataTitle->qt()->setFont(fw::makeFont(QStringLiteral("System"), 10));
    DataTitle->setHelpTag(QStringLiteral("Title of this dataset"));
    DataTitle->TextChange.bind([this] { DataTitle_TextChange(); });
    tab(0);
    tab(1);
    tab(2);
    // Stays off until EnableHistoTab finds the basis Both and more than one grid.
    Pane[2]->setEnabled(false);
    TitleText = add<fw::Label>(QStringLiteral("TitleText"), 456, 0, 30, 20);
    TitleText->setText(QStringLiteral("Title"));
    TitleText->setFont(QStringLiteral("System"), 10, true);
    TitleText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ScriptsKC = add<KClick>(QStringLiteral("ScriptsKC"), 393, 2, 212, 18);
    ScriptsKC->setAnchors(GridsKit::kTop | GridsKit::kRight);
    ScriptsKC->setVisible(false);
    ScriptsKC->setHelpTag(
        QStringLiteral("Click here to run a script. Use the contextual menu to change the type of script."));
    ScriptsKC->Clicked.bind([this] { ScriptsKC_Clicked(); });
    // Recount sets this timer to Single again, and CountSame turns it off as it starts, so a count
    // made directly also replaces one still waiting.
    CountTimer = std::make_unique<fw::Timer>(10, fw::Timer::Mode::Single, [this] { CountSame(); });
    EditPanel = add<fw::PagePanel>(QStringLiteral("EditPanel"), 0, 25, GridsKit::kWidth, 475);
    // One page for each tab index. Update hands the same number to Pane and EditPanel, so the two
    // must keep the same order.
    for (int page = 0; page < 6; ++page)
        EditPanel->appendPage();
    EditPanel->setValue(0);
    EditPanel->setAnchors(fw::AnchorAll);
    EditPanel->Change.bind([this] { EditPanel_Change(); });
}

// Tab 5 must be made before the progress bar and Stop, whose final places InitPanes works out from
// it.
void GridsWindow::createLastOfFrame() {
    createTab5();
    // Its action, the content list's SOCIO run, is bound by the content page.
    ContSocioTimer = std::make_unique<fw::Timer>(10, fw::Timer::Mode::Off, [] {});
    SocioThread = std::make_unique<fw::Thread>();
    // Qt widgets belong to the main thread, so the run must not touch them; what it has to show
    // goes as maps to SocioThreadUpdate.
    SocioThread->setRun([this](fw::Thread&) { SocioThreadRun(); });
    SocioThread->setUserInterfaceUpdate([this](const QList<QVariantMap>& updates) { SocioThreadUpdate(updates); });
    // Over the page tabs while a run lasts, Stop beside it: the Title label
    // and field stay free at every width of the window.
    SocioProgress = add<kProgress>(QStringLiteral("SocioProgress"), 2, 0, 398, 24);
    SocioProgress->setAnchors(GridsKit::kLeft | GridsKit::kTop);
    SocioProgress->setMaximum(1000);
    SocioProgress->setValue(100);
    SocioProgress->setVisible(false);
    SocioStop = add<KClick>(QStringLiteral("SocioStop"), 403, 2, 50, 20);
    SocioStop->setAnchors(GridsKit::kLeft | GridsKit::kTop);
    SocioStop->setVisible(false);
    SocioStop->setHelpTag(QStringLiteral("Stop the Socio analysis"));
    SocioStop->Clicked.bind([this] { SocioStop_Clicked(); });
}

void GridsWindow::createTab5() {
    Pane[5] = add<KBase>(nullptr, QStringLiteral("Pane"), 381, 1, 75, 23, 5);
    Pane[5]->Clicked.bind([this] { Pane_Clicked(5); });
    // The list copies the pointers as they are now, so all six tabs must exist by this line.
    KBase::ServePageKeys(*this, QList<KBase*>(Pane.begin(), Pane.end()));
}

// Needs every widget made already: the steps below use lists, labels and buttons without testing
// them. The defaults go in before the steps because Data falls back on them.
void GridsWindow::Init() {
    const SettingUp quiet(*this);
    itsCompare = fw::Ref<GridCompare>::make(fw::Ref<Grid>());
    mDefData[QStringLiteral("Histo")] = HistoSettings::kDefault;
    mDefData[QStringLiteral("ContentSearch")] = QStringLiteral("0\t");
    mDefData[QStringLiteral("DefaultGrid")] = QStringLiteral("default");
    mDefData[QStringLiteral("DefaultNet")] = QStringLiteral("default");
    InitFonts();
    InitPanes();
    InitGrids();
    InitSocio();
    InitHisto();
    InitCompare();
    InitScripts();
    InitClasses();
    InitParam();
    InitContent();
    InitDefaults();
    acceptDropKind(QStringLiteral("text"));
    acceptDropKind(QStringLiteral("file"));
}

void GridsWindow::InitFonts() {
    const QString font = AppSettings().Font;
    // Takes only the family from the settings; each widget keeps its own size and weight.
    const auto relabel = [&font](QWidget* w) {
        QFont f = w->font();
        f.setFamily(fw::makeFont(font, 0).family());
        w->setFont(f);
    };
    relabel(DataTitle->qt());
    for (fw::Label* label : {SocioMessage, SocionetsMessage, ModeMessage, HistoMessage, HistoMessageSD,
                             CMessageGrids, ContMessage})
        relabel(label->qt());
    for (cListBox* list : {LFiles, ContLB}) {
        list->setTextFont(font);
        list->setTextSize(10);
        list->setDefaultRowHeight(16);
    }
}

void GridsWindow::InitPanes() {
    EditPanel->setValue(0);
    const char* const captions[] = {"Grids", "Socio", "Histo", "Compare", "Content", "Scripts"};
    const char* const tips[] = {"List of grids in collection", "Socionets and mode grids", "Distributions",
                                "Compare grids", "Manage a content analysis", "Execute a script"};
    for (int i = 0; i < 6; ++i) {
        Pane[i]->Set(QString::fromUtf8(captions[i]), GridsKit::fore(), GridsKit::back(), 1, 12, QStringLiteral("system"), 1, 34, 1);
        Pane[i]->setHelpTag(QString::fromUtf8(tips[i]));
        if (i == 0)
            Pane[0]->SetValue(true);
    }
    // After the loop, since this replaces the plain tip of tab 2 with one saying what the
    // distributions still need.
    EnableHistoTab();
    // Title and field follow the last tab: with tab 5 at 381 and 75 wide, the label goes to 456
    // and, 30 wide, puts the field at 490. A content width of 700 then leaves the field 208.
    TitleText->setLeft(Pane[5]->left() + Pane[5]->width());
    DataTitle->setLeft(TitleText->left() + TitleText->width() + 4);
    DataTitle->setWidth(contentWidth() - DataTitle->left() - 2);
    BackRect->setFillColor(GridsKit::fore().toQColor());
    setBackColor(GridsKit::back().toQColor());
    GridsKit::SetButton(SocioStop, QStringLiteral("Stop"));
    // A run's progress and Stop end before the Title label.
    SocioStop->setLeft(TitleText->left() - SocioStop->width() - 2);
    // Runs after Stop has its place: with Stop at 404 and the bar at 2, the bar is 399 wide and
    // ends 3 points short of Stop.
    SocioProgress->setWidth(SocioStop->left() - SocioProgress->left() - 3);
}

void GridsWindow::Pane_Clicked(int index) { Update(index); }

// An index of -1 keeps the page and only redoes its contents. CurrentPane must be set before the
// switch, which goes by it.
void GridsWindow::Update(int i) {
    const SettingUp quiet(*this);
    if (i != -1) {
        if (i != CurrentPane)
            Pane[CurrentPane]->SetValue(false);
        Pane[i]->SetValue(true);
        EditPanel->setValue(i);
        CurrentPane = i;
        // Shown for any page chosen, then hidden again by the default case when that page is 5:
        // the script button, from 393 on, takes the place of tab 5 and the title.
        Pane[5]->setVisible(true);
    }
    switch (CurrentPane) {
    case 0: UpdateGrids(); break;
    case 1: UpdateSocio(); break;
    case 2: UpdateHisto(); break;
    case 3: UpdateCompare(true, false); break;
    case 4: UpdateContent(); break;
    default: Pane[5]->setVisible(false); break;
    }
    TitleText->setVisible(CurrentPane != 5);
    DataTitle->setVisible(CurrentPane != 5);
    ScriptsKC->setVisible(CurrentPane == 5);
    refresh();
}

void GridsWindow::EditPanel_Change() { ExtendsU::fixHelpTagBug(*EditPanel); }

void GridsWindow::DataTitle_TextChange() {
    MarkChanged();
    // The title typed into is the collection's work from the first key on.
    if (!settingUp())
        noteWorkChanged();
}

void GridsWindow::ScriptsKC_Clicked() { DoRunScript(ScriptsKC->GetLabel()); }

// Does nothing during set-up. Otherwise it also clears ChangedByOpen, so the change no longer
// counts as one made by opening.
void GridsWindow::MarkChanged() {
    if (!settingUp()) {
        XChanged = true;
        ChangedByOpen = false;
    }
}

void GridsWindow::WindowResized() {
    // A resize can come before the panels are made. GridsCnv alone is tested and stands for the
    // other panels moved below.
    if (!GridsCnv)
        return;
    // Half the width beyond the design size goes on the left: 100 points more give 50. The 25
    // added to top is the height of the tab row, so 200 points more in height give 125. GridsCnv
    // gets no top, as it is anchored to the bottom.
    const int dx = (contentWidth() - GridsKit::kWidth) / 2;
    const int top = (contentHeight() - GridsKit::kHeight) / 2 + 25;
    GridsCnv->setLeft(dx);
    for (fw::Canvas* page : {SocioCnv, HistoCnv, CompareCnv}) {
        page->setLeft(dx);
        page->setTop(top);
    }
    ContRect->setLeft(dx);
    refresh();
}

void GridsWindow::PaintMoved(fw::Graphics& g, int width, int height) {
    // The outline is drawn as soon as the window exceeds the design size in one direction.
    if (contentWidth() <= GridsKit::kWidth && contentHeight() <= GridsKit::kHeight)
        return;
    g.setForeColor(GeneralU::ColLevel(GridsKit::back(), 0.9).toQColor());
    g.setPenSize(2);
    g.drawRoundRect(1, 1, width - 2, height - 2, 10, 10);
}

// The window's own values are searched before the defaults. A key in neither gives an invalid
// QVariant, which reads as an empty string.
QVariant GridsWindow::Data(const QString& key) const {
    for (const QMap<QString, QString>* map : {&mData, &mDefData})
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            if (fw::sameText(it.key(), key))
                return it.value();
    return {};
}

void GridsWindow::setData(const QString& key, const QString& value) {
    // Only what differs from its default is kept, so the file holds no defaults.
    for (auto it = mDefData.cbegin(); it != mDefData.cend(); ++it)
        if (fw::sameText(it.key(), key) && it.value() == value) {
            // Dropping the own value lets Data fall back on the default: setting DefaultGrid to
            // "default" removes what was stored for it. The iterator moves on by what erase
            // returns, as the erased one is no longer valid.
            for (auto own = mData.begin(); own != mData.end();)
                own = fw::sameText(own.key(), key) ? mData.erase(own) : std::next(own);
            return;
        }
    // An empty value for a key with neither value nor default also ends here, so no entry is made
    // for it.
    if (Data(key).toString() == value)
        return;
    // Overwrites under the spelling already stored, so a key written differently does not become a
    // second entry.
    for (auto own = mData.begin(); own != mData.end(); ++own)
        if (fw::sameText(own.key(), key)) {
            own.value() = value;
            return;
        }
    mData[key] = value;
}

bool GridsWindow::DataSetIfChanged(const QString& key, const QString& value) {
    // Compared before storing, because afterwards the two would be equal. A true result tells the
    // caller that the value in effect changed.
    if (Data(key).toString() == value)
        return false;
    setData(key, value);
    return true;
}

// With the title "Staff", the class label "A" and brackets as prefix and suffix this gives "[Staff
// A]"; an empty title reads "Grids". CountSame clears the class label, so it appears only until
// the next count.
QString GridsWindow::GetTitleStr(const QString& prefix, const QString& suffix, bool withClass) const {
    QString title = DataTitle->text().isEmpty() ? QStringLiteral("Grids") : DataTitle->text();
    if (withClass && !mClassLabel.isEmpty())
        title += QLatin1Char(' ') + mClassLabel;
    return prefix + title + suffix;
}

QString GridsWindow::GetPowerStr() const {
    // The power field holds "1" once it was tidied; any text of power 1 adds nothing.
    const QString power = fw::typedWithPoint(PowerTxt->text());
    // "1.0" gives an empty string, "2" gives " [Power: 2]".
    return fw::val(power) == 1.0 ? QString() : QStringLiteral(" [Power: ") + power + QLatin1Char(']');
}

bool GridsWindow::Event_KeyDown(const QString& key) {
    // Esc stops a SOCIO run, as the Stop button does.
    if (key == QString(QChar(27)) && SocioProgress->isVisible()) {
        SocioStop_Clicked();
        return true;
    }
    return DoKey(key);
}

} // namespace tv

// The tab selector beside the ruler.
#include "document/ui/cTabSelect.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cLeader.h"
#include "document/ui/cTabBar.h"
#include "document/ui/cTabRule.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/BevelButton.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTTabStop.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/ui/FormattedText.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// The name goes to the constructor as Latin-1, so it has to stay within that character set. No
// caller deletes the result: it belongs to the parent given.
template <class C>
C* placeTabControl(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& tip) {
    auto* c = new C(parent, QString::fromLatin1(name));
    c->setBounds(x, y, w, h);
    c->setHelpTag(tip);
    return c;
}

// A sign the keyboard and a screen reader reach as a button, drawn flat as
// the sign alone.
fw::BevelButton* signButton(QWidget* parent, const char* name, int x, const QString& caption, const QString& spoken,
                            const QString& tip) {
    // Position differs only in x: "+" spans 1 to 15 and "–" starts at 45, where the field between
    // them (x 15, width 30) ends. The spoken name is set apart from the caption because a bare
    // sign says little when read out.
    auto* b = placeTabControl<fw::BevelButton>(parent, name, x, -1, 15, 14, tip);
    b->qt()->setFont(fw::makeFont(QStringLiteral("System"), 16, true));
    b->qt()->setAutoRaise(true);
    b->setCaption(caption);
    b->setSpokenName(spoken);
    b->setAnchors(fw::AnchorTop | fw::AnchorLeft);
    return b;
}

} // namespace

cTabSelect::cTabSelect(QWidget* parent, const QString& name, int index) : fw::ContainerControl(parent, name, index) {
    setFocusPolicy(Qt::NoFocus);
    // The size comes before the children because they are placed and anchored against it: TabBar
    // at x 85 with width 16 ends exactly at kWidth, 101.
    resize(kWidth, kHeight);
    const QString steps = GeneralU::gEOL + QStringLiteral("Click on right to sequence forward, left to sequence backward.") +
                          GeneralU::gEOL + QStringLiteral("Right click or control click for a selection menu.");
    Leader = placeTabControl<cLeader>(this, "Leader", 60, 2, 23, 14, QStringLiteral("Select tab leader.") + steps);
    Leader->setAnchors(fw::AnchorTop | fw::AnchorRight);
    TabBar = placeTabControl<cTabBar>(this, "TabBar", 85, 2, 16, 14, QStringLiteral("Select tab or line type.") + steps);
    TabBar->setAnchors(fw::AnchorTop | fw::AnchorRight);
    CharStylePM = placeTabControl<fw::PopupMenu>(this, "CharStylePM", 1, 19, 100, 20, QStringLiteral("Text style for leader"));
    CharStylePM->setAnchors(fw::AnchorTop | fw::AnchorRight);
    CharStylePM->qt()->setFont(fw::makeFont(QStringLiteral("System"), 0));
    LeaderTF = placeTabControl<fw::TextField>(this, "LeaderTF", 15, 0, 30, 18, QStringLiteral("Custom leader text"));
    LeaderTF->setAnchors(fw::AnchorTop | fw::AnchorLeft);
    LeaderTF->qt()->setFont(fw::makeFont(QStringLiteral("System"), 10));
    LeaderTF->setMaximumLength(0);
    LeaderPlus = signButton(this, "LeaderPlus", 1, QStringLiteral("+"), QStringLiteral("Add leader"),
                            QStringLiteral("Add specified custom leader (entered on right)"));
    LeaderMinus = signButton(this, "LeaderMinus", 45, QStringLiteral("\u2013"), QStringLiteral("Remove leader"),
                             QStringLiteral("Delete leader type (shown on right)"));
    // The handlers capture this, which holds because the buttons are children of the selector. The
    // bool results of DoPlus and DoMinus are dropped here, while DoKey's is passed back to the
    // field.
    LeaderPlus->Action.bind([this] { DoPlus(); });
    LeaderMinus->Action.bind([this] { DoMinus(); });
    LeaderTF->KeyDown.bind([this](const QString& key) { return DoKey(key); });
}

// Nothing remains to be done on opening, since the constructor has already created and bound the
// controls.
void cTabSelect::DoOpen() {}

fw::Ref<FTTabStop> cTabSelect::getTabStop() const {
    const fw::Ref<FTTabStop> stop = TabBar->getTabStop();
    // Type 5 keeps the sub-type the bar gave it, which is its line kind; writing the leader there
    // would overwrite that. Other types take the picker's current leader at each call.
    if (stop->getType() != 5)
        stop->setSubType(Leader->getTabLeader());
    return stop;
}

// The value comes from the row's tag and not its position, so it survives a reordering of the
// styles. No chosen row gives 0, which differs from the -1 of "None".
std::int64_t cTabSelect::getStyle() const {
    const int row = CharStylePM->listIndex();
    return row < 0 ? 0 : CharStylePM->rowTag(row).toLongLong();
}

void cTabSelect::SetupStyles(FormattedText* pane) {
    const auto styles = cTabRule::characterStylesByName(pane);
    // Rows that stay as they were are kept: each rebuild tells a screen
    // reader the menu's value went and came back (a paste that brings no
    // new style calls this too).
    bool same = CharStylePM->listCount() == int(styles.size()) + 2 && CharStylePM->list(0) == QLatin1String("None") &&
                CharStylePM->list(1) == QLatin1String("-");
    // Style i sits at row i + 2, after "None" and the separator: three styles need five rows, with
    // the first style at row 2. Both name and id are compared, so a style replaced by another of
    // the same name still forces a rebuild.
    for (int i = 0; same && i < int(styles.size()); ++i)
        same = CharStylePM->list(i + 2) == styles[i].first && CharStylePM->rowTag(i + 2) == QVariant(qint64(styles[i].second));
    if (!same) {
        CharStylePM->deleteAllRows();
        CharStylePM->addRow(QStringLiteral("None"));
        CharStylePM->setRowTag(0, qint64(-1));
        CharStylePM->addRow(QStringLiteral("-"));
        for (const auto& [name, id] : styles) {
            CharStylePM->addRow(name);
            CharStylePM->setRowTag(CharStylePM->listCount() - 1, qint64(id));
        }
    }
    // This runs whether or not the rows were rebuilt, so each call drops the earlier choice and
    // getStyle gives -1 afterwards.
    CharStylePM->setListIndex(0);
}

// The size is kept and only the position changes. With a width of 101, right = 300 puts the left
// edge at 199, while right = 72 would give -29 and is held at 0.
void cTabSelect::Relocate(int right, int top) {
    // Never left of the window, where nothing of it could be reached.
    setBounds(std::max(0, right - width()), top, width(), height());
}

// An empty text skips the check and is added and shown like another, but without an announcement.
// A refused text leaves both the list and the picker as they were.
bool cTabSelect::DoPlus() {
    const QString t = LeaderTF->text();
    FTTabLeaders* leaders = Leader->leaders();
    FPane* p = Leader->ftc();
    FormattedTextInterface* pane = p ? p->link().get() : nullptr;
    if (!leaders)
        return false;
    // A text no stop's leader may hold would break the saved stops.
    if (!t.isEmpty() && (!FTTabStop::isLeaderAllowed(t) || t.contains(leaders->getDelimiter()))) {
        if (pane)
            pane->beep();
        fw::announce(LeaderPlus, QStringLiteral("Leader %1 not added: a leader cannot hold a blank, a colon, a "
                                                "comma or a semicolon")
                                     .arg(cLeader::leaderName(t)));
        return false;
    }
    // Looked up before addLeader, since afterwards the text would be found in the list either way
    // and "added" could not be told from "chosen".
    const bool known = t.isEmpty() || leaders->getLeaders().contains(t);
    leaders->addLeader(t, pane);
    Leader->setTabLeader(t);
    if (!t.isEmpty())
        fw::announce(LeaderPlus, QStringLiteral("Leader %1 %2").arg(cLeader::leaderName(t),
                                                                    known ? QStringLiteral("chosen")
                                                                          : QStringLiteral("added")));
    return false;
}

bool cTabSelect::DoMinus() {
    FTTabLeaders* leaders = Leader->leaders();
    if (!leaders)
        return false;
    FPane* p = Leader->ftc();
    // The leader is read before the picker is reset to the empty one, because both the removal and
    // the announcement need it.
    const QString gone = Leader->getTabLeader();
    leaders->removeLeader(gone, p ? p->link().get() : nullptr);
    Leader->setTabLeader(QString());
    if (!gone.isEmpty())
        fw::announce(LeaderMinus, QStringLiteral("Leader %1 removed").arg(cLeader::leaderName(gone)));
    return false;
}

// True marks the key as handled. Without a leader list the delimiter falls back to ";", so the
// field has a rule even before a document is bound.
bool cTabSelect::DoKey(const QString& key) {
    FTTabLeaders* leaders = Leader->leaders();
    return key == (leaders ? leaders->getDelimiter() : QStringLiteral(";"));
}

bool cTabSelect::DoMouseDown(int x, int y) {
    (void)x;
    (void)y;
    // True makes mousePressEvent accept the press, so Qt does not pass it on to the parent widget.
    return true;
}

// The colour is set first because the fill uses it; the rectangle covers the whole current size.
void cTabSelect::DoPaint(fw::Graphics& g) {
    g.setForeColor(QColor(221, 221, 221));
    g.fillRect(0, 0, width(), height());
}

void cTabSelect::paintEvent(QPaintEvent*) {
    // The painter is declared before the Graphics that points to it, so it is destroyed after it.
    QPainter p(this);
    fw::Graphics g(&p, width(), height());
    DoPaint(g);
}

void cTabSelect::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (DoMouseDown(pos.x(), pos.y()))
        e->accept();
    else
        e->ignore();
}

} // namespace tv

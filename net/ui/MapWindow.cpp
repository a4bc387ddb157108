// The net window's controls, its construction and initialisation, and the
// hooks through which the net model reaches net windows.
#include "net/ui/MapWindow.h"

#include <QAccessibleActionInterface>
#include <QPainter>
#include <QPointer>
#include <QPolygon>

#include "framework/gui/NumberKeys.h"
#include "framework/core/Color.h"
#include "framework/core/Graphics.h"
#include "framework/core/ListOf.h"
#include "framework/core/Timer.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/SplitBar.h"
#include "framework/gui/Separator.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/NodeTypeCanvas.h"
#include "text/ui/EditPane.h"
#include "util/ExtendsU.h"
#include "util/VersionU.h"
#include "util/ui/CursorU.h"

namespace tv {

namespace {

// The small arrow buttons of the link threshold: a drawn triangle that
// raises MouseDown and, while held, MouseDrag. A screen reader reads it as a
// button named by its help, whose Press is a click.
class ArrowButton : public fw::Canvas {
public:
    ArrowButton(QWidget* parent, const QString& name, bool up) : fw::Canvas(parent, name), up_(up) {}
    fw::DrawnFace accessibleFace() const override {
        fw::DrawnFace face;
        face.role = QAccessible::PushButton;
        face.actions = fw::listOf({QAccessibleActionInterface::pressAction()});
        return face;
    }
    void doAccessibleAction(const QString& action, int item) override {
        if (item < 0 && action == QAccessibleActionInterface::pressAction() && isEnabled())
            fw::dispatch([this] { MouseDown(width() / 2, height() / 2); });
    }
    void Event_Paint(fw::Graphics&, const QRegion&) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
        const int w = width(), h = height();
        QPolygon arrow;
        if (up_)
            arrow << QPoint(w / 2, 1) << QPoint(w - 1, h - 2) << QPoint(1, h - 2);
        else
            arrow << QPoint(1, 2) << QPoint(w - 1, 2) << QPoint(w / 2, h - 1);
        p.drawPolygon(arrow);
    }

private:
    bool up_;
};

// The handle of the split between the upper panel and the canvas. Folded
// away, the panel leaves nothing but this handle to bring it back, so it
// shows what it is: two light grip lines across its fill, and the splitter
// cursor over it.
class SplitHandle : public fw::Rectangle {
public:
    SplitHandle(QWidget* parent, const QString& name) : fw::Rectangle(parent, name) {
        setMouseCursor(CursorU::SplitterH());
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        fw::Rectangle::paintEvent(e);
        QPainter p(this);
        // Light on the handle's fill, dark on a light one (the focus's).
        p.setPen(QPen(fw::markColour(Qt::white, fillColor()), 1));
        for (int y = height() / 2 - 1; y <= height() / 2 + 1; y += 2)
            p.drawLine(3, y, width() - 4, y);
    }
};

QColor colour(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))); }

// The mark boxes: caption, tooltip, bold, left and width (top 82, height 20);
// a caption that is a sign (a line, a bullet) is said in words.
struct MarkBox {
    const char16_t* caption;
    const char* spoken;
    const char* tip;
    bool bold;
    int left;
    int width;
};
constexpr MarkBox kMarkBoxes[] = {
    {u"|", "Vertical line", "Vertical line", true, 131, 33},
    {u"\u2014", "Horizontal line", "Horizontal Line", true, 165, 33},
    {u"\\", "Forward diagonal", "Forward diagonal", true, 199, 33},
    {u"/", "Backward diagonal", "Backward diagonal", true, 233, 33},
    {u"\u25CF", "Central bullet", "Central bullet that resizes with node\r", false, 267, 33},
    {u"O", "Annulus", "Annulus", false, 301, 33},
    {u"Frame", nullptr, "Node frame", false, 335, 65},
    {u"Fill", nullptr, "Node fill", false, 400, 45},
    {u"Off", nullptr, "Node fill", true, 446, 45},
};

} // namespace

MapWindow::MapWindow() : fw::Window(fw::WindowKind::Document, 500, 400) {
    setTitle(QStringLiteral("Untitled"));
    // Its least size follows the layout (PositionAll).
    setMaxSize(32000, 32000);
    setResizable(true);
    setBackColor(Qt::white);
    CreateControls();
    AddMenuHandlers();
    setChangedQuery([canvas = QPointer<MapCanvas>(itsMapCanvas_)] {
        return canvas && canvas->itsMap && canvas->itsMap->XChanged;
    });
    // Shown from the start; the controls open now.
    showWindow();
    // The application's menu bar stays; the splitter takes the foreground colour.
    splitter_->setFillColor(colour(VersionU::gForeCol));
    // The horizontal bar runs from the left edge to the vertical one.
    scrollBarX_->setBounds(0, scrollBarX_->top(), contentWidth() - kBar, scrollBarX_->height());
    PositionAll();
}

MapWindow::~MapWindow() = default;

void MapWindow::CreateControls() {
    const auto tip = [](fw::Control* c, const char* text) { c->setHelpTag(QString::fromUtf8(text)); };

    noteField_ = add<EditPane>(QStringLiteral("NoteField"), 2, 109, 496, 37);
    noteField_->setSpokenName(QStringLiteral("Note"));
    noteField_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    tip(noteField_, "Enter or edit node hidden annotation");

    nodeTypes_ = add<NodeTypeCanvas>(QStringLiteral("NodeTypes"), 2, 42, 496, 20);
    nodeTypes_->setAcceptFocus(true);
    tip(nodeTypes_, "Click on node type to select it. Double click to change the type of an open node or "
                    "create a new one");

    scrollBarY_ = add<fw::ScrollBar>(QStringLiteral("ScrollBarY"), 500 - kBar, 160, kBar, 225);
    scrollBarY_->setAnchors(fw::AnchorTop | fw::AnchorBottom | fw::AnchorRight);

    // The threshold row: the labels switch, the down arrow, the number and
    // the up arrow side by side, none over another, the number wide enough
    // for "100.00".
    wDown_ = add<ArrowButton>(nullptr, QStringLiteral("WDown"), 20, 389, 10, 10, false);
    wDown_->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    wDown_->setVisible(false);
    tip(wDown_, "Decrease threshold");

    wEDit_ = add<fw::TextField>(QStringLiteral("WEDit"), 31, 383, 46, 18);
    wEDit_->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    wEDit_->setText(QStringLiteral("100.00"));
    wEDit_->qt()->setAlignment(Qt::AlignRight);
    wEDit_->setVisible(false);
    tip(wEDit_, "Threshold value for link display");
    // A level of links, which may take a fraction, set by Return.
    fw::numberField(*wEDit_, fw::NumberTakes::Fraction, {QStringLiteral("Return")});

    wUp_ = add<ArrowButton>(nullptr, QStringLiteral("WUp"), 78, 389, 10, 10, true);
    wUp_->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    wUp_->setVisible(false);
    tip(wUp_, "Increase threshold");

    scrollBarX_ = add<fw::ScrollBar>(QStringLiteral("ScrollBarX"), 92, 400 - kBar, 500 - kBar - 92, kBar);
    scrollBarX_->setAnchors(fw::AnchorLeft | fw::AnchorBottom | fw::AnchorRight);
    scrollBarX_->qt()->setOrientation(Qt::Horizontal);

    for (fw::ScrollBar* bar : {scrollBarY_, scrollBarX_}) {
        bar->setMinimum(0);
        bar->setMaximum(0);
        bar->setValue(0);
        bar->setLineStep(2);
        bar->setPageStep(20);
    }

    editSeparator_ = add<fw::Separator>(QStringLiteral("EditSeparator"), 0, 153, 500, 1);
    editSeparator_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);

    splitter_ = add<SplitHandle>(QStringLiteral("Splitter"), 500 - kBar, 154, kBar, 6);
    splitter_->setAnchors(fw::AnchorTop | fw::AnchorRight);
    splitter_->setBorderWidth(0);
    tip(splitter_, "Drag down to show node edit and creation dialog, up to hide");

    itsMapCanvas_ = add<MapCanvas>(QStringLiteral("itsMapCanvas"), 0, 154, 500 - kBar, 400 - kBar - 154);
    itsMapCanvas_->setAnchors(fw::AnchorAll);

    linkLabChk_ = add<fw::CheckBox>(QStringLiteral("LinkLabChk"), 2, 384, 16, 16);
    linkLabChk_->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    linkLabChk_->setVisible(false);
    tip(linkLabChk_, "Show link labels");

    labelRect_ = add<fw::Rectangle>(QStringLiteral("LabelRect"), 0, 0, 500, 40);
    labelRect_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);

    labelField_ = add<EditPane>(labelRect_, QStringLiteral("LabelField"), 2, 2, 496, 37);
    labelField_->setSpokenName(QStringLiteral("Label"));
    labelField_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    tip(labelField_, "Enter or edit node label. Press return or enter to edit an open node or create a new one "
                     "with the type selected.");
    // A click on the canvas makes nothing: the empty field says how the
    // first node and link are made.
    labelField_->qt()->setPlaceholderText(QStringLiteral(
        "Type a label here and press Return to make a node; drag from a node's right edge to another node to "
        "link them, from its left edge to unlink them"));

    markRect_ = add<fw::Rectangle>(QStringLiteral("MarkRect"), 0, 80, 500, 23);
    markRect_->setAnchors(fw::AnchorTop | fw::AnchorRight);

    markChk_.assign(9, nullptr);
    for (int i = 8; i >= 0; --i) {
        const MarkBox& box = kMarkBoxes[i];
        auto* check = add<fw::CheckBox>(markRect_, QStringLiteral("MarkChk"), box.left, 82, box.width, 20, i);
        check->setCaption(QString::fromUtf16(box.caption));
        if (box.spoken)
            check->setSpokenName(QString::fromLatin1(box.spoken));
        tip(check, box.tip);
        QFont font = check->qt()->font();
        font.setBold(box.bold);
        check->qt()->setFont(font);
        markChk_[std::size_t(i)] = check;
    }
    nomarkchange = true;
    markChk_[8]->setValue(true);
    nomarkchange = false;

    marksMenu_ = add<fw::PopupMenu>(markRect_, QStringLiteral("MarksMenu"), 4, 86, 124, 18);
    marksMenu_->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    tip(marksMenu_, "Select mark colors");

    linkRect_ = add<fw::Rectangle>(QStringLiteral("LinkRect"), 2, 64, 496, 20);
    linkRect_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);

    // The editors carry texts to and from the net: the window's Undo and
    // Redo are the net's, whichever of them has the focus.
    for (EditPane* editor : {labelField_, noteField_})
        editor->leaveUndoToWindow();

    for (fw::Rectangle* panel : {labelRect_, markRect_, linkRect_}) {
        panel->setBorderWidth(0);
        panel->setFillColor(Qt::white);
    }

    timerRefresh_ = new fw::Timer(10, fw::Timer::Mode::Off, [this] { TimerRefresh_Action(); }, this);

    bind(noteField_->KeyDown, &MapWindow::NoteField_KeyDown);
    bind(nodeTypes_->Clicked, &MapWindow::NodeTypes_Clicked);
    bind(scrollBarY_->ValueChanged, &MapWindow::ScrollBarY_ValueChanged);
    bind(wDown_->MouseDrag, &MapWindow::WDown_MouseDrag);
    bind(wDown_->MouseDown, &MapWindow::WDown_MouseDown);
    bind(wEDit_->KeyDown, &MapWindow::WEDit_KeyDown);
    bind(wUp_->MouseDrag, &MapWindow::WUp_MouseDrag);
    bind(wUp_->MouseDown, &MapWindow::WUp_MouseDown);
    bind(scrollBarX_->ValueChanged, &MapWindow::ScrollBarX_ValueChanged);
    bind(splitter_->MouseUp, &MapWindow::Splitter_MouseUp);
    bind(splitter_->MouseDrag, &MapWindow::Splitter_MouseDrag);
    bind(splitter_->Open, &MapWindow::Splitter_Open);
    bind(splitter_->MouseDown, &MapWindow::Splitter_MouseDown);
    fw::makeSplitBar(splitter_, Qt::Vertical, QStringLiteral("Node editor splitter"),
                     {[this](int x, int y) { return Splitter_MouseDown(x, y); },
                      [this](int x, int y) { Splitter_MouseDrag(x, y); },
                      [this](int x, int y) { Splitter_MouseUp(x, y); }});
    bind(linkLabChk_->Action, &MapWindow::LinkLabChk_Action);
    bind(labelField_->LostFocus, &MapWindow::LabelField_LostFocus);
    bind(labelField_->GotFocus, &MapWindow::LabelField_GotFocus);
    bind(labelField_->KeyDown, &MapWindow::LabelField_KeyDown);
    // Words typed into the editors are the net's work from the first key on.
    for (EditPane* editor : {labelField_, noteField_})
        editor->TextChanged.bind([this] { noteWorkChanged(); });
    for (fw::CheckBox* check : markChk_)
        bind(check->Action, &MapWindow::MarkChk_Action);

    // The canvas answers the Edit menu (and the developer items) while it has the focus.
    MapCanvas* canvas = itsMapCanvas_;
    const auto canvasMenu = [canvas](const char* item, bool (MapCanvas::*handler)()) {
        canvas->addMenuHandler(QString::fromLatin1(item), [canvas, handler](int) { return (canvas->*handler)(); });
    };
    canvasMenu("EditCut", &MapCanvas::_EditCut_Action);
    canvasMenu("EditCopy", &MapCanvas::_EditCopy_Action);
    canvasMenu("EditPaste", &MapCanvas::_EditPaste_Action);
    canvasMenu("EditClear", &MapCanvas::_EditClear_Action);
    canvasMenu("EditSelectAll", &MapCanvas::_EditSelectAll_Action);
    canvasMenu("EditUnlock", &MapCanvas::_EditUnlock_Action);
    canvasMenu("DebugA", &MapCanvas::_DebugA_Action);
    canvasMenu("DebugB", &MapCanvas::_DebugB_Action);
    canvasMenu("DebugC", &MapCanvas::_DebugC_Action);
    canvasMenu("DebugD", &MapCanvas::_DebugD_Action);
    canvasMenu("DebugE", &MapCanvas::_DebugE_Action);
}

fw::CheckBox* MapWindow::MarkChk(int index) const {
    return index >= 0 && std::size_t(index) < markChk_.size() ? markChk_[std::size_t(index)] : nullptr;
}

LinkButton* MapWindow::LinkBut(int index) const {
    return index >= 0 && std::size_t(index) < linkBut_.size() ? linkBut_[std::size_t(index)] : nullptr;
}

void MapWindow::Init() {
    // The canvas from the window's top edge, its bottom edge where it was.
    MapCanvas& canvas = *itsMapCanvas_;
    canvas.setBounds(canvas.left(), 0, canvas.width(), canvas.height() + canvas.top());
    UpdateStyleInfo();
    SetBackColor(VersionU::gBackCol);
}

namespace {

// A new net window whose canvas shows the net, with the title.
MapWindow* showing(Map& net, const QString& title) {
    auto* window = new MapWindow;
    window->itsMapCanvas().setItsMap(net.self());
    window->setTitle(title);
    return window;
}

} // namespace

void MapWindow::Install() {
    Construct = [] { return new MapWindow; };
    Map::WindowOf = [](const Map& net) -> fw::Window* {
        const MapCanvas* canvas = MapCanvas::Of(net);
        return canvas ? canvas->GetWindow() : nullptr;
    };
    Map::NewWindow = [](const QString& title, const std::function<void(Map&)>& fill) -> fw::Window* {
        auto* window = new MapWindow;
        window->setTitle(title);
        MapCanvas& canvas = window->itsMapCanvas();
        fill(*canvas.itsMap);
        canvas.CenterPos();
        window->Init();
        window->SplitPosition(0, false);
        return window;
    };
    // A net with a file in a window of its own, as it stands.
    Map::WindowOpener = [](Map& net) -> fw::Window* {
        MapWindow* window = showing(net, net.itsFile.name());
        window->Init();
        window->showWindow();
        return window;
    };
    Map::FieldReader = [](const Map& net, const QString& field) -> QString {
        const MapCanvas* canvas = MapCanvas::Of(net);
        const MapWindow* window = canvas ? canvas->GetWindow() : nullptr;
        if (!window)
            return QString();
        if (fw::sameText(field, QStringLiteral("Label")))
            return window->LabelField()->text();
        if (fw::sameText(field, QStringLiteral("Note")))
            return window->NoteField()->text();
        return QString();
    };
    Map::FieldWriter = [](Map& net, const QString& text, const QString& field) {
        const MapCanvas* canvas = MapCanvas::Of(net);
        const MapWindow* window = canvas ? canvas->GetWindow() : nullptr;
        if (!window)
            return;
        EditPane* editor = fw::sameText(field, QStringLiteral("Label"))  ? window->LabelField()
                           : fw::sameText(field, QStringLiteral("Note")) ? window->NoteField()
                                                                         : nullptr;
        if (!editor)
            return;
        editor->setText(text);
        editor->XChanged = false;   // the script's, not typed by the user
    };
    // A net drawn by an analysis, shown in a new window of its own.
    Map::WindowSetup = [](Map& net, const QString& title) -> bool {
        if (net.itsCanvas())
            return false;
        net.SurroundRectNormal();
        MapWindow* window = showing(net, title);
        MapCanvas& canvas = window->itsMapCanvas();
        if (net.Styles.isEmpty())
            net.AddDefaultStyles();
        if (net.LinkStyles.isEmpty())
            net.AddDefaultLinks();
        if (net.MarkStyles.isEmpty())
            net.AddDefaultMarks();
        canvas.FixChangedMap();
        canvas.CenterPos();
        window->Init();
        window->SplitPosition(0, false);
        window->WindowSize(400, 400);
        return true;
    };
}

} // namespace tv

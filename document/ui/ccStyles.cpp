// The style panel of the document window: its controls, opening and timer.
#include "document/ui/ccStyles.h"

#include <utility>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/SubSup.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/Swatch.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

// Every control of the panel comes from here, directly or through the helpers below. Coordinates
// are the panel's even when the parent is a canvas or group box: segAlignment is placed at x 395
// on ParaCnv, which itself starts at 392 and is 207 wide. An empty tip leaves the help tag unset.
template <class C>
C* place(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& tip = {}) {
    auto* c = new C(parent, QString::fromLatin1(name));
    c->setBounds(x, y, w, h);
    if (!tip.isEmpty())
        c->setHelpTag(tip);
    return c;
}

// A separator: a 1-pixel filled rectangle in the line colour.
fw::Rectangle* line(QWidget* parent, const char* name, int x1, int y1, int x2, int y2) {
    // Both end points belong to the line, hence the + 1: from (1, 0) to (828, 0) gives a rectangle
    // 828 wide and 1 high.
    auto* r = place<fw::Rectangle>(parent, name, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    r->setBorderWidth(0);
    r->setFillColor(QColor(136, 136, 136));
    // Lines cross the sections and lie over them, so without this attribute a line would catch
    // clicks meant for what is under it.
    r->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return r;
}

// Both flags are written each time, so embolden(c, false, true) gives an underlined caption that
// is not bold. The font is copied, changed and set back, which keeps its family and size.
template <class C>
void embolden(C* c, bool bold = true, bool underline = false) {
    QFont f = c->qt()->font();
    f.setBold(bold);
    f.setUnderline(underline);
    c->qt()->setFont(f);
}

fw::Label* styleLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text,
                 bool centred, bool bold = false) {
    auto* l = place<fw::Label>(parent, name, x, y, w, h);
    if (bold)
        embolden(l);
    // A label that is not centred keeps the alignment it was created with.
    l->setText(text);
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

fw::CheckBox* check(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption,
                    const QString& tip) {
    auto* c = place<fw::CheckBox>(parent, name, x, y, w, h, tip);
    c->setCaption(caption);
    return c;
}

fw::ComboBox* combo(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& tip,
                    const QStringList& rows, int row) {
    auto* c = place<fw::ComboBox>(parent, name, x, y, w, h, tip);
    c->addRows(rows);
    // The row counts from 0 and is chosen after the rows are added, as there is nothing to choose
    // before. FontSizeCMB passes 4 and so starts at "12".
    c->setListIndex(row);
    return c;
}

// The upper end is included when a step lands on it: steps(12, 20, 2) gives 12, 14, 16, 18, 20. A
// start above the end gives an empty list. The step must be positive, or the loop does not reach
// its end.
QStringList steps(int from, int to, int step) {
    QStringList rows;
    for (int v = from; v <= to; v += step)
        rows << QString::number(v);
    return rows;
}

fw::TextField* field(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& tip) {
    auto* f = place<fw::TextField>(parent, name, x, y, w, h, tip);
    // Numbers line up at the right edge; the text is left for the caller or a later refresh to
    // set.
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

Swatch* swatch(QWidget* parent, const char* name, int x, int y, const QString& tip) {
    auto* s = place<Swatch>(parent, name, x, y, 20, 20, tip);
    // The swatch stays out of the focus order, so the focus is not drawn away from the field or
    // text that had it.
    s->setAcceptFocus(false);
    return s;
}

// The up-down arrow followed by variation selector 15, which asks for the plain text form of the
// character instead of a coloured emoji. It captions both DoubleArrow and scriptDefCB.
const QString kUpDown = QString(QChar(0x2195)) + QChar(0xFE0E);

} // namespace

// Built on the first call and shared by later ones, so the reference stays valid until the program
// ends. CreateControls adds the entries to ModeMenu in this order, which makes the position the
// row number: "Preview" is 0 and "No wrap" is 3. Reordering them changes what a row number means.
const QStringList& ccStyles::ModeEntries() {
    static const QStringList entries{QStringLiteral("Preview"), QStringLiteral("No pagination"),
                                     QStringLiteral("No margins"), QStringLiteral("No wrap")};
    return entries;
}

ccStyles::ccStyles(QWidget* parent, const QString& name, int index) : fw::ContainerControl(parent, name, index) {
    setFocusPolicy(Qt::NoFocus);
    // Laid out at its own size: the description's bottom edge follows the panel's.
    resize(kWidth, kHeight);
    CreateControls();
    // The handlers come after the controls because binding needs them to exist; the timer, for
    // one, is created at the very end of CreateControls.
    bindHandlers();
}

void ccStyles::bindHandlers() {
    bindCharacterHandlers();
    bindParagraphHandlers();
    bindEditorHandlers();
    // With this as the context object, Qt drops both connections when the panel is destroyed, so
    // neither lambda can run on a panel that is gone.
    QObject::connect(ccStylesTimer, &QTimer::timeout, this, [this] { ccStylesTimer_Action(); });
    // Told once the focus has come where it went (after its focus-in).
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { settledFocus_ = now; });
}

FWindow* ccStyles::ItsWindow() const { return wrFWindow_.data(); }
// The result may be null, and DoOpen tests it before reading the pane's default text colour.
FPane* ccStyles::ftc() const { return wrFPane_.data(); }
void ccStyles::setItsWindow(FWindow* w) { wrFWindow_ = w; }
void ccStyles::setFtc(FPane* p) { wrFPane_ = p; }

void ccStyles::CreateControls() {
    // bUpdating is true for the whole build, so the starting values set below count as the
    // program's and not the user's. The rollback restores the former value on any way out, an
    // exception included.
    const QScopedValueRollback<bool> hold(bUpdating, true);
    // Only the Window role of a copy of the palette changes. Qt hands it on to child widgets that
    // set no value of their own for that role.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // Shadow column.
    OffsetLabel = styleLabel(this, "OffsetLabel", 5, 4, 12, 20, QStringLiteral("O"), false);
    // The offsets run by ones to 10 and then by twos to 20, 15 rows in all; row 4 starts the box
    // at "5".
    shadowOffsetCMB = combo(this, "shadowOffsetCMB", 18, 4, 44, 20, QStringLiteral("Shadow offset in pixels"),
                            steps(1, 10, 1) + steps(12, 20, 2), 4);
    shadowOffsetCMB->setSpokenName(QStringLiteral("Shadow offset (pixels)"));
    AngleLabel = styleLabel(this, "AngleLabel", 68, 4, 12, 20, QStringLiteral("A"), false);
    // The 24 rows stop at 345, one step short of the full turn that would repeat 0; row 3 is "45".
    shadowAngleCMB = combo(this, "shadowAngleCMB", 81, 4, 54, 20,
                           QStringLiteral("Shadow angle in degrees (can be negative)"), steps(0, 345, 15), 3);
    shadowAngleCMB->setSpokenName(QStringLiteral("Shadow angle (degrees)"));
    BlurLabel = styleLabel(this, "BlurLabel", 5, 30, 12, 20, QStringLiteral("B"), false);
    shadowBlurCMB = combo(this, "shadowBlurCMB", 18, 30, 44, 20, QStringLiteral("Shadow blur radius in pixels"),
                          steps(0, 9, 1), 0);
    shadowBlurCMB->setSpokenName(QStringLiteral("Shadow blur (pixels)"));
    TransLabel2 = styleLabel(this, "TransLabel2", 68, 30, 12, 20, QStringLiteral("T"), false);
    // Ten rows from 0 to 90, of which row 2 starts the box at "20".
    shadowTransparencyCMB =
        combo(this, "shadowTransparencyCMB", 81, 30, 54, 20,
              QStringLiteral("Shadow transparency as a percentage of full transparency"), steps(0, 90, 10), 2);
    shadowTransparencyCMB->setSpokenName(QStringLiteral("Shadow transparency (%)"));
    SVLabel = styleLabel(this, "SVLabel", 28, 56, 20, 20, QStringLiteral("SV"), false);
    // The list runs from -10 to 10, so its middle row, 10, is the one that reads "0": no change of
    // size.
    shadowSizeCMB = combo(this, "shadowSizeCMB", 48, 56, 44, 20,
                          QStringLiteral("Shadow text size variation %, can be negative"), steps(-10, 10, 1), 10);
    shadowSizeCMB->setSpokenName(QStringLiteral("Shadow size variation (%)"));
    PerCent1 = styleLabel(this, "PerCent1", 92, 56, 20, 20, QStringLiteral("%"), true, true);
    shadowCol = swatch(this, "shadowCol", 115, 58,
                       QStringLiteral("Shadow color\u2014a thick gray surround indicates the font color"));
    shadowHasCB = check(this, "shadowHasCB", 18, 78, 80, 20, QStringLiteral("Shadow"),
                        QStringLiteral("Show drop shadow behind text"));
    embolden(shadowHasCB);

    // Character section.
    FontPM = place<fw::PopupMenu>(this, "FontPM", 141, 5, 193, 20, QStringLiteral("Font name"));
    FontSizeCMB = combo(this, "FontSizeCMB", 337, 4, 52, 20, QStringLiteral("Font size"),
                        {"7", "8", "9", "10", "12", "14", "18", "24", "32", "72"}, 4);
    boldCB = check(this, "boldCB", 142, 31, 33, 20, QStringLiteral("B"), QStringLiteral("Bold"));
    italicCB = check(this, "italicCB", 177, 31, 33, 20, QStringLiteral("I"), QStringLiteral("Italic"));
    underlineCB = check(this, "underlineCB", 210, 31, 33, 20, QStringLiteral("U"), QStringLiteral("Underline"));
    // The caption "U" is underlined without being bold, so the letter shows what the box does.
    embolden(underlineCB, false, true);
    strikethroughCB =
        check(this, "strikethroughCB", 244, 31, 33, 20, QStringLiteral("S"), QStringLiteral("Strikethrough"));
    // One tip serves both the control and the arrow beside it, as the two read as a single item.
    const QString scriptTip = QStringLiteral(
        "Click at top to make selected text a superscript, bottom a subscript, middle neither. Character size set "
        "smaller but  can be adjusted.");
    subsupctl = place<SubSup>(this, "subsupctl", 278, 34, 14, 14, scriptTip);
    subsupctl->setAcceptFocus(false);
    DoubleArrow = styleLabel(this, "DoubleArrow", 293, 31, 15, 20, kUpDown, true, true);
    DoubleArrow->setHelpTag(scriptTip);
    CharSpacingLabel = styleLabel(this, "CharSpacingLabel", 312, 30, 24, 20, QStringLiteral("CS"), true);
    // Fine steps near zero and coarse ones further up: 0, 2, 5, then by fives to 30 and by tens to
    // 100. The starting row 0 means normal spacing.
    CharSpacingCMB = combo(this, "CharSpacingCMB", 337, 30, 52, 20,
                           QStringLiteral("Variation in character spacing as a percentage of normal, can be negative"),
                           QStringList{"0", "2", "5"} + steps(10, 30, 5) + steps(40, 100, 10), 0);
    CharSpacingCMB->setSpokenName(QStringLiteral("Character spacing (%)"));
    CharStylePM = place<fw::PopupMenu>(this, "CharStylePM", 141, 57, 130, 20, QStringLiteral("Text style name"));
    TransLabel = styleLabel(this, "TransLabel", 284, 56, 12, 20, QStringLiteral("T"), true);
    // The same pattern of rows as for the character spacing, but it ends at 90.
    TransparencyCMB = combo(this, "TransparencyCMB", 297, 56, 44, 20,
                            QStringLiteral("Font transparency transparency as a percentage of full transparency\r"),
                            QStringList{"0", "2", "5"} + steps(10, 30, 5) + steps(40, 90, 10), 0);
    TransparencyCMB->setSpokenName(QStringLiteral("Text transparency (%)"));
    textcol = swatch(this, "textcol", 345, 57,
                     QStringLiteral("Text color\u2014a thick gray surround indicates the document's default text color"));
    textbackcol = swatch(this, "textbackcol", 369, 57,
                         QStringLiteral("Text background color\u2014a thick gray surround indicates none (transparent)"));
    TextLabel = styleLabel(this, "TextLabel", 191, 78, 142, 20, QStringLiteral("Text format"), true, true);
    // The switch takes no focus and is set up with its colour later, in DoOpen.
    CharCS = place<ClickSwitch>(this, "CharCS", 371, 81, 18, 18);
    CharCS->setAcceptFocus(false);
    // It shows a triangle only: named for the editor it opens and closes.
    CharCS->setSpokenName(QStringLiteral("Text format styles"));

    // Paragraph section: its upper controls lie on ParaCnv.
    ParaCnv = place<fw::Canvas>(this, "ParaCnv", 392, 0, 207, 55);
    ParaCnv->setAcceptFocus(false);
    segAlignment = place<fw::SegmentedControl>(ParaCnv, "segAlignment", 395, 3, 69, 24);
    for (const char* s : {"L", "C", "R"})
        segAlignment->addSegment(QString::fromLatin1(s));
    const char* const alignments[] = {"Align left", "Centre", "Align right"};
    // The names go in by index once the three segments exist. They give a screen reader words in
    // place of "L", "C" and "R", so both lists must keep the same order.
    for (int i = 0; i < 3; ++i)
        segAlignment->setSegmentName(i, QString::fromLatin1(alignments[i]));
    // No segment starts out chosen, so the control claims no alignment before one is set.
    segAlignment->clearSelection();
    LineSpacingCMB = combo(ParaCnv, "LineSpacingCMB", 483, 4, 55, 20, QStringLiteral("Line spacing (lines)"),
                           {"1", "1.5", "2", "2.5", "3"}, 0);
    beforeTxt = field(ParaCnv, "beforeTxt", 550, 4, 30, 22, QStringLiteral("Space before (points)"));
    BreakBut = place<fw::PushButton>(ParaCnv, "BreakBut", 396, 30, 50, 20, QStringLiteral("Insert page break"));
    BreakBut->setCaption(QStringLiteral("Break"));
    paragraphbackcol =
        swatch(ParaCnv, "paragraphbackcol", 461, 31,
               QStringLiteral("Paragraph background color\u2014a thick gray surround indicates none (transparent)"));
    indentTxt = field(ParaCnv, "indentTxt", 497, 30, 30, 22,
                      QStringLiteral("Indent to first line (points), can be negative"));
    indentTxt->setSpokenName(QStringLiteral("First line indent (points)"));
    leftTxt = field(ParaCnv, "leftTxt", 531, 30, 30, 22, QStringLiteral("Left margin (points)"));
    rightTxt = field(ParaCnv, "rightTxt", 566, 30, 30, 22, QStringLiteral("Right margin (points)"));
    // From here to the end of the section the parent is the panel again: these controls start at y
    // 56 or lower, below the canvas, which ends at 55.
    ParaStylePM = place<fw::PopupMenu>(this, "ParaStylePM", 396, 57, 150, 20, QStringLiteral("Paragraph style name"));
    afterTxt = field(this, "afterTxt", 550, 56, 30, 22, QStringLiteral("Space after (points)"));
    ParagraphLabel = styleLabel(this, "ParagraphLabel", 412, 78, 147, 20, QStringLiteral("Paragraph format"), true, true);
    ParaCS = place<ClickSwitch>(this, "ParaCS", 577, 81, 18, 18);
    ParaCS->setAcceptFocus(false);
    ParaCS->setSpokenName(QStringLiteral("Paragraph format styles"));

    // Document section: all on DocCnv.
    DocCnv = place<fw::Canvas>(this, "DocCnv", 600, 0, 166, 100);
    DocCnv->setAcceptFocus(false);
    topPage = field(DocCnv, "topPage", 620, 4, 35, 22, QStringLiteral("Top margin (inches)"));
    ModeMenu = place<fw::PopupMenu>(
        DocCnv, "ModeMenu", 662, 6, 100, 20,
        QStringLiteral("Set the document appearance to show print pagination, print margins without pagination, "
                       "minimal margins (no zoom), no text wrapping (no zoom)"));
    ModeMenu->setSpokenName(QStringLiteral("Page view"));
    // The rows are taken from ModeEntries so that the menu and other users of that list agree on
    // the row numbers.
    ModeMenu->addRows(ModeEntries());
    ModeMenu->setListIndex(0);
    leftPage = field(DocCnv, "leftPage", 603, 30, 35, 22, QStringLiteral("Left margin (inches)"));
    rightPage = field(DocCnv, "rightPage", 643, 30, 35, 22, QStringLiteral("Right margin (inches)"));
    // Row 2 is "100", so the zoom box starts at normal size.
    ScaleCMB = combo(DocCnv, "ScaleCMB", 696, 32, 50, 18, QStringLiteral("Zoom  (from 10 to 500%)"),
                     {"50", "75", "100", "125", "150", "200", "300", "400", "500"}, 2);
    ScaleCMB->setSpokenName(QStringLiteral("Zoom (%)"));
    PerCent = styleLabel(DocCnv, "PerCent", 747, 31, 20, 20, QStringLiteral("%"), true, true);
    bottomPage = field(DocCnv, "bottomPage", 620, 56, 35, 22, QStringLiteral("Bottom margin (inches)"));
    doctextcol = swatch(DocCnv, "doctextcol", 675, 58, QStringLiteral("Default text color"));
    docbackcol = swatch(DocCnv, "docbackcol", 699, 58, QStringLiteral("Document background color"));
    invisCB = check(DocCnv, "invisCB", 730, 57, 30, 20, QString(QChar(0x00B6)),
                    QStringLiteral("Represent invisible characters such as paragraph terminator and tab"));
    DocumentLabel = styleLabel(DocCnv, "DocumentLabel", 600, 78, 166, 20, QStringLiteral("Document format"), true, true);

    // Header, footer and tab column.
    chkTitle = check(this, "chkTitle", 773, 4, 54, 20, QStringLiteral("Title"), QStringLiteral("Show title in header"));
    chkTime = check(this, "chkTime", 773, 26, 54, 20, QStringLiteral("Date"),
                    QStringLiteral("Show date and time in footer"));
    chkPage = check(this, "chkPage", 773, 48, 54, 20, QStringLiteral("Page"),
                    QStringLiteral("Show page numbers in footer"));
    // Title, date and page number start out ticked; bUpdating is still held, so this counts as
    // setup.
    for (fw::CheckBox* c : {chkTitle, chkTime, chkPage})
        c->setValue(true);
    TSLabel = styleLabel(this, "TSLabel", 773, 71, 20, 20, QStringLiteral("TS"), false);
    TabStopTF = field(this, "TabStopTF", 794, 70, 30, 22, QStringLiteral("Default TabStop spacing (inches)"));
    TabStopTF->setSpokenName(QStringLiteral("Default tab stop spacing (inches)"));

    // Style editor.
    // Both groups reach 2 pixels further right than designed: the last boxes
    // of their rows (Col, Back) end a pixel past the designed edge.
    TextGB = place<fw::GroupBox>(this, "TextGB", 140, 103, 254, 70);
    TextGB->setCaption(QStringLiteral("Specified character features"));
    // The shared helper for the boxes of both groups: the height is fixed at 20, and caption and
    // tip are read as UTF-8. The positions remain the panel's, so a box of ParaGB starts at x 397
    // and not at 2.
    auto def = [](QWidget* group, const char* name, int x, int y, int w, const char* caption, const char* tip) {
        return check(group, name, x, y, w, 20, QString::fromUtf8(caption), QString::fromUtf8(tip));
    };
    FontDefCB = def(TextGB, "FontDefCB", 142, 125, 48, "Font", "Style specifies font name");
    SizeDefCB = def(TextGB, "SizeDefCB", 191, 125, 50, "Size", "Style specifies font size");
    charspacingDefCB = def(TextGB, "charspacingDefCB", 239, 125, 40, "CS", "Style specifies character spacing");
    TransparencyDefCB =
        def(TextGB, "TransparencyDefCB", 279, 125, 30, "T", "Style specifies character transparency");
    ShadowDefCB = def(TextGB, "ShadowDefCB", 310, 125, 38, "Sh", "Style specifies shadow");
    ColorDefCB = def(TextGB, "ColorDefCB", 348, 125, 44, "Col", "Style specifies font color");
    boldDefCB = def(TextGB, "boldDefCB", 142, 150, 30, "B", "Style specifies bold state");
    italicDefCB = def(TextGB, "italicDefCB", 182, 150, 30, "I", "Style specifies italic state");
    underlineDefCB = def(TextGB, "underlineDefCB", 222, 150, 32, "U", "Style specifies underline state");
    embolden(underlineDefCB, false, true);
    strikethroughDefCB =
        def(TextGB, "strikethroughDefCB", 262, 150, 30, "S", "Style specifies strikethrough state");
    scriptDefCB = def(TextGB, "scriptDefCB", 302, 150, 30, "", "Style specifies subscript/superscript state");
    // Set separately because def takes a plain character array, while the arrow is a QString; the
    // empty caption passed above is a placeholder until this line.
    scriptDefCB->setCaption(kUpDown);
    BackDefCB = def(TextGB, "BackDefCB", 338, 150, 55, "Back", "Style specifies font color");
    ParaGB = place<fw::GroupBox>(this, "ParaGB", 395, 103, 234, 70);
    ParaGB->setCaption(QStringLiteral("Specified paragraph features"));
    AlignDefCB = def(ParaGB, "AlignDefCB", 397, 125, 90, "Alignment", "Style specifies text alignment");
    SpaceDefCB = def(ParaGB, "SpaceDefCB", 490, 125, 70, "Spacing", "Style specifies line spacing\r");
    ParaBackDefCB = def(ParaGB, "ParaBackDefCB", 573, 125, 55, "Back", "Style specifies font color");
    IndentDefCB = def(ParaGB, "IndentDefCB", 397, 148, 32, "I", "Style specifies first line indent");
    LeftDefCB = def(ParaGB, "LeftDefCB", 432, 148, 32, "L", "Style specifies left indent");
    RightDefCB = def(ParaGB, "RightDefCB", 467, 148, 32, "R", "Style specifies right indent");
    BeforeDefCB = def(ParaGB, "BeforeDefCB", 502, 148, 32, "B", "Style specifies top space");
    AfterDefCB = def(ParaGB, "AfterDefCB", 537, 148, 32, "A", "Style specifies bottom space");
    TSDefCB = def(ParaGB, "TSDefCB", 573, 148, 40, "TS", "Style specifies tab stops");
    NameTxt = place<fw::TextField>(this, "NameTxt", 630, 103, 132, 22);
    NameTxt->setSpokenName(QStringLiteral("Style name"));
    DeletePB = place<fw::PushButton>(this, "DeletePB", 630, 128, 60, 20, QStringLiteral("Delete the style being edited"));
    DeletePB->setCaption(QStringLiteral("Delete"));
    // Delete and Update act on the style being edited. There is none yet, so both start disabled,
    // while New needs no such style and stays enabled.
    DeletePB->setEnabled(false);
    NewPB = place<fw::PushButton>(
        this, "NewPB", 692, 128, 70, 20,
        QStringLiteral("Create a new style with the name above and the formatting described below\r"));
    NewPB->setCaption(QStringLiteral("New"));
    UpdatePB = place<fw::PushButton>(
        this, "UpdatePB", 630, 152, 132, 20,
        QStringLiteral("Update the style being edited to the formatting described below"));
    UpdatePB->setCaption(QStringLiteral("Update"));
    UpdatePB->setEnabled(false);
    FormatTxt = place<fw::TextArea>(this, "FormatTxt", 142, 175, 619, 68,
                                    QStringLiteral("The formatting of the style being edited"));
    FormatTxt->setSpokenName(QStringLiteral("Formatting of the style"));
    FormatTxt->setReadOnly(true);
    // Anchored at top and bottom, the description takes up a change in the panel's height, while
    // its neighbours above keep their places.
    FormatTxt->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorBottom);

    // The boxes captioned by a letter or a mark are read by what they set.
    const std::pair<fw::CheckBox*, const char*> spoken[] = {
        {boldCB, "Bold"},
        {italicCB, "Italic"},
        {underlineCB, "Underline"},
        {strikethroughCB, "Strikethrough"},
        {invisCB, "Show invisible characters"},
        {charspacingDefCB, "Style specifies character spacing"},
        {TransparencyDefCB, "Style specifies transparency"},
        {ShadowDefCB, "Style specifies shadow"},
        {ColorDefCB, "Style specifies colour"},
        {boldDefCB, "Style specifies bold"},
        {italicDefCB, "Style specifies italic"},
        {underlineDefCB, "Style specifies underline"},
        {strikethroughDefCB, "Style specifies strikethrough"},
        {scriptDefCB, "Style specifies subscript or superscript"},
        {BackDefCB, "Style specifies text background"},
        {IndentDefCB, "Style specifies first line indent"},
        {LeftDefCB, "Style specifies left indent"},
        {RightDefCB, "Style specifies right indent"},
        {BeforeDefCB, "Style specifies space before"},
        {AfterDefCB, "Style specifies space after"},
        {TSDefCB, "Style specifies tab stops"},
        {ParaBackDefCB, "Style specifies paragraph background"},
    };
    // FontDefCB, SizeDefCB, AlignDefCB and SpaceDefCB are not in the table, since their captions
    // are words already. A new box captioned by a letter or a mark needs a row there, or a screen
    // reader has only that caption to go by.
    for (const auto& [box, name] : spoken)
        box->setSpokenName(QString::fromUtf8(name));
    // So are the short captions beside the fields, as a reader goes over them.
    const std::pair<fw::Label*, const char*> captions[] = {
        {OffsetLabel, "Shadow offset"},
        {AngleLabel, "Shadow angle"},
        {BlurLabel, "Shadow blur"},
        {TransLabel2, "Shadow transparency"},
        {SVLabel, "Shadow size variation"},
        {CharSpacingLabel, "Character spacing"},
        {TransLabel, "Text transparency"},
        {TSLabel, "Default tab stop spacing"},
        {DoubleArrow, "Superscript or subscript"},
    };
    // These names are for the labels alone; the boxes and fields beside them got theirs where they
    // were created.
    for (const auto& [caption, name] : captions)
        caption->setSpokenName(QString::fromUtf8(name));

    // Lines, drawn over the sections.
    LineHT = line(this, "LineHT", 1, 0, 828, 0);
    LineH = line(this, "LineH", 1, 99, 829, 99);
    LineLL = line(this, "LineLL", 1, 0, 1, 99);
    LineRR = line(this, "LineRR", 828, 0, 828, 99);
    LineL = line(this, "LineL", 138, 0, 138, 246);
    LineCP = line(this, "LineCP", 392, 0, 392, 99);
    LinePD = line(this, "LinePD", 599, 0, 599, 99);
    LineR = line(this, "LineR", 765, 0, 765, 246);
    LineHB = line(this, "LineHB", 138, 245, 765, 245);

    // The timer is a child of the panel and is not started here. It fires once per start, and the
    // 100 milliseconds are its resting interval, which Changed replaces for a single run.
    ccStylesTimer = new QTimer(this);
    ccStylesTimer->setObjectName(QStringLiteral("ccStylesTimer"));
    ccStylesTimer->setSingleShot(true);
    ccStylesTimer->setInterval(100);
}

// The size is part of the return type: a new line needs both an entry and a higher count. Raising
// the count alone would leave a null pointer at the end.
std::array<fw::Rectangle*, 9> ccStyles::lines() const {
    return {LineHT, LineH, LineHB, LineLL, LineRR, LineCP, LinePD, LineL, LineR};
}

// The character boxes in one place, so that code can go over them without naming each.
// editorControls builds on this list, so a box added here is also shown and hidden with the
// editor.
std::array<fw::CheckBox*, 12> ccStyles::characterDefines() const {
    return {FontDefCB,   SizeDefCB,      charspacingDefCB,   TransparencyDefCB, ShadowDefCB, ColorDefCB,
            boldDefCB,   italicDefCB,    underlineDefCB,     strikethroughDefCB, scriptDefCB, BackDefCB};
}

// The counterpart for the paragraph boxes, in the order in which they are created except that it
// follows the same rule of count and entries as the list above.
std::array<fw::CheckBox*, 9> ccStyles::paragraphDefines() const {
    return {AlignDefCB, SpaceDefCB, ParaBackDefCB, IndentDefCB, LeftDefCB,
            RightDefCB, BeforeDefCB, AfterDefCB,   TSDefCB};
}

// What belongs to the lower half and has to go when the panel is cut short. LineHB is included as
// the editor's bottom line; LineL and LineR are not, since they start at y 0 and run through the
// upper half too. A new editor control has to be entered here, or showHeight leaves it reachable
// below the edge.
std::vector<fw::Control*> ccStyles::editorControls() const {
    std::vector<fw::Control*> controls{TextGB, ParaGB, NameTxt, DeletePB, NewPB, UpdatePB, FormatTxt, LineHB};
    for (fw::CheckBox* box : characterDefines())
        controls.push_back(box);
    for (fw::CheckBox* box : paragraphDefines())
        controls.push_back(box);
    return controls;
}

// Takes the visible height in pixels. At 130, NameTxt (top 103) and DeletePB (top 128) are shown,
// the latter in part, while UpdatePB (top 152) is hidden. A height of 0 or less hides the whole
// panel.
void ccStyles::showHeight(int height) {
    // A control cut by the edge shows in part, and is reached: only one
    // wholly below it is hidden (the window's split comes to rest at the
    // edge of the upper half or below the whole editor).
    for (fw::Control* c : editorControls())
        c->setVisible(c->top() < height);
    const bool shown = height > 0;
    // The controls above are adjusted on every call, as the height can change while the panel
    // stays visible. What follows is for a change between shown and hidden only.
    if (shown == shown_)
        return;
    shown_ = shown;
    setVisible(shown);
    // If a refresh is still owed when the panel comes back, it is requested through the timer with
    // no delay instead of being run within this call.
    if (shown && stale_)
        Changed(0);
}

// opened_ keeps the binding from being done twice when DoOpen has already run. The base class gets
// its event in either case, but after the binding, so whatever it sets off finds the window and
// pane in place.
void ccStyles::Event_Open() {
    // The window binds the panel once, right after its pane opens.
    if (!opened_)
        DoOpen();
    fw::ContainerControl::Event_Open();
}

void ccStyles::DoOpen() {
    // The cast gives null both for no window and for a window of another type. The exception
    // leaves before opened_ is set, so a failed attempt does not count as opened.
    auto* w = dynamic_cast<FWindow*>(trueWindow());
    if (!w)
        throw fw::IllegalCastException(QStringLiteral("The style panel lies in a window that is not a document window"));
    opened_ = true;
    setItsWindow(w);
    setFtc(w->ftc());
    // Held from here to the end, so that filling the menus and swatches is marked as the program's
    // doing, as in CreateControls.
    const QScopedValueRollback<bool> hold(bUpdating, true);
    bPara = true;
    GeneralU::SetupFontMenu(*FontPM);
    CharCS->Setup({fw::rgb(54, 86, 251)}, 0, false);
    ParaCS->Setup({fw::rgb(54, 86, 251)}, 0, false);
    docbackcol->AddCommand(QStringLiteral("Invert"));
    doctextcol->AddCommand(QStringLiteral("Invert"));
    // A window without a pane is accepted: the swatch then keeps the colour it has.
    if (FPane* p = ftc())
        doctextcol->SetColorSilent(p->DefaultTextColor);
}

// While bEditing is set the request is dropped, not put off: the timer and the fields' flags stay
// untouched. Otherwise one timer serves all requests, so several calls in a row do not pile up a
// refresh each.
void ccStyles::Changed(int delay) {
    if (bEditing)
        return;
    // A negative delay is raised to 0: Changed(-5) waits 0 milliseconds and Changed(250) waits
    // 250. A delay of 0 still goes through the timer, so the caller finishes its own work before
    // the controls are updated.
    ccStylesTimer->setInterval(std::max(0, delay));
    ccStylesTimer->setSingleShot(true);
    fw::startTimer(*ccStylesTimer);
    // What is typed into a field from now until the refresh runs is the
    // user's next value: the refresh leaves it (keepsTyped).
    for (QLineEdit* line : findChildren<QLineEdit*>())
        line->setModified(false);
}

void ccStyles::ccStylesTimer_Action() {
    // Marks the time during which the controls are being refreshed; the rollback clears the mark
    // even if UpdateControls throws.
    const QScopedValueRollback<bool> hold(refreshing_, true);
    UpdateControls();
    // Changed may have left another interval, such as 0, so the resting value from CreateControls
    // is put back. The timer is single-shot and has just fired, so this alone does not start it
    // again.
    ccStylesTimer->setInterval(100);
}

} // namespace tv

// A file keeps the fonts it names on a computer that lacks them: each kind
// that stores a font name, read from a small file naming "Arial" (which the
// test's computer lacks, its sans-serif font Liberation Sans) or a font no
// computer has, one thing changed as the user changes it, saved: the file
// names its own fonts still, while what was drawn or measured was the font
// this computer put in their place.
#include "ScriptWindowFixture.h"

#include <QRegularExpression>
#include <QToolButton>

#include "analysis/ui/GridStyleDia.h"
#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Fonts.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "util/ui/MenuCombo.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraphStyle.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "script/csStyles.h"
#include "support/MissingFonts.h"
#include "util/cText.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "util/ScriptEditorSettings.h"

namespace {

using namespace tv;
using tvtest::kNoSuchFont;

// Used both to write the files and to compare what is read back. A row means something only while
// this name is missing, which the loop at the end asserts before it runs each row.
const QString kArial = QStringLiteral("Arial");
// What the document file names, by kind.
const QStringList kDocumentFonts{QStringLiteral("FTCharacterStyle Arial"), QStringLiteral("FTParagraphStyle Arial"),
                                 QStringLiteral("FTParagraphStyle ") + kNoSuchFont, QStringLiteral("FTStyleRun Arial"),
                                 QStringLiteral("FTStyleRun ") + kNoSuchFont};

// The helpers come in sets, one for each kind of file: one writes a file naming the two fonts, one
// opens it in its window, and one reads the font names back. The reading helpers parse the saved
// file afresh and take nothing from the open window, so a substitute that got into the file shows
// up even when the window still holds the right name.
class FontNamesKeptInputTest : public tvtest::ScriptWindowFixture {
protected:
    // The windows go first, while what the base fixture set up is still there for them.
    void TearDown() override {
        closeAll();
        ScriptWindowFixture::TearDown();
    }

    // Every window the row opened closed; the start window stays, as a
    // script window needs it.
    static void closeTheRowsWindows() {
        // Deletion is only queued here, so no window goes while the list is being walked. It also
        // bypasses an ordinary close, so a changed document cannot hold up the next row.
        for (fw::Window* w : fw::Window::windows())
            if (w != App().mManager.data())
                w->deleteLater();
        // An ordinary round of event processing may leave deferred deletions waiting, so they are
        // delivered by name. The null receiver means those of every object.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(w, key, modifiers);
    }
    // Without a point QTest would click the middle of the widget. The default here is near the top
    // left corner instead, and callers that need another part pass their own point.
    static void click(QWidget* w, QPoint at = QPoint(6, 6)) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    // The field's text replaced by what the user types.
    static void retype(QWidget* field, const QString& text) {
        click(field);
        // Selecting everything makes the first typed character replace the old text. Nothing is
        // committed here: a caller whose field needs Return presses it afterwards.
        press(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    // --- nets ---------------------------------------------------------------------------
    // A net of the types "Type 0" and "Type 1" naming the fonts, a node of each.
    fw::FolderItem netFile(const QString& name) const {
        auto net = Map::New();
        const QStringList fonts{kArial, kNoSuchFont};
        for (qsizetype i = 0; i < fonts.size(); ++i) {
            // The index ties name, font and node together: "Type 0" names Arial and its node
            // stands at x = 40, "Type 1" names the font no computer has and its node stands at x =
            // 200.
            net->AddStyle(Style::Make(QStringLiteral("Type %1").arg(i), 0, 0, fonts[i], fw::Color(), 12, 0,
                                      fw::Color(), fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString()));
            net->AddNode(i, 40 + 160 * i, 40, QStringLiteral("Node %1").arg(i));
        }
        net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
        QString text = net->Encode(false, false);
        return write(name, text.toUtf8());
    }
    // The fonts of a saved net's types from "Type 0" on.
    static QStringList netFonts(const fw::FolderItem& file) {
        auto net = Map::New();
        cText text(file);
        // A failed read is recorded but does not stop the helper. The list returned then comes out
        // short or empty and the row's comparison fails too.
        EXPECT_TRUE(net->OpenText(text)) << qPrintable(net->ReadError());
        QStringList fonts;
        bool from = false;
        for (const fw::Ref<Style>& type : net->Styles) {
            // Once set, the flag stays set, so types standing before "Type 0" are skipped and all
            // from there on are listed. A new net with a type of its own followed by the two
            // pasted ones gives two fonts; a stray type after them would give three and fail the
            // row.
            from = from || type->name == QStringLiteral("Type 0");
            if (from)
                fonts.append(type->font);
        }
        return fonts;
    }
    // Gives null for a null window or one of another kind, so callers test the result before using
    // it.
    static MapWindow* netWindow(fw::Window* w) { return dynamic_cast<MapWindow*>(w); }
    // The net file opened as the user opens it: its window, in front.
    static MapWindow* openNet(const fw::FolderItem& file) {
        MapWindow* net = netWindow(openInFront(file));
        EXPECT_TRUE(net) << "no net window";
        return net;
    }
    // The canvas of the net window in front, focused.
    static MapCanvas* focusedCanvas(fw::Window* w) {
        // The window must already be known to be a net window, as the cast's result is used
        // unchecked.
        MapCanvas* canvas = &netWindow(w)->itsMapCanvas();
        // The window is activated before the focus is set, because a widget gets the keyboard
        // focus only in the active window.
        activate(w);
        canvas->setFocus(Qt::OtherFocusReason);
        return canvas;
    }
    // The net window's types drawn in substitutes, then Ctrl+S on its canvas.
    static void drawnAndSaved(MapWindow* net) {
        // The drawing is checked before the save, so the substitutes are known to be in use at the
        // moment the file is written.
        expectDrawnInSubstitutes(net);
        press(focusedCanvas(net), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(net->itsMapCanvas().itsMap->XChanged);
    }
    // What the net window's types are drawn in: the installed font for each.
    static void expectDrawnInSubstitutes(fw::Window* w) {
        for (const fw::Ref<Style>& type : netWindow(w)->itsMapCanvas().itsMap->Styles) {
            EXPECT_TRUE(AppSettings().Fonts->hasKey(type->DrawnFont())) << qPrintable(type->DrawnFont());
            // Arial and the unknown font must be drawn in something else. A type whose font is
            // installed, such as one a new net may bring along, only has to pass the check above.
            if (tvtest::MissingFonts::isMissing(type->font)) {
                EXPECT_NE(type->DrawnFont(), type->font);
            }
        }
    }

    // --- documents -----------------------------------------------------------------------
    // A document whose default paragraph style, a character style and runs
    // name the two fonts.
    fw::FolderItem documentFile(const QString& name) const {
        // %1 is the font no computer has and %2 is Arial. The unnamed default style takes %1,
        // "Heading" and "Quote" take %2, and the runs use both, which gives exactly the five pairs
        // in kDocumentFonts. The second paragraph is split into three runs, read together as "Said
        // this and more".
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"\" ft=\"\" fv=\"\" dt=\"\"/>"
            "<FTDocument bm=\"0\" lm=\"0\" pbc=\"FFFFFF\" ph=\"11\" pw=\"8.5\" rm=\"0\" tm=\"0\" ts=\"0.5\"/>"
            "<ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\" f=\"%1\" s=\"12\" tc=\"000000\"/>"
            "<FTParagraphStyle n=\"Heading\" sid=\"1\" f=\"%2\" b=\"true\" s=\"16\" st=\"false\"/></ParagraphStyles>"
            "<CharacterStyles><FTCharacterStyle n=\"Quote\" sid=\"10\" f=\"%2\" i=\"true\" st=\"false\"/>"
            "</CharacterStyles><Paragraphs>"
            "<FTParagraph ps=\"Heading\"><FTStyleRun b=\"true\" f=\"%2\" s=\"16\" t=\"Minutes\"/></FTParagraph>"
            "<FTParagraph><FTStyleRun f=\"%1\" s=\"12\" t=\"Said \"/>"
            "<FTStyleRun cs=\"10\" i=\"true\" f=\"%2\" s=\"12\" t=\"this\"/>"
            "<FTStyleRun f=\"%1\" s=\"12\" t=\" and more\"/></FTParagraph></Paragraphs></root>")
                                .arg(kNoSuchFont, kArial);
        return write(name, xml.toUtf8());
    }
    // Every font a saved document's styles and runs name, by kind.
    static QStringList documentFonts(const fw::FolderItem& file) {
        // The white space before f keeps attributes that merely end in that letter from matching,
        // and [^>]* keeps the search inside one tag. The word boundary ends the element's name,
        // and FTParagraph itself is not matched.
        static const QRegularExpression named(
            QStringLiteral("<(FTParagraphStyle|FTCharacterStyle|FTStyleRun)\\b[^>]*?\\sf=\"([^\"]*)\""));
        QStringList fonts;
        auto it = named.globalMatch(QString::fromUtf8(read(file)));
        while (it.hasNext()) {
            const auto m = it.next();
            // Each pair of kind and font is listed once, so the result does not depend on how many
            // runs a save writes. "Said " and " and more" name the same font and give one entry.
            if (!m.captured(2).isEmpty() && !fonts.contains(m.captured(1) + QLatin1Char(' ') + m.captured(2)))
                fonts.append(m.captured(1) + QLatin1Char(' ') + m.captured(2));
        }
        // Sorting makes the order of elements in the file irrelevant, but kDocumentFonts must then
        // itself be written in sorted order.
        fonts.sort();
        return fonts;
    }
    // The document file opened as the user opens it: its window, in front,
    // and its pane.
    static FWindow* openDocument(const fw::FolderItem& file, FPane*& pane) {
        auto* w = dynamic_cast<FWindow*>(openInFront(file));
        pane = w ? w->ftc() : nullptr;
        EXPECT_TRUE(pane) << "no document window";
        // The window is returned only together with its pane, so a caller may test either one.
        return pane ? w : nullptr;
    }
    // The text a document draws for a font name is in the face the font
    // rule gives it.
    static void expectDocumentDrawnInSubstitutes() {
        // This asks the font rule directly and reads no open pane, so it holds for the names
        // themselves, whatever text is on screen.
        for (const QString& font : {kNoSuchFont, kArial})
            EXPECT_NE(fw::makeFont(font, 12).family(), font);
    }

    // --- grids ---------------------------------------------------------------------------
    // A grid whose style names the plot font Arial and the numeric data
    // font the one no computer has.
    fw::FolderItem gridFile(const QString& name) const {
        auto g = tvtest::smallGrid({"Ann", "Ben"});
        // Starting from the default text leaves every other field at its default, so the two fonts
        // are all that sets this style apart.
        auto style = StyleParams::parse(StyleParams::defaultText());
        style.setField(StyleParams::Font, kArial);
        style.setField(StyleParams::MonoFont, kNoSuchFont);
        g->setData(StyleParams::key(), style.format());
        return write(name, g->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    static QStringList gridFonts(const fw::FolderItem& file) {
        auto g = Grid::New();
        cText text(file);
        EXPECT_EQ(g->Decode(text), 0) << "the saved grid reads";
        const StyleParams style = StyleParams::parse(g->Data(StyleParams::key()).toString());
        // The order, plot font and then data font, must match the row's expected list, as the
        // lists are compared item by item.
        return {style.field(StyleParams::Font), style.field(StyleParams::MonoFont)};
    }

    // --- the script editor's settings ------------------------------------------------------
    static QString settingsFont() {
        ScriptEditorSettings s;
        QString why;
        // The settings are parsed from the file on disk, so a font held only in an open editor
        // does not count.
        EXPECT_TRUE(ScriptEditorSettings::read(csStyles::SettingsFile().readAll(), s, s, why)) << qPrintable(why);
        return s.font;
    }
};

// Each file names the right fonts before it is changed, so comparing fonts alone would also pass
// if nothing had been saved. The net, document and grid rows therefore also check a cleared change
// mark, the new text or that the file exists. The row functions return a value, so they cannot use
// ASSERT: they record a failure with EXPECT and return early.
TEST_F(FontNamesKeptInputTest, EveryKindKeepsTheFontsItsFileNamesThroughAChangeAndASave) {
    const struct Row {
        const char* name;
        // The file opened, one thing changed and saved as the user does it,
        // what was drawn checked; the file that was saved.
        std::function<fw::FolderItem()> changeAndSave;
        std::function<QStringList(const fw::FolderItem&)> fontsOf;
        // In the order in which fontsOf lists them.
        QStringList named;
    } rows[] = {
        {"a net's node types, a label changed",
         [this] {
             const fw::FolderItem file = netFile(QStringLiteral("labels.tnet"));
             MapWindow* net = openNet(file);
             if (!net)
                 return file;
             MapCanvas* canvas = focusedCanvas(net);
             // No node is chosen at first; the arrow key picks one, and Return then moves the
             // focus to its label field.
             press(canvas, Qt::Key_Right);
             EXPECT_TRUE(canvas->KeyNode());
             press(canvas, Qt::Key_Return);
             QWidget* label = net->LabelField()->focusTarget();
             EXPECT_TRUE(label->hasFocus());
             QTest::keyClicks(label, QStringLiteral("Changed"));
             press(label, Qt::Key_Return);
             press(label, Qt::Key_Escape);
             // The mark has to be set here, or finding it cleared after the save would prove
             // nothing.
             EXPECT_TRUE(net->itsMapCanvas().itsMap->XChanged);
             drawnAndSaved(net);
             EXPECT_TRUE(QString::fromUtf8(read(file)).contains(QStringLiteral("Changed")));
             return file;
         },
         netFonts, {kArial, kNoSuchFont}},
        {"a net's node type, its size changed in the styles dialog",
         [this] {
             const fw::FolderItem file = netFile(QStringLiteral("styles.tnet"));
             MapWindow* net = openNet(file);
             if (!net)
                 return file;
             focusedCanvas(net);
             EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("TextEditStyle")), net));
             MapStylesDialog* d = net->itsMapCanvas().itsMapStyles;
             EXPECT_TRUE(d);
             if (!d)
                 return file;
             // The second button, counted from 0, brings up page 1, which holds the node types'
             // fields.
             click(d->SCItem->findChildren<QToolButton*>().at(1));
             EXPECT_EQ(d->PPItem->value(), 1);
             for (int type : {0, 1}) {
                 d->NodesCombo->qt()->setFocus();
                 // Home gives a known start whatever the last pass left chosen: type 0 then needs
                 // no Down and type 1 needs one.
                 press(d->NodesCombo->qt(), Qt::Key_Home);
                 for (int i = 0; i < type; ++i)
                     press(d->NodesCombo->qt(), Qt::Key_Down);
                 EXPECT_EQ(d->NodesCombo->GetIndex(), type);
                 retype(d->LabelSize->qt(), QStringLiteral("14"));
                 click(d->ApplyNode->qt());
                 // The file gave both types size 12, so 14 shows that Apply reached the net itself
                 // and not just the dialog's field.
                 EXPECT_EQ(net->itsMapCanvas().itsMap->Styles[type]->size, 14);
             }
             d->closeWindow();
             drawnAndSaved(net);
             return file;
         },
         netFonts, {kArial, kNoSuchFont}},
        {"a net's node types, copied with its nodes into a new net",
         [this] {
             MapWindow* copied = openNet(netFile(QStringLiteral("copied.tnet")));
             // This file does not exist yet. If the row stops early, reading it back fails instead
             // of passing on the copied net's file.
             const fw::FolderItem file = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("pasted.tnet")));
             if (!copied)
                 return file;
             MapCanvas* canvas = focusedCanvas(copied);
             press(canvas, Qt::Key_A, Qt::ControlModifier);
             press(canvas, Qt::Key_C, Qt::ControlModifier);
             fw::Window* made = openByCommand("NewMap");
             EXPECT_TRUE(netWindow(made));
             if (!netWindow(made))
                 return file;
             // From here on the canvas is the new net's, so the paste and the save go there and
             // not to the net copied from.
             canvas = focusedCanvas(made);
             press(canvas, Qt::Key_V, Qt::ControlModifier);
             expectDrawnInSubstitutes(made);
             // The path is set before Ctrl+S because the new net has no file of its own to save
             // to.
             chooseFile(file.nativePath());
             press(canvas, Qt::Key_S, Qt::ControlModifier);
             EXPECT_TRUE(file.exists());
             return file;
         },
         netFonts, {kArial, kNoSuchFont}},
        {"a document's styles and runs, a letter typed",
         [this] {
             const fw::FolderItem file = documentFile(QStringLiteral("minutes.tavrodoc"));
             FPane* pane = nullptr;
             if (!openDocument(file, pane))
                 return file;
             EXPECT_EQ(pane->itsText(), QStringLiteral("Minutes\rSaid this and more"));
             click(pane);
             // The click may leave the caret anywhere, so it is sent to the end of the text. The
             // "!" then joins the last run, and "more!" can be found in the file as one piece.
             press(pane, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClicks(pane, QStringLiteral("!"));
             EXPECT_TRUE(pane->XChanged);
             expectDocumentDrawnInSubstitutes();
             press(pane, Qt::Key_S, Qt::ControlModifier);
             EXPECT_FALSE(pane->XChanged);
             EXPECT_TRUE(QString::fromUtf8(read(file)).contains(QStringLiteral("more!")));
             return file;
         },
         documentFonts, kDocumentFonts},
        {"a document's paragraph style, its size updated in the style panel",
         [this] {
             const fw::FolderItem file = documentFile(QStringLiteral("styled.tavrodoc"));
             FPane* pane = nullptr;
             FWindow* w = openDocument(file, pane);
             if (!w)
                 return file;
             click(pane);
             press(pane, Qt::Key_Home, Qt::ControlModifier);   // into the heading
             press(pane, Qt::Key_Y, Qt::ControlModifier);       // the style area
             ccStyles* panel = w->ccStyl();
             EXPECT_TRUE(panel);
             if (!panel)
                 return file;
             // The panel shows the heading's style, then its editor opens on it.
             EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->ParaStylePM->text() == QStringLiteral("Heading"); },
                                         10000));
             click(panel->ParaCS, QPoint(9, 9));
             QApplication::processEvents();
             EXPECT_TRUE(panel->bEditing);
             EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Heading"));
             EXPECT_TRUE(panel->FontDefCB->value());
             QLineEdit* size = panel->FontSizeCMB->qt()->lineEdit();
             retype(size, QStringLiteral("18"));
             press(size, Qt::Key_Return);
             EXPECT_TRUE(panel->SizeDefCB->value());
             // A click on a disabled button does nothing, so the button must be enabled first.
             EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->UpdatePB->isEnabled(); }, 10000));
             click(panel->UpdatePB->qt());
             const auto heading = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Heading"));
             // The file gave the heading size 16. The null test comes first, so a missing style
             // fails the check and does not crash.
             EXPECT_TRUE(heading && heading->getFontSize() == 18);
             expectDocumentDrawnInSubstitutes();
             // The key goes to the pane and not to the style panel, where the last click was.
             press(pane, Qt::Key_S, Qt::ControlModifier);
             EXPECT_FALSE(pane->XChanged);
             return file;
         },
         documentFonts, kDocumentFonts},
        {"a grid's report fonts, the plot size changed in the style dialog",
         [this] {
             const fw::FolderItem file = gridFile(QStringLiteral("study.tgrid"));
             fw::Window* w = openInFront(file);
             GridWindow* g = GridWindow::OfWindow(w);
             EXPECT_TRUE(g);
             if (!g)
                 return file;
             KClick* style = g->AKC[4];
             // The click lands 4 pixels from the right edge at half height, as the default point
             // would hit the left part of the control.
             click(style, QPoint(style->width() - 4, style->height() / 2));
             QApplication::processEvents();
             GridStyleDia* d = nullptr;
             // The dialog is looked up among the open windows. Earlier rows' windows are gone by
             // then, so one found here belongs to this row.
             for (fw::Window* open : fw::Window::windows())
                 if (auto* found = dynamic_cast<GridStyleDia*>(open))
                     d = found;
             EXPECT_TRUE(d);
             if (!d)
                 return file;
             // The menus show the grid's fonts, which this computer lacks.
             EXPECT_EQ(d->FontMenu->text(), kArial);
             EXPECT_EQ(d->FontMenuT->text(), kNoSuchFont);
             retype(d->FontSize->qt(), QStringLiteral("14"));
             click(d->OKBut->qt());
             // The size is read from the grid's stored style, where fields are text, hence the
             // comparison with "14" and not a number.
             EXPECT_EQ(StyleParams::parse(g->Document()->Data(StyleParams::key()).toString()).field(StyleParams::Size),
                       QStringLiteral("14"));
             // The plots of the grid draw in the substitute.
             EXPECT_NE(AppSettings().EnsureFont(kArial), kArial);
             activate(w);
             press(g->SName->focusTarget(), Qt::Key_S, Qt::ControlModifier);
             EXPECT_FALSE(g->Changed);
             return file;
         },
         gridFonts, {kArial, kNoSuchFont}},
        {"the script editor's settings, the size set as the default",
         [] {
             // Written before the script window is made, so that the window starts from these
             // settings.
             csStyles::SettingsFile().writeAll(
                 (QStringLiteral("{\"Font\":\"") + kNoSuchFont + QStringLiteral("\",\"FontSize\":\"12\"}")).toUtf8());
             FSWindow* w = newScript();
             EXPECT_TRUE(w);
             if (!w)
                 return csStyles::SettingsFile();
             // The pane draws in an installed font.
             EXPECT_NE(w->ftc()->DefaultFont(), kNoSuchFont);
             EXPECT_TRUE(AppSettings().Fonts->hasKey(w->ftc()->DefaultFont())) << qPrintable(w->ftc()->DefaultFont());
             press(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
             csStyles* panel = w->madeSettingsPanel();
             EXPECT_TRUE(panel);
             if (!panel)
                 return csStyles::SettingsFile();
             // The panel shows the name from the settings while the pane draws in another font.
             // Saving the shown name is what keeps it in the file.
             EXPECT_EQ(panel->FontPM->text(), kNoSuchFont);
             QLineEdit* size = panel->FontSizeCMB->qt()->lineEdit();
             retype(size, QStringLiteral("14"));
             press(size, Qt::Key_Return);
             EXPECT_EQ(w->ftc()->DefaultFontSize(), 14);
             click(panel->btnSavePref->qt());
             EXPECT_TRUE(w->closeWindow());
             return csStyles::SettingsFile();
         },
         [](const fw::FolderItem&) { return QStringList{settingsFont()}; }, {kNoSuchFont}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row and before any file is opened. It lasts to the end of the loop
        // body, so the row's windows are closed while the fonts are still missing.
        const tvtest::MissingFonts missing;
        // If Arial resolved to itself, a row could not tell a kept name from a substitute, so the
        // whole test stops here.
        ASSERT_NE(AppSettings().EnsureFont(kArial), kArial);
        const fw::FolderItem saved = row.changeAndSave();
        EXPECT_EQ(row.fontsOf(saved), row.named);
        closeTheRowsWindows();
    }
}

} // namespace

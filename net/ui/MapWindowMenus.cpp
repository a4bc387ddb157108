// The net window's menu commands: saving, printing (whole or fitted, the
// net or its selection), undo and paste, showing the editors and the styles
// dialog; the menu's enabling and the question on closing a changed net.

#include "app/App.h"
#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowLayout.h"
#include "net/ui/TiledPrinting.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileU.h"

namespace tv {

// The strings are menu item names. Those that Event_EnableMenuItems also looks up must stay the
// same in both places. Every handler registered here returns true, whatever came of its command.
void MapWindow::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSave"), &MapWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &MapWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("FilePrint"), &MapWindow::_FilePrint_Action);
    addMenuHandler(QStringLiteral("FilePrintFit"), &MapWindow::_FilePrintFit_Action);
    addMenuHandler(QStringLiteral("FilePrintSel"), &MapWindow::_FilePrintSel_Action);
    addMenuHandler(QStringLiteral("FilePrintFitSel"), &MapWindow::_FilePrintFitSel_Action);
    addMenuHandler(QStringLiteral("EditUndo"), &MapWindow::_EditUndo_Action);
    addMenuHandler(QStringLiteral("EditRedo"), &MapWindow::_EditRedo_Action);
    addMenuHandler(QStringLiteral("EditPaste"), &MapWindow::_EditPaste_Action);
    addMenuHandler(QStringLiteral("TextStyle"), &MapWindow::_TextStyle_Action);
    addMenuHandler(QStringLiteral("TextEditStyle"), &MapWindow::_TextEditStyle_Action);
}

void MapWindow::Event_EnableMenuItems() {
    const fw::MenuItem& bar = fw::MenuBar::model();
    // An item the menu bar does not have is passed over, so a name can be listed here whether or
    // not the bar holds it.
    const auto enable = [&bar](const char* name, bool on) {
        if (fw::MenuItem* item = bar.find(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    const MapCanvas& canvas = itsMapCanvas();
    // The step's name is asked for only when there is one to take back: if UndoName() gives "Move"
    // the item reads "Undo Move", and with UndoData empty it reads plain "Undo" and is disabled.
    // Redo below works the same way from RedoData.
    if (fw::MenuItem* undo = bar.find(QStringLiteral("EditUndo"))) {
        undo->setText(canvas.UndoData.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + canvas.UndoName());
        undo->setEnabled(!canvas.UndoData.isEmpty());
    }
    if (fw::MenuItem* redo = bar.find(QStringLiteral("EditRedo"))) {
        redo->setText(canvas.RedoData.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + canvas.RedoName());
        redo->setEnabled(!canvas.RedoData.isEmpty());
    }
    for (const char* name : {"FileSave", "FileSaveAs", "FilePrint", "TextStyle", "TextEditStyle"})
        enable(name, true);
    // A picture alone is nothing to paste into a net from the window.
    enable("EditPaste", fw::Clipboard::rawDataAvailable(QStringLiteral("TNET"))
                            || (fw::Clipboard::textAvailable() && !fw::Clipboard::text().isEmpty()));
}

bool MapWindow::Event_CancelClose(bool) {
    MapCanvas& canvas = itsMapCanvas();
    if (canvas.itsMapStyles)
        canvas.itsMapStyles->closeWindow();
    Map& net = *canvas.itsMap;
    // A save that wrote nothing (its file dialog cancelled, or the write
    // failed) keeps the window open with the net as it is.
    return KeepOpenForSaving(this, QStringLiteral("TavroNet data"), [this, &net] {
        // Save gets the name by pointer and may alter it, so the title is set from it afterwards.
        // The two save commands below do the same.
        QString name = title();
        net.Save(&name);
        setTitle(name);
        // XChanged still being set after Save is the sign that the net was not written; the
        // callback then answers false.
        return !net.XChanged;
    });
}

bool MapWindow::_FileSave_Action() {
    SaveWindowProperties();
    QString name = title();
    itsMapCanvas().itsMap->Save(&name);
    setTitle(name);
    return true;
}

bool MapWindow::_FileSaveAs_Action() {
    SaveWindowProperties();
    QString name = title();
    itsMapCanvas().itsMap->SaveAs(&name, false);
    setTitle(name);
    return true;
}

// The four print commands differ only in DoPrint's first two flags, selection only and fitted. Its
// last parameter is not read.
bool MapWindow::_FilePrint_Action() {
    DoPrint(false, false, true, true);
    return true;
}

bool MapWindow::_FilePrintFit_Action() {
    DoPrint(false, true, true, true);
    return true;
}

bool MapWindow::_FilePrintSel_Action() {
    DoPrint(true, false, true, true);
    return true;
}

bool MapWindow::_FilePrintFitSel_Action() {
    DoPrint(true, true, true, true);
    return true;
}

bool MapWindow::_EditUndo_Action() {
    itsMapCanvas().Undo();
    return true;
}

bool MapWindow::_EditRedo_Action() {
    itsMapCanvas().Redo();
    return true;
}

bool MapWindow::_EditPaste_Action() {
    itsMapCanvas().DoPaste();
    return true;
}

// An open position goes to 0 and a closed one to 5, so the earlier position is not brought back: 3
// becomes 0, and the next call gives 5.
bool MapWindow::_TextStyle_Action() {
    SplitPosition(SplitPositionGet() > 0 ? 0 : 5, false);
    return true;
}

bool MapWindow::_TextEditStyle_Action() {
    itsMapCanvas().StylesDiaFlip();
    return true;
}

void MapWindow::DoPrint(bool selectionOnly, bool fit, bool limitResolution, bool) {
    const fw::Ref<Map> net = itsMapCanvas().itsMap;
    // With nothing selected, a selection print falls back to the whole net. This Ref keeps a net
    // made by MakeSelectedMap alive while it prints, and the paint callback refers to the local
    // itself, so it must not be called after DoPrint has returned.
    const fw::Ref<Map> printed = selectionOnly && net->AnySelected() ? net->MakeSelectedMap() : net;
    // The size comes from what is printed, but the title and the proposed PDF name come from the
    // window and its own net, also for a selection.
    PrintTiled(this, title(), double(printed->width), double(printed->height), fit, limitResolution,
               FileU::ProposedFile(title(), net->itsFile, QStringLiteral("pdf")),
               [&printed](fw::Graphics& job, double pageWidth, double pageHeight, double x, double y) {
                   const Map::ScopedBW greys(*printed);
                   // PaintMap takes the net's point at the top left of the area, as
                   // NodeTypeCanvas::DoPaint passes it, so the offsets go in with their sign
                   // turned: x = -700 paints from the net's column 700.
                   printed->PaintMap(job, 1, fw::toInt64(pageWidth), fw::toInt64(pageHeight), fw::toInt64(-x),
                                     fw::toInt64(-y));
               });
    RefreshMap();
}

// The node palette, link types and mark menu are built from the net's styles and must be rebuilt
// when those change. UpdateStyleInfo also puts the chosen node type and mark back by name, since
// their indexes may have shifted.
void MapWindow::TransferStyles() { UpdateStyleInfo(); }

} // namespace tv

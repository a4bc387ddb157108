// The net canvas's clipboard, drag and drop and paste: net fragments ("TNET"
// data holding net text), texts, web addresses and files become nodes at
// the click point; picture nodes are added and linked pictures embedded;
// reading a net into the canvas, releasing it, hiding the page outlines.
#include "framework/core/Encoding.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "net/MapExport.h"
#include "net/NetException.h"
#include "net/NodePicture.h"
#include "net/PastedText.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeTypeCanvas.h"
#include "script/MapContext.h"
#include "util/cText.h"
#include "text/ui/MessageDialogs.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

const QString kNetType = QStringLiteral("TNET");

// The raw data of a net fragment: its text in UTF-8.
QByteArray netData(const QString& text) { return fw::encodeText(text); }

// The selection (or the whole net) as the screen paints it.
QImage shotOf(Map& net) {
    const std::optional<fw::Picture> shot = MapExport::MakePicture(net, true, 1.0);
    return shot ? shot->image() : QImage();
}

} // namespace

void MapCanvas::DoCopy() {
    const QString text = itsMap->Encode(true, false);
    GeneralU::gClip = text;
    // One clipboard object: the picture in every form it is offered in, and
    // the net's own data.
    fw::Clipboard::setContent(QString(), shotOf(*itsMap), {{kNetType, netData(text)}});
}

void MapCanvas::DoPaste() {
    // The clipboard's own net data, whoever put it there.
    if (fw::Clipboard::rawDataAvailable(kNetType)) {
        DoMapPaste(fw::decodeText(fw::Clipboard::rawData(kNetType)));
        return;
    }
    const QString text = fw::Clipboard::text();
    if (text.isEmpty())
        return;
    cText source(text);
    DoTextPaste(source);
}

void MapCanvas::DoMapPaste(const QString& netText) {
    if (itsMap->Locked())
        return;
    const fw::Ref<Map> fragment = Map::New();
    // Linked pictures of the fragment are looked for in this net's folder.
    fragment->itsFile = itsMap->itsFile;
    cText text(GeneralU::gBOM + netText);
    const auto refuse = [this] {
        GeneralU::ShowAlert(Map::kReadErrorTitle, QStringLiteral("The data you are trying to paste is not appropriate"),
                            window());
    };
    if (!fragment->Decode(text)) {
        refuse();
        return;
    }
    fragment->SurroundRectNormal();
    try {
        RecordEdit(QStringLiteral("Paste Net"), [&] {
            SetSelectAll(0, false);
            fragment->Offset(clickX + oriX - fragment->width / 2, clickY + oriY - fragment->height / 2);
            fragment->SetSelectAll(1, false);
            itsMap->PasteMap(*fragment);
        });
    } catch (const NetException&) {
        // The net refused the fragment before changing anything.
        refuse();
        return;
    }
    FixChangedMap();
    if (MapWindow* window = GetWindow())
        window->UpdateStyleInfo();
    if (itsMapStyles)
        itsMapStyles->Setup(-2);
    clickX += 20;
    clickY += 20;
}

void MapCanvas::DoTextPaste(cText& text) { DoTextPaste(text.GetData()); }

void MapCanvas::DoTextPaste(const QString& text) {
    if (itsMap->Locked())
        return;
    const PastedText pasted(text);
    RecordEdit(QStringLiteral("Paste Text"), [&] {
        if (pasted.webAddress) {
            const PastedNode& page = pasted.nodes.first();
            AddCentredNode(page.label, page.note, itsMap->FindExtension(QStringLiteral("html")), true);
            return;
        }
        for (const PastedNode& line : pasted.nodes)
            AddCentredNode(line.label, line.note, -1, false);
    });
    FixChangedMap();
}

fw::Ref<Node> MapCanvas::AddCentredNode(const QString& label, const QString& note, std::int64_t type, bool fix) {
    if (type == -1) {
        const MapWindow* window = GetWindow();
        type = window ? window->NodeTypes()->GetIndex() : -1;
    }
    const fw::Ref<Node> node = itsMap->AddNode(type, clickX + oriX, clickY + oriY, 0, 0, label, note, 0, false);
    node->Place(1, 1, true, 0, 0);
    ChangePos(node, true);
    if (fix)
        FixChangedMap();
    return node;
}

void MapCanvas::DoFilePaste(const fw::FolderItem& file) {
    if (itsMap->Locked() || file.isNull())
        return;
    QString name, extension;
    const QString fid = FileU::GetFID(file, itsMap->itsFile, name, extension);
    const std::int64_t type = itsMap->FindExtension(extension);
    // A file becomes a node like any other paste: one step, and the net is changed.
    RecordEdit(QStringLiteral("Paste File"), [&] { AddCentredNode(name, fid, type, true); });
}

void MapCanvas::DragObject() {
    if (holdDrag)
        return;
    holdDrag = true;
    cRect box;
    itsMap->SurroundRect(&box, true);
    fw::DragItem item;
    item.setRawData(kNetType, netData(itsMap->Encode(true, false)));
    item.setPicture(shotOf(*itsMap));
    item.dropLeft = int(box.left - oriX);
    item.dropTop = int(box.top - oriY);
    item.drag(this, Qt::CopyAction);
}

void MapCanvas::Event_DropObject(fw::DragItem& item, fw::DragAction) {
    if (MapWindow* window = GetWindow()) {
        window->raise();
        window->activateWindow();
    }
    DropObject(item);
}

void MapCanvas::DropObject(fw::DragItem& item) {
    clickX = item.dropLeft;
    clickY = item.dropTop;
    // Each item in turn, without giving the event loop a turn in between:
    // the window cannot go while its drop is pasted.
    item.rewind();
    do {
        if (item.rawDataAvailable(kNetType)) {
            DoMapPaste(fw::decodeText(item.rawData(kNetType)));
        } else if (item.textAvailable()) {
            cText text(item.text());
            DoTextPaste(text);
        } else if (item.folderItemAvailable()) {
            DoFilePaste(fw::FolderItem::fromNativePath(item.folderItem()));
        }
    } while (item.nextItem());
}

void MapCanvas::PictureAdd(bool embed) {
    if (itsMap->Locked())
        return;
    QString identifier;
    const QImage picture = FileU::OpenImageFile(itsMap->itsFile, identifier, embed);
    if (picture.isNull())
        return;
    const MapWindow* window = GetWindow();
    const std::int64_t type = window ? window->NodeTypes()->GetIndex() : -1;
    RecordEdit(QStringLiteral("Add Picture"), [&] {
        const fw::Ref<NodePicture> node = itsMap->AddPicture(picture, identifier, type, true);
        node->left = clickX + oriX;
        node->top = clickY + oriY;
        node->Place(1, 1, true, 0, 0);
        ChangePos(node, true);
    });
    FixChangedMap();
}

void MapCanvas::PicturesEmbed() {
    if (itsMap->Locked())
        return;
    // A net names its pictures by path. Those in the net's own folder (or
    // below it) are embedded; a picture from anywhere else only after the
    // user agreed, so that a net from elsewhere cannot pull files into itself.
    // Paths are compared as the links in them resolve, so that a link in the
    // folder pointing elsewhere counts as elsewhere.
    const fw::FolderItem home = itsMap->itsFile.isNull() ? fw::FolderItem() : itsMap->itsFile.parent();
    int agreed = -1;   // not asked yet
    RecordEdit(QStringLiteral("Embed Pictures"), [&] {
        for (const fw::Ref<Node>& node : itsMap->Nodes) {
            const auto picture = node.as<NodePicture>();
            if (!picture || !picture->mFID.section(QLatin1Char('\t'), 1, 1).isEmpty())
                continue;
            const fw::FolderItem file = fw::FolderItem::fromUrl(
                picture->mFID.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 0, 0));
            const bool inside = !home.isNull() && !file.isNull() && FileU::IsInside(file, home);
            if (!inside) {
                if (agreed < 0)
                    agreed = ConfirmDlg::Run(QStringLiteral("Embed pictures from outside the net's folder?"),
                                             QStringLiteral("Some linked pictures lie outside the folder of the "
                                                            "net. Embed them only if you trust where the net "
                                                            "comes from."),
                                             window());
                if (agreed != 1)
                    continue;
            }
            if (picture->PictureEmbed())
                itsMap->XChanged = true;
        }
    });
}

bool MapCanvas::OpenMap(cText& text) {
    if (!ReadMap(text)) {
        GeneralU::ShowAlert(Map::kReadErrorTitle, itsMap->ReadError(), window());
        return false;
    }
    return true;
}

bool MapCanvas::ReadMap(cText& text) {
    if (!itsMap->OpenText(text))
        return false;
    AddLocalScripts();
    return true;
}

void MapCanvas::Clear() {
    setOpennode(nullptr);
    if (itsScripts) {
        itsScripts->Empty();
        itsScripts = nullptr;
    }
}

void MapCanvas::PrinterClear() {
    if (!itsMap->mPrinter)
        return;
    itsMap->mPrinter = false;
    refresh();
}

} // namespace tv

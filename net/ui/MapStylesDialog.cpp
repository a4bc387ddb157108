// The styles dialog of a net canvas.
#include "net/ui/MapStylesDialog.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "text/SharedDialogs.h"
#include "text/cText.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The rows of a list become the names, the chosen row kept when it is still there.
void fill(fw::ListBox& list, const QStringList& names, int chosen) {
    list.deleteAllRows();
    for (const QString& name : names)
        list.addRow(name);
    list.setListIndex(chosen >= 0 && chosen < list.rowCount() ? chosen : -1);
}

} // namespace

MapStylesDialog::MapStylesDialog(MapCanvas* canvas)
    : fw::Window(fw::WindowKind::Floating, 300, 270), canvas_(canvas) {
    setTitle(QStringLiteral("Net Styles"));
    Pages = add<fw::TabPanel>(QStringLiteral("Pages"), 0, 0, 300, 232);
    Pages->setAnchors(fw::AnchorAll);
    const struct {
        const char* caption;
        const char* name;
        fw::ListBox** list;
    } pages[] = {{"Nodes", "NodeList", &NodeList}, {"Links", "LinkList", &LinkList}, {"Marks", "MarkList", &MarkList}};
    for (const auto& page : pages) {
        QWidget* on = Pages->appendPage(QString::fromLatin1(page.caption));
        *page.list = add<fw::ListBox>(on, QString::fromLatin1(page.name), 10, 35, 280, 187);
        (*page.list)->setAnchors(fw::AnchorAll);
    }
    TakeBtn = add<fw::PushButton>(QStringLiteral("TakeBtn"), 10, 240, 130, 22);
    TakeBtn->setCaption(QStringLiteral("Take Styles..."));
    bind(TakeBtn->Action, &MapStylesDialog::TakeBtn_Action);
    acceptDropKind(QStringLiteral("file"));
}

void MapStylesDialog::Setup(std::int64_t page) {
    const Map* net = canvas_ && canvas_->itsMap ? canvas_->itsMap.get() : nullptr;
    const bool keep = page == -2;
    if (!keep)
        Pages->setValue(0);
    const int chosen = keep ? NodeList->listIndex() : int(std::clamp<std::int64_t>(page, -1, 1 << 30));
    fill(*NodeList, net ? net->GetStyleNamesNodes() : QStringList(), chosen);
    fill(*LinkList, net ? net->GetStyleNamesLines() : QStringList(), keep ? LinkList->listIndex() : -1);
    fill(*MarkList, net ? net->GetStyleNamesMarks() : QStringList(), keep ? MarkList->listIndex() : -1);
}

void MapStylesDialog::TakeStyles(const fw::FolderItem& file) {
    if (!canvas_ || !canvas_->itsMap)
        return;
    auto other = Map::New();
    try {
        cText text(file);
        if (!other->Decode(text)) {
            GeneralU::ShowAlert(Map::kReadErrorTitle, other->ReadError(), this);
            return;
        }
    } catch (const fw::IOException& e) {
        GeneralU::ShowAlert(Map::kReadErrorTitle, e.message(), this);
        return;
    }
    canvas_->TransferStyles(*other);
    Setup(-2);
}

void MapStylesDialog::TakeBtn_Action() {
    const QString path = ChooseOpenFile(QStringLiteral("Take the Styles of a Net"), QStringLiteral("Take"));
    if (!path.isEmpty())
        TakeStyles(fw::FolderItem::fromNativePath(path));
}

void MapStylesDialog::Event_DropObject(fw::DragItem& item, fw::DragAction) {
    // The first dropped file: each further one would replace its types again.
    item.rewind();
    do {
        if (item.folderItemAvailable()) {
            TakeStyles(fw::FolderItem::fromNativePath(item.folderItem()));
            return;
        }
    } while (item.nextItem());
}

void MapStylesDialog::Event_Close() {
    if (canvas_) {
        canvas_->setFocus();
        canvas_->itsMapStyles = nullptr;
    }
}

} // namespace tv

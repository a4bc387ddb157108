// The Net page of the styles dialog: background, monochrome drawing and link
// joining, and copying every style from another net file.
#include <QFileInfo>

#include "framework/core/FolderItem.h"
#include "framework/core/Fonts.h"
#include "framework/core/ReadAside.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "text/ui/KClick.h"
#include "text/ui/Swatch.h"
#include "util/VersionU.h"

namespace tv {

// Moves the settings that belong to the whole net between the controls and the Map, and brings in
// the styles of other nets. SetupNet loads the controls that CreateNetPage made, and
// DoApplyBackground writes them back as one undo step. Styles arrive by the button, through
// DoCopyStyles, or by a drop, through DoDrop; both read files with ReadStylesNet into a separate
// Map and finish in takeStylesOf. The open net is therefore not touched until a source has decoded
// completely.
void MapStylesDialog::CreateNetPage(QWidget* page) {
    GroupBox2 = add<fw::GroupBox>(page, QStringLiteral("GroupBox2"), 4, 30, 297, 47);
    GroupBox2->setCaption(QStringLiteral("Copy styles from a net"));
    CopyStyles = add<KClick>(GroupBox2->qt(), QStringLiteral("CopyStyles"), 231, 51, 63, 20);
    CopyStyles->setHelpTag(
        QStringLiteral("Copy styles from another net. Click to select net or drag one to the button. "));
    CopyStyles->Clicked.bind([this] { guarded([this] { CopyStyles_Clicked(); }); });
    CopyStyles->DropObject.bind([this](fw::DragItem& item, fw::DragAction) { guarded([&] { DoDrop(item); }); });

    GroupBox1 = add<fw::GroupBox>(page, QStringLiteral("GroupBox1"), 4, 87, 297, 70);
    // "&&" shows one "&": a single one would be taken as a mnemonic and eaten.
    GroupBox1->setCaption(QStringLiteral("Net background && link joins"));
    ChkBW = add<fw::CheckBox>(GroupBox1->qt(), QStringLiteral("ChkBW"), 37, 106, 95, 20);
    ChkBW->setCaption(QStringLiteral("Monochrome"));
    ChkBW->setHelpTag(QStringLiteral("Convert colours to shades of gray"));
    ChkBack = add<fw::CheckBox>(GroupBox1->qt(), QStringLiteral("ChkBack"), 138, 106, 94, 20);
    ChkBack->setCaption(QStringLiteral("Background"));
    ChkBack->setHelpTag(QStringLiteral("Show coloured background behind net"));
    BackC = add<Swatch>(GroupBox1->qt(), QStringLiteral("BackC"), 239, 106, 25, 18);
    BackC->setAcceptFocus(true);
    BackC->setHelpTag(QStringLiteral(
        "Set background colour (click in left side for standard colours, right side for full colour picker)"));
    Label1 = add<fw::Label>(GroupBox1->qt(), QStringLiteral("Label1"), 4, 130, 30, 20);
    Label1->setText(QStringLiteral("Join"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const struct {
        const char* caption;
        const char* help;
        int left;
    } joins[] = {
        {"8 points", "Line between nodes join only at corners or middle of sides", 37},
        {"Centers", "Lines between nodes go between centers, terminating at the node perimeter", 138},
    };
    // The index is the meaning: SetupNet and DoApplyBackground take button 0 as "8 points" and
    // button 1 as "Centers", so the rows of joins must keep this order.
    for (int i = 0; i < 2; ++i) {
        RBJoin[i] = add<fw::RadioButton>(GroupBox1->qt(), QStringLiteral("RBJoin"), joins[i].left, 130, 80, 20, i);
        RBJoin[i]->setCaption(QString::fromLatin1(joins[i].caption));
        RBJoin[i]->setHelpTag(QString::fromLatin1(joins[i].help));
    }
    ApplyNet = add<fw::PushButton>(GroupBox1->qt(), QStringLiteral("ApplyNet"), 230, 130, 63, 20);
    ApplyNet->setCaption(QStringLiteral("Apply"));
    ApplyNet->setHelpTag(QStringLiteral("Update node type and existing nodes"));
    ApplyNet->Action.bind([this] { guarded([this] { DoApplyBackground(); }); });
}

void MapStylesDialog::SetupNet() {
    const Map* m = net();
    if (!m)
        return;
    BackC->SetColor(m->BackColor());
    ChkBack->setValue(m->Background());
    ChkBW->setValue(m->BW());
    // Zero selects "8 points" and any other value selects "Centers"; Apply writes 0 or 32 for
    // them.
    RBJoin[m->CL() == 0 ? 0 : 1]->setValue(true);
    CopyStyles->Set(QStringLiteral("Copy"), fw::Color::fromValue(VersionU::gForeCol),
                    fw::Color::fromValue(VersionU::gBackCol), 1, 12, fw::fontFamily(QStringLiteral("System")), 1, 0, 1);
    CopyStyles->acceptDropKind(QStringLiteral("TNET"));
    CopyStyles->acceptDropKind(QStringLiteral("file"));
}

void MapStylesDialog::DoApplyBackground() {
    Map* m = editableNet();
    if (!m)
        return;
    // Read before setCL overwrites it, as the comparison below needs the old value.
    const std::uint8_t before = m->CL();
    // The undo state is saved before the first setter runs; saved later, it would already contain
    // part of the change.
    canvas_->UndoSave(QStringLiteral("Set B&W & Background"));
    m->setBackground(ChkBack->value());
    m->setBW(ChkBW->value());
    m->SetBackColor(BackC->GetColor());
    m->setCL(RBJoin[0]->value() ? 0 : 32);
    // The links are worked out again only when the join rule differs. A new background or
    // monochrome setting alone skips this step.
    if (m->CL() != before)
        m->CalcLinks(false);
    updateStyleInfo();
    m->XChanged = true;
    canvas_->refresh();
}

// Returns the decoded net, or null with error set to a sentence for the user. On success error is
// left as it was, so callers must test the returned reference and not the text.
fw::Ref<Map> MapStylesDialog::ReadStylesNet(const QString& path, QString& error) {
    // A path that ends in a slash has an empty file name; the whole path is shown then, so that
    // the message still names something.
    const QString shown = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    const QString quoted = QStringLiteral("\u201C%1\u201D").arg(shown);
    // Links followed; only a regular file is read (a pipe would wait for
    // ever, a device never end), never past the cap, on a worker under the
    // box with Stop: the file may lie on a disk that stops answering.
    const std::optional<fw::ReadAside> read =
        fw::readRegularFileAside(fw::readingInWords(shown), path, kMaxStylesFileBytes);
    // The order of the tests matters. An empty optional means the read was stopped, and it must be
    // ruled out before the result is dereferenced; the later tests go from the file's existence to
    // its kind, its size and at last the read itself.
    if (!read) {
        error = QStringLiteral("%1 was not read: the read was stopped").arg(quoted);
        return {};
    }
    if (!read->there) {
        error = QStringLiteral("%1 could not be found").arg(quoted);
        return {};
    }
    if (!read->regular) {
        error = QStringLiteral("%1 is not a file").arg(quoted);
        return {};
    }
    if (read->pastLimit) {
        // The size shown is at least one more than the cap, even if the size noted for the file is
        // smaller. With a cap of 1000 and a noted size of 900, the message says 1001.
        error = QStringLiteral("%1 is too large to take styles from (%2 bytes; at most %3)")
                    .arg(quoted)
                    .arg(std::max(read->size, kMaxStylesFileBytes + 1))
                    .arg(kMaxStylesFileBytes);
        return {};
    }
    if (!read->read) {
        error = QStringLiteral("%1 could not be read: %2").arg(quoted, read->why);
        return {};
    }
    const QByteArray& bytes = read->bytes;
    // A net of its own: no file (so no linked picture is looked for), no
    // canvas, never shown, no script run.
    fw::Ref<Map> source = Map::New();
    cText text(bytes);
    if (!source->Decode(text)) {
        error = source->ReadError();
        return {};
    }
    return source;
}

void MapStylesDialog::takeStylesOf(Map& source) {
    // Asked again although the callers have asked already: a file dialog or a long read may have
    // come between, and the net may no longer be editable.
    if (!editableNet())
        return;
    canvas_->TransferStyles(source);
    Setup(-2);
}

void MapStylesDialog::DoCopyStyles(const cText* text) {
    if (!editableNet())
        return;
    fw::Ref<Map> source;
    QString error;
    // With a text, the net is decoded from it and no file is asked for; with null, the user
    // chooses a file. Both branches leave either a source or a null source with its error.
    if (text) {
        source = Map::New();
        // Decode works on a local copy, because the caller's text is const.
        cText copy(*text);
        if (!source->Decode(copy)) {
            error = source->ReadError();
            source = nullptr;
        }
    } else {
        const QString path = ChooseOpenFile(QStringLiteral("Copy the Styles of a Net"), QStringLiteral("Copy"));
        // An empty path means that no file was chosen, which ends the command without an alert.
        if (path.isEmpty())
            return;
        source = ReadStylesNet(path, error);
    }
    if (!source)
        return Alert(Map::kReadErrorTitle, error);
    takeStylesOf(*source);
}

void MapStylesDialog::DoDrop(fw::DragItem& item) {
    if (!editableNet())
        return;
    // The last net that decodes gives its styles.
    fw::Ref<Map> source;
    // Holds the latest failure only, and is shown only if no item decoded. A good file followed by
    // a bad one gives the first one's styles and no alert; two bad files give the second one's
    // message.
    QString error;
    item.rewind();
    do {
        // In a do-while loop, continue jumps to the condition, so nextItem() still advances past
        // an item that has no file.
        if (!item.folderItemAvailable())
            continue;
        QString why;
        if (fw::Ref<Map> read = ReadStylesNet(item.folderItem(), why))
            source = read;
        else
            error = why;
    } while (item.nextItem());
    if (source)
        takeStylesOf(*source);
    else if (!error.isEmpty())
        Alert(Map::kReadErrorTitle, error);
}

// A drop on the dialog itself takes the same path as a drop on the CopyStyles button.
void MapStylesDialog::Event_DropObject(fw::DragItem& item, fw::DragAction) {
    guarded([&] { DoDrop(item); });
}

} // namespace tv

// The Help menu: the PDF manuals of the application's Manuals folder, a
// separator and "About Tavrola".
#include "app/App.h"

#include <QUrl>

#include "app/AboutDlg.h"
#include "app/HelpItem.h"
#include "app/MenuBarNormal.h"
#include "framework/core/Text.h"
#include "util/FileU.h"

namespace tv {

namespace {

const QString& aboutTag() {
    static const QString tag = QStringLiteral("*");
    return tag;
}

// "Tavrola User Guide.pdf" → "User Guide"; "Guide 2.1.pdf" → "Guide 2".
QString manualCaption(const QString& fileName) {
    QString caption = FileU::StripExtension(fileName);
    const QString product = QStringLiteral("Tavrola ");
    if (fw::beginsWith(caption, product))
        caption = caption.mid(product.size());
    return caption;
}

// Without a PDF viewer the desktop's opener fails, at once or once it has
// ended: the click says so rather than doing nothing.
void openManual(const QString& path) {
    FileU::OpenOrSay(QUrl::fromLocalFile(path), QStringLiteral("The guide could not be opened."),
                     QStringLiteral("PDF viewer"), QStringLiteral("the guide"),
                     QStringLiteral("The guide is the file ") + path +
                         QStringLiteral("; open it with a PDF viewer of your choice."));
}

} // namespace

HelpItem::HelpItem() : fw::MenuItem(QStringLiteral("HelpItem"), QStringLiteral("Dynamic")) {
    setAutoEnabled(true);
    setVisible(true);
    setShortcut(QString());
    fw::MenuItem& menu = HelpMenu();
    setIndex(menu.count());
    menu.append(this);
}

void TavroApp::InitHelp() {
    fw::MenuItem& menu = HelpMenu();
    // Filled from scratch: the template alone first.
    while (menu.count() > 1)
        menu.remove(menu.count() - 1);
    fw::MenuItem& first = *menu.item(0);
    first.setText(QStringLiteral("Dynamic"));
    first.setTag(QVariant());
    // Without a Manuals folder the menu is the one of an empty folder, so that
    // About stays reachable.
    QStringList manuals;
    if (!FManual.isNull())
        for (const fw::FolderItem& entry : FManual.items())
            if (fw::endsWith(entry.name(), QStringLiteral(".pdf")))
                manuals << entry.name();
    const qsizetype m = manuals.size();
    for (qsizetype k = 0; k <= m; ++k)
        new HelpItem;
    for (qsizetype k = 0; k < m; ++k) {
        fw::MenuItem& entry = *menu.item(int(k));
        entry.setTag(manuals[k]);
        entry.setText(manualCaption(manuals[k]));
    }
    menu.item(int(m))->setText(QStringLiteral("-"));
    menu.item(int(m + 1))->setText(QStringLiteral("About Tavrola"));
    menu.item(int(m + 1))->setTag(aboutTag());
}

bool TavroApp::_HelpItem_Action(std::int64_t index) {
    fw::MenuItem& menu = HelpMenu();
    if (index < 0 || index >= menu.count())
        return true;
    const QString tag = menu.item(int(index))->tag().toString();
    if (tag == aboutTag()) {
        new AboutDlg;
    } else if (!tag.isEmpty() && !FManual.isNull()) {
        openManual(FManual.child(tag).nativePath());
    }
    return true;
}

} // namespace tv

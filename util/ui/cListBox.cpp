/*
 * Passes the Edit menu's two commands to the list's events, handing back their answers, and builds
 * the selected rows' text for an owner to use.
 */
#include "util/ui/cListBox.h"

#include <QStringList>

#include "util/GeneralUConstants.h"

namespace tv {

cListBox::cListBox(QWidget* parent, const QString& name, int index) : fw::ListBox(parent, name, index) {
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) { return _EditSelectAll_Action(); });
    addMenuHandler(QStringLiteral("EditCopy"), [this](int) { return _EditCopy_Action(); });
}

// No line end follows the last row; with nothing selected the text is empty.
QString cListBox::SelectedRowsText() const {
    QStringList lines;
    for (int r = 0; r < rowCount(); ++r) {
        if (!selected(r))
            continue;
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << cell(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(GeneralU::gEOL);
}

} // namespace tv

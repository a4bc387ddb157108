#pragma once
// One undo step of a document held as text: the encoded document as it was
// before an edit, readable again as a text source (line ends made CR, a
// leading byte-order mark dropped), with the name of the action that the Undo
// menu item shows after "Undo ".
//
//   tv::cUndo u(grid.Encode(), "Delete Element");
//   u.GetData();   // the snapshot with CR line ends
#include <QString>

#include "util/cText.h"

namespace tv {

class cUndo : public cText {
public:
    cUndo(const QString& text, QString name) : cText(text), name(std::move(name)) {}
    // The snapshot kept exactly as written (see cText::holdText): a text the
    // size of a whole document, taken at every edit, is not passed over once
    // more to settle line ends that its reader settles anyway.
    struct AsWritten {};
    cUndo(const QString& text, QString name, AsWritten) : name(std::move(name)) { holdText(text); }

    QString className() const override { return QStringLiteral("cUndo"); }

    QString name;   // the action's name
};

} // namespace tv

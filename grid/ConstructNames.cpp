// How a construct is named to the user: its name, its pole texts (a pole
// without a label shows the value at that end), identifiers for displays and
// reports (the menus of its labels are built with the windows,
// grid/ui/GridMenus.cpp). Sides are booleans, false the left and true the
// right side as shown; a reversed construct swaps them first.
#include "grid/Construct.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/OrderFlags.h"

namespace tv {

namespace {

const QString kEmDash = QStringLiteral("\u2014");

} // namespace

QString Construct::GetNameStr() {
    return Ranges[0]->Name;
}

void Construct::SetNameStr(const QString& name) {
    Ranges[0]->Name = QString(name).replace(QChar(9), QChar(0x20));
}

QString Construct::GetName() {
    const QString name = GetNameStr();
    return name.isEmpty() ? GetIdentifierStr(kEmDash) : name;
}

QString Construct::Note1stLine() {
    const qsizetype at = note.indexOf(QChar(13));
    return at < 0 ? note : note.left(at);
}

QString Construct::GetNameNote(bool withNote) {
    QString s = GetIdentifierStr(kEmDash);
    if (withNote && !note.isEmpty())
        s += QStringLiteral(" (") + Note1stLine() + QChar(')');
    return s;
}

QString Construct::GetEndCode(bool right) {
    return right == rev ? QStringLiteral("L") : QStringLiteral("R");
}

QString Construct::GetEndValueStr(bool right) {
    return fw::str(GetEndValue(right));
}

QString Construct::GetEndRangeStr(bool right) {
    if (Ranges.count() < 2)
        return {};
    return right ? Ranges[Ranges.ubound()]->Name : Ranges[1]->Name;
}

QString Construct::GetEndStr(bool right, bool withName) {
    QString t = GetEndRangeStr(right != rev);
    if (t.isEmpty())
        t = GetEndValueStr(right);
    if (withName) {
        const QString name = GetNameStr();
        if (!name.isEmpty())
            t += QChar(' ') + name;
    }
    return t;
}

QString Construct::GetIdentifierStr(const QString& separator) {
    return GetEndStr(false, true) + separator + GetEndStr(true, true);
}

QString Construct::GetIdentifierStr1(const QString& separator) {
    const QString name = GetNameStr();
    if (!name.isEmpty())
        return name;
    return GetEndStr(false, true) + separator + GetEndStr(true, true);
}

namespace {

// An identifier around its pole text: the number (from 1), the pole text, the
// note's first line (in parentheses beside a pole text) and the weight in
// brackets, as asked for; the parts that are not empty are joined by blanks,
// in reading order or the reverse.
QString joinIdentifier(Construct& c, std::int64_t index, bool order, bool number, bool withNote, bool weight,
                       const QString& poleText) {
    QString noteText;
    if (withNote) {
        noteText = c.Note1stLine();
        if (!noteText.isEmpty() && !poleText.isEmpty())
            noteText = QChar('(') + noteText + QChar(')');
    }
    const QString numberText = number ? QString::number(plainIndex(index) + 1) : QString();
    const QString weightText = weight ? QChar('[') + fw::str(c.Weight) + QChar(']') : QString();
    QStringList parts = order ? QStringList{numberText, poleText, noteText, weightText}
                              : QStringList{weightText, noteText, poleText, numberText};
    parts.removeAll(QString());
    return parts.join(QChar(' '));
}

} // namespace

QString Construct::GetIdentifier(std::int64_t index, const QString& side, bool order, bool number, bool withNote,
                                 bool weight, bool poles) {
    QString poleText;
    if (poles) {
        if (fw::sameText(side, QStringLiteral("L")))
            poleText = GetEndStr(false, true);
        else if (fw::sameText(side, QStringLiteral("R")))
            poleText = GetEndStr(true, true);
        else
            poleText = GetIdentifierStr(side.isEmpty() ? kEmDash : side);
    }
    return joinIdentifier(*this, index, order, number, withNote, weight, poleText);
}

QString Construct::GetIdentifier1(std::int64_t index, const QString& side, bool order, bool number, bool withNote,
                                  bool weight, bool poles, bool withName) {
    const QString name = GetNameStr();
    QString poleText;
    if (poles) {
        if (fw::sameText(side, QStringLiteral("L"))) {
            poleText = GetEndStr(false, false);
        } else if (fw::sameText(side, QStringLiteral("R"))) {
            poleText = GetEndStr(true, false);
        } else if (!name.isEmpty()) {
            // The name stands for the poles; it is not added a second time.
            poleText = name;
            withName = false;
        } else {
            poleText = GetEndStr(false, false) + (side.isEmpty() ? kEmDash : side) + GetEndStr(true, false);
            withName = false;
        }
    }
    if (withName && !name.isEmpty())
        poleText = poleText.isEmpty() ? name : poleText + QChar(' ') + name;
    return joinIdentifier(*this, index, order, number, withNote, weight, poleText);
}

} // namespace tv

// The Link page of the styles dialog: one link type shown in its colours,
// reverse flag and decoration picks, and its commands Apply, New, Delete
// and Sort.
#include <algorithm>

#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/ui/ButtonPalette.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "text/ui/Swatch.h"
#include "util/ui/MenuCombo.h"
#include "util/ui/SortDialog.h"

namespace tv {

namespace {

// A line code in words: its pattern (the low byte: solid, or one of the
// five dash patterns by their dashes and gaps) and whether it is doubled.
QString lineInWords(int code) {
    // Indexed by the low byte of the code; 0 and 1 are both solid.
    static const char* const patterns[] = {"solid", "solid", "long dashes", "dashes", "dots", "dots in threes",
                                           "dots in pairs"};
    // For example 258 is 256 + 2: the low byte 2 gives "long dashes" and the 256 bit puts "double,
    // " before it. A low byte of 7 or more reads as solid, which also keeps the index inside the
    // table.
    const int kind = code & 255;
    const QString pattern = QString::fromLatin1(kind < 7 ? patterns[kind] : patterns[1]);
    return (code & 256) ? QStringLiteral("double, ") + pattern : pattern;
}

// What a screen reader calls a member of a palette of link parts, which
// shows only a picture: its part ("Select head arrow style" gives "Head
// arrow style") and its number in the row, "none" for the first; a line
// in words, since its pattern has a name; an end's codes from 90 give only
// a distance, the offsets.
QString memberName(const char* help, int index, int code) {
    QString part = QString::fromLatin1(help).remove(QStringLiteral("Select "));
    part[0] = part[0].toUpper();
    // Tested before the line case: the first line member has code 0, which lineInWords would call
    // "solid" instead of "none".
    if (index == 0)
        return part + QStringLiteral(": none");
    if (part == QLatin1String("Line style"))
        return part + QStringLiteral(": ") + lineInWords(code);
    // The part is cut at its first space and the codes count from 90, so code 92 under "Head arrow
    // style" reads "Head offset 3".
    if (code >= 90)
        return part.left(part.indexOf(QLatin1Char(' '))) + QStringLiteral(" offset %1").arg(code - 89);
    return part + QLatin1Char(' ') + QString::number(index);
}

} // namespace

// Lays out the page from top to bottom: name, line, centre, head, tail and the command row.
// Positions inside a group are on the page's scale, not the group's: the Line group starts at 85
// and its first buttons are at 108. Changes to the colours, the reverse box or the picks all end
// in SetMaster, so the preview follows the controls.
void MapStylesDialog::CreateLinkPage(QWidget* page) {
    LinksCombo = add<MenuCombo>(page, QStringLiteral("LinksCombo"), 4, 30, 296, 20);
    LinksCombo->setSpokenName(QStringLiteral("Line type"));
    LinksCombo->Action.bind(this, &MapStylesDialog::LinksCombo_Action);
    LinksText = add<fw::TextField>(page, QStringLiteral("LinksText"), 9, 55, 275, 22);
    LinksText->setSpokenName(QStringLiteral("Line type name"));
    LinksText->setHelpTag(QStringLiteral("Edit line name or specify name for new line"));

    // Returns the group's Qt widget, which becomes the parent of the controls placed in it.
    const auto group = [&](const char* name, const char* caption, int y, int h) {
        auto* g = add<fw::GroupBox>(page, QString::fromLatin1(name), 3, y, 297, h);
        g->setCaption(QString::fromLatin1(caption));
        return g->qt();
    };
    const auto swatch = [&](QWidget* parent, const char* name, const char* what, int y) {
        auto* s = add<Swatch>(parent, QString::fromLatin1(name), 270, y, 25, 18);
        s->setHelpTag(QStringLiteral("Set %1 colour (click in left side for standard colours, right side for full "
                                     "colour picker)")
                          .arg(QString::fromLatin1(what)));
        s->setAcceptFocus(true);
        s->Changed.bind([this](fw::Color) { SetLinkButColor(); });
        return s;
    };
    // One array: member 0 narrow at the left, the others placed by `place`.
    const auto array = [&](QWidget* parent, LinkButton** members, const char* name, int count, const char* help,
                           auto place) {
        const QString kind = QString::fromLatin1(name);
        // Members and codes are matched by position. The count passed in, the member array's size
        // and the number of codes must agree, because GetBnd bounds later loops by the codes
        // alone: "Line" has 13 of each.
        const QStringList codes = GetValues(kind).split(QLatin1Char(' '));
        for (int i = 0; i < count; ++i) {
            int x = 0, y = 0, w = 0;
            place(i, x, y, w);
            members[i] = add<LinkButton>(parent, kind + QStringLiteral("But"), x, y, w, 14, i);
            members[i]->setHelpTag(QString::fromLatin1(help));
            members[i]->setSpokenName(memberName(help, i, codes.value(i).toInt()));
            // The kind and index are captured by value, as the handler runs long after this loop
            // and its locals are gone.
            members[i]->MouseDown.bind([this, kind, i](int, int) { return LinkBut_MouseDown(kind, i); });
        }
        QList<fw::Canvas*> palette;
        for (int i = 0; i < count; ++i)
            palette.append(members[i]);
        // The palette is in index order, so a keyboard pick of i reaches the same handler as a
        // click on member i.
        ButtonPalette::Serve(palette, [this, kind](int i) { LinkBut_MouseDown(kind, i); });
    };
    // Eleven members fit in each row: 1 to 11 run from x 27 to 247, and 12 to 22 start again at 27
    // in the second row. The last one ends at 267, just short of the swatch at 270. The inner
    // function copies the tops because it outlives this call.
    const auto twoRows = [](int first, int top1, int top2) {
        return [first, top1, top2](int i, int& x, int& y, int& w) {
            if (i == 0) {
                x = 7, y = first, w = 18;
                return;
            }
            const bool second = i >= 12;
            x = 27 + 22 * (i - (second ? 12 : 1));
            y = second ? top2 : top1;
            w = 20;
        };
    };
    const auto ends = [](int top) {
        return [top](int i, int& x, int& y, int& w) {
            // Left edges of the six offset members, 9 to 14. Their widths grow from 4 to 14 with
            // gaps of 2: member 9 covers 203 to 207 and member 10 starts at 209. Another offset
            // code would need another entry here.
            static const int lefts[] = {203, 209, 217, 227, 239, 253};
            y = top;
            if (i == 0)
                x = 7, w = 18;
            else if (i <= 8)
                x = 27 + 22 * (i - 1), w = 20;
            else
                x = lefts[i - 9], w = 4 + 2 * (i - 9);
        };
    };

    QWidget* line = group("GBLine", "Line", 85, 60);
    // Each doubled line stands under its single form: members 2 (code 2) and 8 (code 258) both get
    // x 67, at 108 and 124.
    array(line, LineBut, "Line", 13, "Select line style", [](int i, int& x, int& y, int& w) {
        if (i == 0)
            x = 7, y = 108, w = 18;
        else
            x = 27 + 40 * ((i - 1) % 6), y = i <= 6 ? 108 : 124, w = 38;
    });
    LReverse = add<fw::CheckBox>(line, QStringLiteral("LReverse"), 7, 123, 16, 16);
    LReverse->setHelpTag(QStringLiteral("Reverse line drawing direction"));
    // The user's clicks only: loading a type sets the box from code.
    QObject::connect(LReverse->qt(), &QCheckBox::clicked, this, [this](bool) { LReverse_Clicked(); });
    LinkLine = swatch(line, "LinkLine", "line", 113);
    // A child of the page, not of the Line group, and in no palette: it shows the working type and
    // is never a pick. It spans 82 to 96 across the group's top edge at 85, so it is raised above
    // the group.
    MasterBut = add<LinkButton>(page, QStringLiteral("MasterBut"), 112, 82, 80, 14);
    MasterBut->setHelpTag(QStringLiteral("Preview line style that has been specified"));
    MasterBut->raise();

    QWidget* centre = group("GBLine1", "Centre", 150, 60);
    array(centre, CenterBut, "LineD", 23, "Select center decoration style", twoRows(181, 173, 189));
    LinkCenter = swatch(centre, "LinkCenter", "center", 179);

    QWidget* head = group("GBHead", "Head", 215, 74);
    array(head, HeadBut, "Head", 15, "Select head arrow style", ends(236));
    HeadBut[9]->setHelpTag(QStringLiteral("Select head offset"));
    HeadBut[14]->setHelpTag(QStringLiteral("Select head offset"));
    array(head, HeadDBut, "HeadD", 23, "Select head decoration style", twoRows(260, 252, 268));
    LinkHead = swatch(head, "LinkHead", "head", 250);

    QWidget* tail = group("GBTail", "Tail", 294, 74);
    array(tail, TailBut, "Tail", 15, "Select tail arrow style", ends(315));
    TailBut[9]->setHelpTag(QStringLiteral("Select tail offset"));
    TailBut[14]->setHelpTag(QStringLiteral("Select tail offset"));
    array(tail, TailDBut, "TailD", 23, "Select tail decoration style", twoRows(339, 331, 347));
    LinkTail = swatch(tail, "LinkTail", "tail", 329);

    // The buttons are passed as addresses of the member pointers, which the call fills in;
    // AdjustSCItem later reads ApplyLink to find the page's height.
    addTypeCommands(page, 378, {
        {&SortLinks, "SortLinks", "Sort", "Sort the line types", &MapStylesDialog::DoSortLinks},
        {&DeleteLinks, "DeleteLinks", "Delete", "Delete a line type", &MapStylesDialog::DoDeleteLinks},
        {&NewLinks, "NewLinks", "New", "Create a new line type", &MapStylesDialog::DoNewLinks},
        {&ApplyLink, "ApplyLink", "Apply", "Update line type and existing lines", &MapStylesDialog::DoApplyLinks},
    });
}

void MapStylesDialog::SetupLinks(std::int64_t index, bool refill) {
    Map* m = net();
    if (!m)
        return;
    // Refilled before the empty test, so a net without link types also clears the combo's old
    // rows.
    if (refill)
        LinksCombo->Init(LinksText, MenuCombo::Named(m->LinkStyles), index);
    if (m->LinkStyles.isEmpty())
        return;
    // As the combo chooses: an index naming no type loads the last.
    if (index < 0 || index > m->LinkStyles.ubound())
        index = m->LinkStyles.ubound();
    const LinkStyle& t = *m->LinkStyles[index];
    // The mask 511 keeps the pattern and the doubled bit and drops 512, the reverse flag, which
    // has its own check box: 770 gives code 258 with the box checked. The order must match
    // kLinkKinds, since SetMaster reads these codes by the same index.
    const std::int64_t codes[6] = {t.linetyp & 511, t.linedec, t.headtyp, t.headdec, t.tailtyp, t.taildec};
    // Kept for codes without a button. A head code of 12 lights no member, and SetMaster then
    // takes 12 from here instead of 0.
    std::copy(std::begin(codes), std::end(codes), std::begin(linkCodesLoaded_));
    linkLoaded_ = true;
    MasterBut->SetStyle(t);
    MasterBut->refreshNow();
    LinkLine->SetColor(t.line());
    LinkCenter->SetColor(t.center());
    LinkHead->SetColor(t.head());
    LinkTail->SetColor(t.tail());
    LReverse->setValue((t.linetyp & 512) != 0);
    const char* kinds[6] = {"Line", "LineD", "Head", "HeadD", "Tail", "TailD"};
    // Lights the member that carries the code and clears the others in each array, so no pick of
    // the previous type remains.
    for (int k = 0; k < 6; ++k)
        SetLinkButtons(QString::fromLatin1(kinds[k]), codes[k]);
}

void MapStylesDialog::LinksCombo_Action() {
    // The rows have not changed, so only the controls are loaded; a list index of -1 would load
    // the last type.
    SetupLinks(LinksCombo->listIndex(), false);
    // Composes the preview again from the freshly loaded controls, so that it holds what Apply
    // would store.
    SetMaster();
}

void MapStylesDialog::DoApplyLinks() {
    applyType<LinkStyle>(kLinkPage, &Map::LinkStyles,
                         [this](Map& m, std::int64_t index, const QString& name, const QString& step) {
                             // A link type's values change no link's written fields.
                             canvas_->RecordStepKeeping(step, [&](MapParts&) {
                                 // The name goes onto the working type first, because the net's
                                 // type is filled from that object as a whole.
                                 MasterBut->LS->name = name;
                                 // Refills the type object already in the list, so its place and
                                 // identity stay the same.
                                 m.LinkStyles[index]->Constructor(*MasterBut->LS);
                             });
                         });
}

void MapStylesDialog::DoNewLinks() {
    newType<LinkStyle>(kLinkPage, &Map::LinkStyles, [this](Map& m, const QString& name) {
        MasterBut->LS->name = name;
        // The net gets an object of its own. Adding MasterBut's working type itself would let
        // later edits on the page change the stored type without Apply.
        auto type = LinkStyle::Make();
        type->Constructor(*MasterBut->LS);
        m.AddLinkStyle(type);
    });
}

void MapStylesDialog::DoDeleteLinks() {
    // Takes nothing from the page's controls but the index that deleteType passes in, so unsaved
    // edits play no part in what is removed.
    deleteType<LinkStyle>(kLinkPage, &Map::LinkStyles,
                          [](Map& m, std::int64_t index) { m.DeleteLinkStyle(index, false); });
}

void MapStylesDialog::DoSortLinks() {
    // Links refer to their types by number, so the order is handed to the net, which rearranges
    // the list and the links together instead of the dialog moving entries itself.
    sortTypes<LinkStyle>(kLinkPage, &Map::LinkStyles,
                         [](Map& m, const fw::Array<std::int64_t>& order) { m.SortLinkTypes(order); });
}

} // namespace tv

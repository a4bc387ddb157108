// The Link page's decoration buttons: one array a part of the link type, a
// member a code, and the preview composed from the picks.
#include <array>

#include "framework/gui/CheckBox.h"
#include "net/LinkStyle.h"
#include "net/ui/ButtonPalette.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NodeShapeButton.h"
#include "text/ui/Swatch.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// Each kind's array, the field its codes set and the codes of its members.
struct LinkKind {
    const char* name;
    LinkButton* const* (*array)(const MapStylesDialog&);
    std::int64_t LinkStyle::*field;
    const char* codes;
};

const char* const kDecorations = "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22";
const char* const kEnds = "0 1 2 3 4 5 6 7 8 90 91 92 93 94 95";

const LinkKind kLinkKinds[] = {
    {"Line", [](const MapStylesDialog& d) -> LinkButton* const* { return d.LineBut; }, &LinkStyle::linetyp,
     "0 1 2 3 4 5 6 257 258 259 260 261 262"},
    {"LineD", [](const MapStylesDialog& d) -> LinkButton* const* { return d.CenterBut; }, &LinkStyle::linedec,
     kDecorations},
    {"Head", [](const MapStylesDialog& d) -> LinkButton* const* { return d.HeadBut; }, &LinkStyle::headtyp, kEnds},
    {"HeadD", [](const MapStylesDialog& d) -> LinkButton* const* { return d.HeadDBut; }, &LinkStyle::headdec,
     kDecorations},
    {"Tail", [](const MapStylesDialog& d) -> LinkButton* const* { return d.TailBut; }, &LinkStyle::tailtyp, kEnds},
    {"TailD", [](const MapStylesDialog& d) -> LinkButton* const* { return d.TailDBut; }, &LinkStyle::taildec,
     kDecorations},
};

// The kind's place in kKinds; -1 for any other name.
int kindIndex(const QString& kind) {
    for (int k = 0; k < 6; ++k)
        if (kind == QLatin1String(kLinkKinds[k].name))
            return k;
    return -1;
}

// The kind's array as a palette the keyboard walks.
QList<fw::Canvas*> kindPalette(const MapStylesDialog& d, const QString& kind) {
    QList<fw::Canvas*> members;
    for (int i = 0; i <= MapStylesDialog::GetBnd(kind); ++i)
        members.append(d.GetBut(kind, i));
    return members;
}

} // namespace

QString MapStylesDialog::GetValues(const QString& kind) {
    const int k = kindIndex(kind);
    return k < 0 ? QString() : QString::fromLatin1(kLinkKinds[k].codes);
}

int MapStylesDialog::GetBnd(const QString& kind) {
    // Counted once: the loops over an array ask for its bound at every step,
    // and loading a link type runs them for each of the six arrays.
    static const std::array<int, 6> bounds = [] {
        std::array<int, 6> out{};
        for (int k = 0; k < 6; ++k)
            out[k] = int(QString::fromLatin1(kLinkKinds[k].codes).split(QLatin1Char(' '), Qt::SkipEmptyParts).size()) - 1;
        return out;
    }();
    const int k = kindIndex(kind);
    return k < 0 ? -1 : bounds[k];
}

LinkButton* MapStylesDialog::GetBut(const QString& kind, int index) const {
    const int k = kindIndex(kind);
    if (k < 0 || index < 0 || index > GetBnd(kind))
        return nullptr;
    return kLinkKinds[k].array(*this)[index];
}

void MapStylesDialog::SetupBut(const QString& kind) {
    const int k = kindIndex(kind);
    if (k < 0)
        return;
    const QStringList codes = GetValues(kind).split(QLatin1Char(' '));
    for (int i = 0; i <= GetBnd(kind); ++i)
        GetBut(kind, i)->LS.get()->*kLinkKinds[k].field = codes[i].toLongLong();
}

void MapStylesDialog::SetupButtons() {
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    for (int i = 0; i < 12; ++i)
        Shape[i]->Set(i == 11 ? 3 : i / 4, i == 11 ? 0 : i % 4, back, fore);
    for (const LinkKind& k : kLinkKinds)
        SetupBut(QString::fromLatin1(k.name));
}

void MapStylesDialog::DoLinkBut(const QString& kind, int index) {
    for (int i = 0; i <= GetBnd(kind); ++i)
        GetBut(kind, i)->SetValue(i == index);
    ButtonPalette::SetTabStop(kindPalette(*this, kind), index);
    SetMaster();
}

bool MapStylesDialog::LinkBut_MouseDown(const QString& kind, int index) {
    DoLinkBut(kind, index);
    return false;
}

std::int64_t MapStylesDialog::LV(const QString& kind) const {
    const int k = kindIndex(kind);
    if (k < 0)
        return 0;
    for (int i = 0; i <= GetBnd(kind); ++i)
        if (LinkButton* b = GetBut(kind, i); b->value)
            return b->LS.get()->*kLinkKinds[k].field;
    return 0;
}

void MapStylesDialog::SetLinkButtons(const QString& kind, std::int64_t code) {
    const int k = kindIndex(kind);
    if (k < 0)
        return;
    int picked = -1;
    for (int i = 0; i <= GetBnd(kind); ++i) {
        LinkButton* b = GetBut(kind, i);
        b->SetValue(b->LS.get()->*kLinkKinds[k].field == code);
        if (b->value && picked < 0)
            picked = i;
    }
    ButtonPalette::SetTabStop(kindPalette(*this, kind), picked);
}

void MapStylesDialog::SetMaster() {
    std::int64_t codes[6];
    for (int k = 0; k < 6; ++k) {
        const QString kind = QString::fromLatin1(kLinkKinds[k].name);
        bool picked = false;
        for (int i = 0; i <= GetBnd(kind) && !picked; ++i)
            picked = GetBut(kind, i)->value;
        // A code no member carries stays as it was loaded until the user
        // picks a member: an Apply straight after a load changes nothing.
        codes[k] = picked || !linkLoaded_ ? LV(kind) : linkCodesLoaded_[k];
    }
    const std::int64_t line = codes[0] + (LReverse->value() ? 512 : 0);
    MasterBut->LS->Setup(codes[2], codes[3], codes[4], codes[5], line, codes[1], LinkHead->GetColor(),
                         LinkTail->GetColor(), LinkLine->GetColor(), LinkCenter->GetColor());
    MasterBut->refreshNow();
}

} // namespace tv

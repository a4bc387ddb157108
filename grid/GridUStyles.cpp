// The node and link types of analysis nets, from a grid's "Style" value, and
// that value kept at the current layout.
#include <array>

#include <QStringList>

#include "grid/Grid.h"
#include "grid/GridStyleFields.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "util/GeneralUColours.h"

namespace tv::GridU {

namespace {

const QString kStyle = StyleParams::key();

// The colours of fields 8 to 15 in their current meaning. A value of fewer
// than 15 fields has the older order: 8 axes, 9 middle third, 10 highest
// third, 11 dimension lines, 12 plane, 13 label links, 14 connecting lines,
// and no lowest third (white). Empty older fields 11 to 14 take fixed
// colours of their own; any other unreadable field takes the default of the
// meaning it carries.
std::array<fw::Color, 8> coloursOf8To15(const GridStyleFields& f) {
    std::array<fw::Color, 8> c;
    if (f.count() >= 15) {
        for (qsizetype n = 8; n <= 15; ++n)
            c[n - 8] = f.colour(n);
        return c;
    }
    const auto old = [&f](qsizetype field, qsizetype meaning) {
        return GridStyleFields::colourOr(f.raw(field), f.defaultColour(meaning));
    };
    const auto oldOr = [&f](qsizetype field, fw::Color fixed) {
        const QString text = f.raw(field);
        return text.isEmpty() ? fixed : GridStyleFields::colourOr(text, fixed);
    };
    const fw::Color lightGrey = fw::rgb(0xDC, 0xDC, 0xDC);
    c[8 - 8] = oldOr(14, lightGrey);
    c[9 - 8] = fw::rgb(255, 255, 255);
    c[10 - 8] = old(9, 10);
    c[11 - 8] = old(10, 11);
    c[12 - 8] = oldOr(13, lightGrey);
    c[13 - 8] = oldOr(11, fw::rgb(0x9F, 0xDC, 0xFF));
    c[14 - 8] = old(8, 14);
    c[15 - 8] = oldOr(12, fw::rgb(0xFF, 0xCC, 0x00));
    return c;
}

} // namespace

void MakeGridStyles(const fw::Ref<Map>& net, const fw::Ref<Grid>& grid, std::int64_t flags) {
    const GridStyleFields s(*grid);
    const qsizetype n = s.count();
    const std::int64_t f17 = n >= 17 ? s.number(17) : 0;
    const bool showBackground = (f17 & 1) == 0;
    const bool blackAndWhite = (f17 & 2) != 0;

    const std::int64_t size = s.number(1);
    const QString font = s.text(2);
    std::array<fw::Color, 29> c{};
    for (qsizetype k = 3; k <= 7; ++k)
        c[k] = s.colour(k);
    const std::array<fw::Color, 8> middle = coloursOf8To15(s);
    for (qsizetype k = 8; k <= 15; ++k)
        c[k] = middle[k - 8];
    c[28] = s.raw(28).isEmpty() ? c[5] : s.colour(28);

    // The scree colours and the report fonts come from the value only when
    // it has them; an older value takes the default's.
    const QString defaults = grid->DataDefault(kStyle).toString();
    const GridStyleFields t = n >= 18 ? s : GridStyleFields(defaults, defaults);
    for (qsizetype k = 18; k <= 21; ++k)
        c[k] = t.colour(k);

    if (n < 18) {
        QStringList rewritten{QString::number(size), font};
        for (qsizetype k = 3; k <= 15; ++k)
            rewritten.append(GeneralU::encol(c[k]));
        rewritten << QStringLiteral("0") << QStringLiteral("0");
        for (qsizetype k = 18; k <= 21; ++k)
            rewritten.append(GeneralU::encol(c[k]));
        grid->setData(kStyle, StyleParams{rewritten}.format());
    }
    if (!net)
        return;

    MakeTextStyles(grid, t.value());
    const auto node = [&](const char* name, qsizetype text, qsizetype frame, qsizetype fill, fw::Color head,
                          std::int64_t state) {
        net->AddStyle(QString::fromLatin1(name), 0, 0, font, c[text], size, state, c[frame], c[fill], 0, head, 0, 0,
                      0, QString());
    };
    node("gT", 4, 14, 3, c[4], 20);
    node("gE", 5, 5, 8, c[28], 52);
    node("gC", 6, 6, 8, c[13], 52);
    node("gR", 7, 11, 10, c[9], 52);
    if (flags & 8)
        node("gS", 18, 19, 20, c[21], 309);

    net->setCL(0);
    net->setBW(blackAndWhite);
    net->setBackground(showBackground);
    // The stored fill, not the grey that painting a black-and-white net
    // would report: the net shows its own colours unless it is itself BW.
    net->SetBackColor(net->Styles[0]->fillc);

    if (flags & 2) {
        const fw::Color black;
        net->AddLinkStyle(QStringLiteral("Arrow"), 1, black, black);
        net->AddDefaults();
        if (flags & 4) {
            net->AddLinkStyle(QStringLiteral("gL"), 0, c[12], black);
            net->AddLinkStyle(QStringLiteral("gA"), 0, c[14], black);
            net->AddLinkStyle(QStringLiteral("gD"), 0, c[13], black);
            net->AddLinkStyle(QStringLiteral("gP"), 0, c[15], black);
        }
    }
}

void FixGridStyles(const fw::Ref<Grid>& grid) {
    const StyleParams d = StyleParams::parse(grid->DataDefault(kStyle).toString());
    StyleParams own = StyleParams::of(*grid);
    // Without a default there is no length to bring the value to.
    if (own.count() == d.count() || d.count() == 0)
        return;
    if (own.count() < 15) {
        MakeGridStyles(nullptr, grid, 0);
        own = StyleParams::of(*grid);
    }
    StyleParams fixed;
    for (int k = 1; k <= d.count(); ++k)
        fixed.setField(k, k <= own.count() ? own.field(k) : d.field(k));
    grid->setData(kStyle, fixed.format());
}

} // namespace tv::GridU

// The SOCIO meta grid: the other grids of the set as elements of a class
// grid whose one real-number construct holds each one's link to a target
// grid, split at a cut-off into "low" and "high".
#include "analysis/GridSOCIO.h"
#include "framework/core/Exceptions.h"
#include "grid/Construct.h"
#include "grid/cRange.h"

namespace tv {

fw::Array<QString> GridSOCIO::MakeMetaGrid(const fw::Ref<Grid>& grid, std::int64_t t, double cutoff) {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::MakeMetaGrid: no analysis has run"));
    if (t < 0 || t > Bound())
        throw fw::OutOfBoundsException(QStringLiteral("Choose the grid the others are linked to (no grid %1 in the "
                                                      "set of %2).")
                                           .arg(t + 1)
                                           .arg(Bound() + 1));
    // The class grid's element step (identifier, duplicate check, element)
    // is written out here; opening the grid and the alert about duplicates
    // are the window's, which gets the duplicates back (this layer opens no
    // window).
    const std::int64_t flags = grid->Data(QStringLiteral("ClassFlags")).toInt64();
    QStringList names, seen;
    fw::Array<QString> duplicates;
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        if (i == t)
            continue;
        const QString id = GetGrid(i)->MakeGridID(flags, QString());
        if (seen.contains(id))
            duplicates.append(id);
        else
            seen.append(id);
        grid->AddElement1(id, QString(), 1);
        names.append(id);
    }
    const QString target = GetGrid(t)->MakeGridID(flags, QString());
    grid->setData(QStringLiteral("Annotation"), names.join(QStringLiteral(", ")));
    grid->setData(QStringLiteral("Context"),
                  QStringLiteral("links from ") + QString::number(Bound()) + QStringLiteral(" grids to ") + target);
    fw::Array<double> links;
    double lowest = 0, highest = 0;
    for (std::int64_t j = 0; j <= Bound(); ++j) {
        if (j == t)
            continue;
        const double v = MatchG->GetData(j, t);
        if (links.isEmpty()) {
            lowest = highest = v;
        } else {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        links.append(v);
    }
    auto c = grid->AddConstruct(QStringLiteral("F"));
    c->setmDP(2);
    c->Ranges[0]->Name = target;
    c->Ranges[0]->Min = lowest;
    c->Ranges[0]->Max = highest;
    c->Ranges.append(fw::Ref<cRange>::make(lowest, cutoff - 0.01, QStringLiteral("low"), false));
    c->Ranges.append(fw::Ref<cRange>::make(cutoff, highest, QStringLiteral("high"), false));
    for (qsizetype k = 0; k < links.count(); ++k)
        c->SetValue(k, fw::Variant(links[k] - lowest));
    return duplicates;
}

} // namespace tv

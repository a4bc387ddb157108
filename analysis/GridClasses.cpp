// The covers of a grid's categories, and the queries on them.
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/DataException.h"

namespace tv {

namespace {

// Names either a class or a category of a construct: an empty construct text means that index
// counts classes, otherwise it counts that construct's categories.
struct ClassKey {
    QString construct;
    std::int64_t index = 0;
};

ClassKey classKey(const QString& text) {
    const fw::Fields fields(text, QStringLiteral("\t"));
    return {fields.text(2), fw::toInt64(fw::val(fields.view(3)))};
}

} // namespace

// Rebuilds the covers only if the meta text or the number of elements or constructs has changed,
// and returns true if it did. Code that reads covers calls this first.
bool Grid::SetupClassCover(const QString& coverMeta) {
    // Covers hold one bit per element: added, removed or moved items make
    // them stale whatever the meta text.
    const std::int64_t ne = Elements->Count(), nc = Constructs->Count();
    if (fw::sameExact(coverMeta, mCoverMeta) && ne == coverElements_ && nc == coverConstructs_)
        return false;
    Constructs->SetupCover(coverMeta);
    Classes->SetupCover();
    // The key is stored after both set-ups, so if one of them throws, the old key stays and the
    // next call with this text tries again.
    mCoverMeta = coverMeta;
    coverElements_ = ne;
    coverConstructs_ = nc;
    return true;
}

// Returns the positive set of a class or category, after refreshing the covers. An unknown class
// throws, with its number counted from 1 in the message.
fw::Ref<BitVector> Grid::Query(const QString& text, const QString& coverMeta) {
    SetupClassCover(coverMeta);
    const ClassKey s = classKey(text);
    if (s.construct.isEmpty()) {
        const auto c = s.index >= 0 ? Classes->GetClass(s.index) : fw::Ref<cClass>();
        if (!c)
            throw DataException(QStringLiteral("There is no class %1 to query").arg(s.index + 1));
        return c->GetPosCover();
    }
    const auto c = Constructs->GetConstruct(fw::toInt64(fw::val(s.construct)));
    // The first range stands for the construct itself, so category 0 is found at Ranges[1].
    return c->Ranges[qsizetype(s.index + 1)]->GetPosCover();
}

std::int64_t Grid::QueryN(const QString& text, const QString& coverMeta) { return Query(text, coverMeta)->Count(); }

QString Grid::MakeClassLabel(const QString& text, const QString& separator) {
    const ClassKey s = classKey(text);
    // Unlike Query, an unknown or negative class index gives an empty label here and no exception.
    if (s.construct.isEmpty())
        return s.index >= 0 && Classes->GetClass(s.index) ? Classes->GetClass(s.index)->name : QString();
    const auto c = Constructs->GetConstruct(fw::toInt64(fw::val(s.construct)));
    return c->GetName() + separator + c->GetCatLabel(s.index + 1);
}

fw::Ref<BitVector> Grid::GetEBV(bool value) { return fw::Ref<BitVector>::make(Elements->Count(), value); }

fw::Ref<BitVectorCompPair> Grid::GetEBVCP() { return fw::Ref<BitVectorCompPair>::make(Elements->Count(), true); }

} // namespace tv

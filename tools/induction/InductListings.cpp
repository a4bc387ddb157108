// The induction listing and the Debug listing of an induction data set.
#include "framework/core/Numbers.h"
#include "util/OStream.h"
#include "tools/induction/cIAttribute.h"
#include "tools/induction/cIValue.h"
#include "tools/induction/cInduct.h"
#include "util/BitVector.h"
#include "util/NumU.h"

namespace tv {

void cInduct::Induct(std::int64_t a, OStream& out) const {
    // Tested while a is still signed, since the cast below would turn -1 into a huge index.
    if (a < 0 || a >= Getna())
        return;
    const cIAttribute& target = *Att[std::size_t(a)];
    for (const auto& t : target.values) {
        // A case whose target is missing is in both sets of the value, so GetPos and GetNeg both
        // leave it out, and corr plus err can be less than the number of cases.
        const fw::Ref<BitVector> P = t->GetPos();
        const fw::Ref<BitVector> N = t->GetNeg();
        out.Writeln(target.name + QStringLiteral(" = ") + t->name + QStringLiteral("  corr=") + fw::str(P->Count())
                    + QStringLiteral("  err=") + fw::str(N->Count()));
        GetBestClause(a, P, N, out);
    }
}

void cInduct::GetBestClause(std::int64_t a, const fw::Ref<BitVector>& P, const fw::Ref<BitVector>& N,
                            OStream& out) const {
    for (std::size_t i = 0; i < Att.size(); ++i)
        if (std::int64_t(i) != a)
            Att[i]->GetBestClause(P, N, out);
}

void cIAttribute::GetBestClause(const fw::Ref<BitVector>& P, const fw::Ref<BitVector>& N, OStream& out) const {
    const std::int64_t nP = P->Count();
    const std::int64_t nN = N->Count();
    for (const auto& w : values) {
        const std::int64_t corr = w->GetPos()->CountAND(P);
        // Counted from mTrue, not GetPos, so a missing case counts against the condition but never
        // for it. With P = {0, 1}, N = {2, 3}, this value read in case 0, another in case 2 and
        // "?" in 1 and 3, mTrue is {0, 1, 3} and GetPos is {0}: corr = 1, err = 1 from case 3.
        const std::int64_t err = w->mTrue->CountAND(N);
        const double bin = NumU::Binomial(corr, err, nP, nN);
        const double inf = NumU::EntropyReduction(corr, err, nP, nN);
        out.Writeln(QStringLiteral("  ") + name + QStringLiteral(" = ") + w->name + QStringLiteral(" corr=")
                    + fw::str(corr) + QStringLiteral(" err=") + fw::str(err) + QStringLiteral("  bin=") + fw::str(bin)
                    + QStringLiteral("  inf=") + fw::str(inf));
    }
}

void cInduct::Debug(std::int64_t i, OStream& out) const {
    if (i < 0 || i >= Getna())
        return;
    Att[std::size_t(i)]->Debug(out);
}

void cIAttribute::Debug(OStream& out) const {
    for (const auto& v : values)
        v->Debug(out);
}

void cIValue::Debug(OStream& out) const {
    out.Writeln(name);
    GetPos()->Dump(out);
    GetNeg()->Dump(out);
}

} // namespace tv

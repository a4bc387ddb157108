// Scoring a knowledge net against a grid: for each output construct and
// each element, the element's literals on every other construct are set as
// evidence, the net infers (or abduces), and its values of the construct's
// literal nodes are compared with the element's literals there.
#include "net/knowledge/KNet.h"

#include <algorithm>

#include "framework/core/Clock.h"
#include "framework/core/KnownCast.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "net/knowledge/KNode.h"
#include "net/knowledge/KState.h"
#include "net/knowledge/KU.h"
#include "util/OStream.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QString kNot = QStringLiteral("\u00AC");

// The construct at a plain index, read without touching its reversed flag.
fw::Ref<Construct> gridConstructAt(Grid& grid, std::int64_t i) {
    return fw::knownCast<Construct>((*grid.Constructs->data)[i].toObject());
}

QStringList literals(Grid& grid, std::int64_t construct, std::int64_t element) {
    const fw::Ref<fw::Array<QString>> list = gridConstructAt(grid, construct)->GetTruthValA(element, kNot);
    QStringList out;
    if (list)
        for (qsizetype k = 0; k < list->count(); ++k)
            out << (*list)[k];
    return out;
}

// The node a literal names and the code it stands for (1 true, 2 false). The
// name is cleaned as labels are, so a "$" in a range name still matches.
KNode* literalNode(const KNodes& nodes, QString literal, std::uint32_t& code) {
    code = 1;
    if (literal.startsWith(kNot)) {
        code = 2;
        literal.remove(0, kNot.size());
    }
    std::int64_t unused = 0;
    return nodes.GetNodeByName(KU::CleanStr(literal, unused, QStringLiteral("_"), QStringLiteral("$")));
}

QString blanksShown(QString literal) { return literal.replace(QLatin1Char(' '), QLatin1Char('_')); }

void sortText(QStringList& list) {
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return fw::compareText(a, b) < 0; });
}

} // namespace

QStringList KNet::GridSet(Grid& grid, std::int64_t target, std::int64_t element, std::int64_t last) {
    QStringList result;
    for (std::int64_t i = 0; i <= last; ++i) {
        const QStringList found = literals(grid, i, element);
        if (i == target) {
            result = found;
            continue;
        }
        for (const QString& literal : found) {
            std::uint32_t code = 0;
            if (KNode* node = literalNode(*mNodes, literal, code))
                node->SetTVTo(*this, code);
        }
    }
    return result;
}

QString KNet::GridInference(const fw::Ref<Grid>& grid, std::int64_t n, bool flag) {
    currWhy = 0;
    if (!grid)
        return QStringLiteral("No grid");
    const double started = fw::Clock::microseconds();
    if (!OSE)
        OSE = fw::Ref<OStream>::make(QStringLiteral("-0"), 2000);
    KState snapshot(*this);
    const std::int64_t ne = grid->Getne();
    const std::int64_t nc = grid->Getnc();
    KNode* targetNode = n >= 0 ? &(*mNodes)[n] : nullptr;
    double inference = 0;
    for (std::int64_t i = 0; i < nc; ++i) {
        const fw::Ref<Construct> construct = gridConstructAt(*grid, i);
        if (!construct->Output())
            continue;
        // A construct without a name is named by its poles.
        const QString name = construct->GetName();
        writeln(QStringLiteral("Inferences for: ") + name);
        std::int64_t correct = 0;
        std::int64_t scored = 0;
        for (std::int64_t k = 0; k < ne; ++k) {
            if (targetNode)
                targetNode->SetTVTo(*this, 1);
            QStringList expected = GridSet(*grid, i, k, nc - 1);
            const double before = fw::Clock::microseconds();
            if (flag)
                Infer(-1, true);
            else
                Abduct(n);
            inference += fw::Clock::microseconds() - before;
            ++scored;
            QStringList symbols;
            bool ok = true;
            for (QString& literal : expected) {
                std::uint32_t code = 0;
                KNode* node = literalNode(*mNodes, literal, code);
                literal = blanksShown(literal);
                if (!node) {
                    ok = false;
                    continue;
                }
                symbols << node->SymStr();
                if (node->TV() != code)
                    ok = false;
            }
            if (ok)
                ++correct;
            sortText(symbols);
            sortText(expected);
            writeln(StringU::NStr(double(k + 1), QStringLiteral("###"), QStringLiteral(" ")) + QStringLiteral(": ")
                    + name + QStringLiteral(": ") + symbols.join(QStringLiteral(", ")) + QStringLiteral(" (")
                    + expected.join(QStringLiteral(", ")) + QStringLiteral(") ")
                    + grid->GetElements()->GetElement(k)->name + (ok ? QString() : QStringLiteral(" *")));
            snapshot.RestoreState();
        }
        writeln(QStringLiteral("Correct: ") + QString::number(correct) + QLatin1Char('/') + QString::number(scored)
                + GeneralU::gEOL);
    }
    return StringU::SecsStr(fw::Clock::microseconds() - started) + QStringLiteral("  ") + StringU::SecsStr(inference);
}

} // namespace tv

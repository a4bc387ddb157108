// The keyed operations scripts call: the first key and the number of keys
// choose what is done, the further keys are its arguments.
#include "net/knowledge/KNet.h"

#include "framework/core/Text.h"
#include "net/NetException.h"
#include "net/knowledge/KNode.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Turns script keys into calls on the net and hands the results back as plain values or tables.
// The entry points give keyed a closure that matches the first key and the key count, parses the
// further keys, and returns or throws NetException. keyed wraps that closure, so a failed call
// puts node words, agendas and level back before the error leaves. The closures test the key count
// before isKey, which reads keys[0] and needs a non-empty list.
bool isKey(const std::vector<fw::Variant>& keys, const char* name) {
    return fw::sameText(keys[0].toString(), QLatin1String(name));
}

// A whole decimal number with an optional sign; anything else is refused in words.
std::int64_t keyNumber(const fw::Variant& key) {
    const QString text = key.toString();
    bool ok = false;
    // The whole text must parse in base 10, so "010" reads as ten while "0x10", "1.5" and an empty
    // text are refused, as is a value beyond 64 bits.
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok)
        throw fw::InvalidArgumentException(QStringLiteral("\"%1\" is not a whole number").arg(text));
    return std::int64_t(v);
}

std::uint32_t word(const fw::Variant& key) {
    const std::int64_t v = keyNumber(key);
    // Checked while still 64 bits wide: after narrowing, -1 would have become 4294967295 and
    // passed.
    if (v < 0 || v > 0xFFFFFFFFll)
        throw fw::InvalidArgumentException(
            QStringLiteral("\"%1\" is not a truth-value word (0 to 4294967295)").arg(key.toString()));
    return std::uint32_t(v);
}

// "True"/"False" in any case, or a whole number (not 0 is true).
bool flag(const fw::Variant& key) {
    const QString text = key.toString();
    if (fw::sameText(text, QStringLiteral("true")))
        return true;
    if (fw::sameText(text, QStringLiteral("false")))
        return false;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok)
        throw fw::InvalidArgumentException(QStringLiteral("\"%1\" is neither True, False nor a number").arg(text));
    // "0" gives false, "2" and "-1" give true; an empty text has already thrown.
    return v != 0;
}

template <class T>
fw::Array<T> toArray(const std::vector<T>& v) {
    return fw::Array<T>(QList<T>(v.begin(), v.end()));
}

} // namespace

// Runs one keyed operation: current reason 0, fresh step and row budgets, and on
// any error every node's word, the agendas and the level as they were; the
// error then names the call and keeps its own reason after ": ".
template <class F>
auto KNet::keyed(const char* prefix, const std::vector<fw::Variant>& keys, F&& body) {
    currWhy = 0;
    steps_ = 0;
    rowBytes_ = 0;
    const std::vector<std::int64_t> words = mNodes->GetTV();
    const std::int64_t level = mLevel;
    const bool incoherent = mIncoherent;
    try {
        return body();
    } catch (fw::RuntimeException& e) {
        // SetTVTo also recomputes the flags, which can put nodes back on an agenda and raise
        // mIncoherent; hence the words go first and the agendas, level and mIncoherent are reset
        // after them.
        for (std::size_t i = 0; i < words.size(); ++i)
            mNodes->mNodes[i]->SetTVTo(*this, std::uint32_t(words[i]));
        KNP = nullptr;
        KNS = nullptr;
        if (KNE)
            KNE->Empty();
        mLevel = level;
        mIncoherent = incoherent;
        QString message = QLatin1String(prefix)
                        + StringU::JoinVariants(fw::Array<fw::Variant>(QList<fw::Variant>(keys.begin(), keys.end())),
                                                QStringLiteral(", "))
                        + QLatin1Char(')');
        if (!e.message().isEmpty())
            message += QStringLiteral(": ") + e.message();
        // The exception is held by reference, so the bare throw below passes on the same object,
        // type kept, with a text such as kGet(TV, x): "x" is not a whole number.
        e.setMessage(message);
        throw;
    }
}

fw::Variant KNet::kGet(const std::vector<fw::Variant>& keys, const fw::Ref<fw::Dictionary>&,
                       const fw::Ref<fw::Dictionary>&, const fw::Ref<Grid>& grid) {
    return keyed("kGet(", keys, [&]() -> fw::Variant {
        const std::size_t count = keys.size();
        if (count == 0)
            return {};
        // Bound is the highest index, so five nodes give 4 + 1.
        if (count == 1 && isKey(keys, "NN"))
            return fw::Variant::fromInt64(mNodes->Bound() + 1);
        if (count == 2) {
            // Returns the whole word, not only the truth bits: a node true for reason 3 can answer
            // 49, which is 0x31.
            if (isKey(keys, "TV"))
                return fw::Variant::fromInt64(std::int64_t((*mNodes)[keyNumber(keys[1])].mTV));
            if (isKey(keys, "Node"))
                return fw::Variant((*mNodes)[keyNumber(keys[1])].DataStr());
            if (isKey(keys, "NodeClicked"))
                return fw::Variant::fromInt64(mNodeMap[keyNumber(keys[1])]);
            if (isKey(keys, "NodeNamed"))
                return fw::Variant::fromInt64(mNodes->GetNodeNumByName(keys[1].toString()));
            if (isKey(keys, "NodeName"))
                return fw::Variant((*mNodes)[keyNumber(keys[1])].mName);
            if (isKey(keys, "NodeSymbol"))
                return fw::Variant((*mNodes)[keyNumber(keys[1])].SymStr());
            if (isKey(keys, "Models")) {
                // SetOState comes before the run and GetOS after it. The answer is the model
                // count, a tab and the text, so it starts with "0" and a tab when a node is
                // refuted both ways.
                SetOState(keyNumber(keys[1]));
                const std::int64_t models = Models();
                return fw::Variant(QString::number(models) + QLatin1Char('\t') + GetOS());
            }
        }
        if (count == 3 && isKey(keys, "Abduct")) {
            const std::int64_t n = keyNumber(keys[1]);
            SetOState(keyNumber(keys[2]));
            Abduct(n);
            return fw::Variant(GetOS());
        }
        if (count >= 4) {
            if (isKey(keys, "Infer")) {
                const std::int64_t n = keyNumber(keys[1]);
                // The fourth key is read ahead of SetOState, so a bad flag throws before that
                // call; keyed does not put the output setting back.
                const bool explore = flag(keys[3]);
                SetOState(keyNumber(keys[2]));
                Infer(n, explore);
                return fw::Variant(GetOS());
            }
            if (isKey(keys, "Grid")) {
                const std::int64_t n = keyNumber(keys[1]);
                // The order differs from Infer: here the flag is the third key and the SetOState
                // number the fourth. True makes GridInference infer, false makes it abduct with n.
                const bool work = flag(keys[2]);
                SetOState(keyNumber(keys[3]));
                const QString times = GridInference(grid, n, work);
                return fw::Variant(times + QLatin1Char('\t') + GetOS());
            }
        }
        // A known name with the wrong number of keys falls through to here as well, for instance
        // "TV" without a node number.
        throw NetException();
    });
}

fw::Array<std::int64_t> KNet::kGetAI(const std::vector<fw::Variant>& keys) {
    return keyed("kGetAI(", keys, [&]() -> fw::Array<std::int64_t> {
        if (keys.size() == 1 && isKey(keys, "TV"))
            return toArray(mNodes->GetTV());
        if (keys.size() == 2 && isKey(keys, "NodeData"))
            return toArray((*mNodes)[keyNumber(keys[1])].GetData());
        throw NetException();
    });
}

void KNet::kSet(const std::vector<fw::Variant>& keys, const fw::Ref<fw::Dictionary>&,
                const fw::Ref<fw::Dictionary>&) {
    keyed("kSet(", keys, [&]() -> int {
        const std::size_t count = keys.size();
        if (count == 0)
            return 0;
        if (count == 1 && isKey(keys, "Necessary")) {
            SetNecessary();
            return 0;
        }
        if (count == 2 && isKey(keys, "xxx"))
            return 0;
        if (count == 3 && isKey(keys, "TV")) {
            KNode& node = (*mNodes)[keyNumber(keys[1])];
            // Replaces the whole word, so "1" also drops the reason, marks and high half the node
            // had. No Propagate call follows.
            node.SetTVTo(*this, word(keys[2]));
            return 0;
        }
        if (count == 4 && isKey(keys, "Line"))
            return 0;
        if (count >= 5 && isKey(keys, "NewLineType"))
            return 0;
        throw NetException();
    });
}

fw::Array2D<std::int64_t> KNet::kGetA2I(const std::vector<fw::Variant>& keys) {
    return keyed("kGetAI(", keys, [&]() -> fw::Array2D<std::int64_t> {
        if (keys.size() == 1 && isKey(keys, "xxx"))
            return {};
        if (keys.size() == 2 && isKey(keys, "Links")) {
            const std::vector<KLinks::Row> rows = (*mNodes)[keyNumber(keys[1])].GetLinks();
            // The constructor takes the highest indices, not sizes: three rows of five columns
            // give (2, 4), and a node without links gives -1 for the rows.
            fw::Array2D<std::int64_t> table(qsizetype(rows.size()) - 1, 4);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < 5; ++c)
                    table(qsizetype(r), qsizetype(c)) = rows[r][c];
            return table;
        }
        if (keys.size() == 2 && isKey(keys, "Probes"))
            return GetProbes(flag(keys[1]));
        throw NetException();
    });
}

fw::Array<QString> KNet::kGetA(const std::vector<fw::Variant>& keys) {
    return keyed("kGetAI(", keys, [&]() -> fw::Array<QString> {
        if (keys.size() == 1 && isKey(keys, "Names"))
            return GetNodeNames();
        if (keys.size() == 2 && isKey(keys, "xxx"))
            return {};
        throw NetException();
    });
}

fw::Array<QString> KNet::GetNodeNames() const {
    fw::Array<QString> names;
    // Names follow the order of mNodes, so an entry's position matches that of the same node in
    // the "TV" table.
    for (const KNode* n : mNodes->mNodes)
        names.append(n->mName);
    return names;
}

} // namespace tv

// A grid's classes of elements: the class line, the terms' covers and texts,
// the dependency order, and validation after deletions.
#include "grid/cClasses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/cRange.h"
#include "util/OStream.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QChar kTab(9);

QString logicName(const QString& text) { return StringU::CleanStr(text, QStringLiteral("_")); }

// A whole number of a class line, or nothing when the word is not one
// (digits with an optional sign, within 64 bits).
std::optional<std::int64_t> wholeNumber(QStringView word) {
    bool ok = false;
    // An empty word, such as two blanks in a row leave after a split, fails here like any other
    // text that is no number.
    const qlonglong v = word.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::int64_t(v);
}

} // namespace

// --- construct terms: covers and texts ---------------------------------------------------

fw::Ref<BitVectorCompPair> cConCats::GetCover(Grid& grid) const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    // An output construct gets the same cover that a class without construct terms starts from;
    // its categories and negation play no part in the cover.
    if (c->Output())
        return grid.GetEBVCP();
    // Gives nil for an entry outside the ranges or one whose cover has not been set up, so a
    // category that no longer fits the ranges is passed over instead of being read.
    const auto rangeCover = [&](std::int64_t r) -> fw::Ref<BitVectorCompPair> {
        if (r < 0 || r > c->Ranges.ubound() || !c->Ranges[r]->mCover)
            return {};
        return fw::Ref<BitVectorCompPair>::make(*c->Ranges[r]->mCover, false);
    };
    fw::Ref<BitVectorCompPair> cover;
    if (mCats.empty()) {
        // A term without categories means the construct as a whole, which is range entry 0.
        cover = rangeCover(0);
    } else {
        for (const auto& p : mCats) {
            // Categories count from 0 but the ranges have the whole scale in front, so category 2
            // reads entry 3.
            auto next = rangeCover(p->idx + 1);
            if (!next)
                continue;
            if (cover)
                cover->ORIn(*next);
            else
                cover = next;
        }
    }
    if (!cover)
        return grid.GetEBVCP();
    // The negation applies once to the united cover: a negated term on categories 0 and 1 means
    // neither of them, not one of them missing.
    return mNeg ? cover->Operator_Negate() : cover;
}

// Unlike GetCover, this does not test the ranges: every category must have an entry in the
// construct's list with its cover set. A term without categories has no whole-scale fallback here.
fw::Ref<BitVectorCompPair> cConCats::GetCover1(Grid& grid) const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    if (c->Output())
        return grid.GetEBVCP();
    fw::Ref<BitVectorCompPair> cover;
    for (const auto& p : mCats) {
        const auto& range = c->Ranges[p->idx + 1];
        const fw::Ref<BitVectorCompPair> next = fw::Ref<BitVectorCompPair>::make(*range->mCover, false);
        if (cover)
            cover->ORIn(*next);
        else
            cover = next;
    }
    // Without categories this returns nil, so the caller must test the result before using it.
    if (!mNeg)
        return cover;
    if (!cover)
        throw fw::NilObjectException(QStringLiteral("A negated construct term without categories has no cover"));
    return cover->Operator_Negate();
}

fw::Ref<BitVectorCompPair> cConCats::GetCoverx(Grid& grid) const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    if (c->Output())
        return grid.GetEBVCP();
    // Range 0's cover is the start even when the term has categories, which are then united with
    // it. Entry 0 and each category's entry must have their covers set.
    auto cover = fw::Ref<BitVectorCompPair>::make(*c->Ranges[0]->mCover, false);
    for (const auto& p : mCats)
        cover->ORIn(*c->Ranges[p->idx + 1]->mCover);
    return mNeg ? cover->Operator_Negate() : cover;
}

void cConCats::Write(OStream& out, bool writtenSoFar, bool asRules) const {
    const auto c = mConstruct();
    if (!c)
        return;
    // Tested before writtenSoFar, so in rule form an output term gets "and entails" even when no
    // other term precedes it.
    if (asRules && c->Output())
        out.write(QStringLiteral(" and entails "), QStringLiteral("Semantic"), QStringLiteral("B"));
    else if (writtenSoFar)
        out.write(QStringLiteral(" and "), QStringLiteral("Logical"), QStringLiteral("B"));
    if (mNeg)
        out.write(QStringLiteral("not "), QStringLiteral("Link"), QString());
    if (mCats.empty()) {
        // The name stands alone here and is taken from GetName; GetNameStr, used below, may be
        // empty, in which case only the labels are written.
        out.write(c->GetName(), QStringLiteral("Construct"), QString());
        return;
    }
    const QString name = c->GetNameStr();
    // The name follows each category, so a negated term on short and tall of a construct named
    // height reads "not short height or tall height".
    for (std::size_t i = 0; i < mCats.size(); ++i) {
        if (i > 0)
            out.write(QStringLiteral(" or "), QStringLiteral("Link"), QString());
        // GetCatLabel takes the place within mCats, not the category number.
        out.write(GetCatLabel(std::int64_t(i)), QStringLiteral("Value"), QString());
        if (!name.isEmpty())
            out.write(QStringLiteral(" ") + name, QStringLiteral("Construct"), QString());
    }
}

void cConCats::Write1(OStream& out, bool writtenSoFar, bool asRules) const {
    const auto c = mConstruct();
    if (!c)
        return;
    // There would be nothing to put after " is ", so Write words a whole construct.
    if (mCats.empty()) {
        Write(out, writtenSoFar, asRules);
        return;
    }
    if (asRules && c->Output())
        out.write(QStringLiteral(" and entails "), QStringLiteral("Semantic"), QStringLiteral("B"));
    else if (writtenSoFar)
        out.write(QStringLiteral(" and "), QStringLiteral("Logical"), QStringLiteral("B"));
    const QString name = c->GetNameStr();
    // The name comes once and first, so the term that Write gives as "not short height or tall
    // height" reads "height is not short or tall" here.
    out.write(name, QStringLiteral("Construct"), QString());
    out.write(QStringLiteral(" is "), QStringLiteral("Link"), QString());
    if (mNeg)
        out.write(QStringLiteral("not "), QStringLiteral("Link"), QString());
    // With no name to carry the construct's style, the labels take it instead.
    const QString labelStyle = name.isEmpty() ? QStringLiteral("Construct") : QStringLiteral("Value");
    for (std::size_t i = 0; i < mCats.size(); ++i) {
        if (i > 0)
            out.write(QStringLiteral(" or "), QStringLiteral("Link"), QString());
        out.write(GetCatLabel(std::int64_t(i)), labelStyle, QString());
    }
}

void cConCats::WriteLogic(OStream& out, bool writtenSoFar, bool asRules, const QString& letters) const {
    const auto c = mConstruct();
    if (!c)
        return;
    // The letters argument reaches the entailment sign and the names; the joining sign, brackets
    // and negation are written without it.
    if (asRules && c->Output())
        out.write(QStringLiteral("  ⊑ "), QStringLiteral("Logical"), letters);
    else if (writtenSoFar)
        out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
    if (mNeg)
        out.write(QStringLiteral("¬"), QStringLiteral("Logical"), QString());
    if (mCats.empty()) {
        out.write(logicName(c->GetName()), QStringLiteral("Construct"), letters);
        return;
    }
    const QString name = c->GetNameStr();
    const QString suffix = name.isEmpty() ? QString() : QStringLiteral(" ") + name;
    // The negation sign is already out, so the brackets make it cover the whole union. A single
    // category needs none.
    const bool several = mCats.size() > 1;
    if (several)
        out.write(QStringLiteral("("), QStringLiteral("Logical"), QString());
    for (std::size_t i = 0; i < mCats.size(); ++i) {
        if (i > 0)
            out.write(QStringLiteral(" ⊔ "), QStringLiteral("Logical"), QString());
        // The label and name are joined before cleaning, so both go through logicName as one
        // symbol.
        out.write(logicName(GetCatLabel(std::int64_t(i)) + suffix), QStringLiteral("Construct"), letters);
    }
    if (several)
        out.write(QStringLiteral(")"), QStringLiteral("Logical"), QString());
}

QString cConCats::GetDescription() const {
    const auto c = mConstruct();
    if (!c)
        return {};
    const QString negation = mNeg ? QStringLiteral("not ") : QString();
    // A whole construct has no category to name: its name alone, as the
    // words of Write give it.
    if (mCats.empty())
        return negation + c->GetName();
    const QString name = c->GetNameStr();
    QStringList labels;
    for (std::size_t i = 0; i < mCats.size(); ++i)
        labels << GetCatLabel(std::int64_t(i));
    // Gives the wording of Write1 as plain text, for example "height is not short or tall", and
    // leaves out " is " when the construct has no name to show.
    return (name.isEmpty() ? QString() : name + QStringLiteral(" is ")) + negation + labels.join(QStringLiteral(" or "));
}

QStringList cConCats::GetNodeLabels() const {
    const auto c = mConstruct();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The construct of a construct term has gone"));
    const QString name = c->GetNameStr();
    if (mCats.empty())
        return {name};
    const QString suffix = name.isEmpty() ? QString() : QStringLiteral(" ") + name;
    // Categories short and tall of height give three labels: "short height", "tall height" and
    // "short or tall height". One category gives just its own. The term's negation is not shown in
    // any of them.
    QStringList labels, plain;
    for (std::size_t i = 0; i < mCats.size(); ++i) {
        plain << GetCatLabel(std::int64_t(i));
        labels << plain.back() + suffix;
    }
    if (mCats.size() > 1)
        labels << plain.join(QStringLiteral(" or ")) + suffix;
    return labels;
}

// --- one class: line, cover, texts ----------------------------------------------------------

fw::Ref<cClass> cClass::New(const fw::Ref<cClasses>& list, const QString& name) {
    auto c = fw::Ref<cClass>::make(name);
    c->setitsClasses(list);
    return c;
}

bool cClass::IsTop() const {
    // Negated class terms do not count, and a class without class terms is a top class too.
    return std::none_of(mClassTerms.begin(), mClassTerms.end(), [](const fw::Ref<cClassterm>& t) { return !t->mNeg; });
}

bool cClass::ValidateClass(const std::set<const Construct*>& constructs, const std::set<const cClass*>& classes) {
    bool removed = false;
    // Runs from the end so that erasing a term does not shift those still to be visited.
    // ValidateCC comes first in the test because it also updates the categories of a term that
    // stays.
    for (std::size_t i = mConcats.size(); i-- > 0;)
        if (mConcats[i].ValidateCC() || !constructs.count(mConcats[i].mConstruct().get())) {
            mConcats.erase(mConcats.begin() + std::ptrdiff_t(i));
            removed = true;
        }
    for (std::size_t i = mClassTerms.size(); i-- > 0;)
        if (mClassTerms[i]->ValidateCT() || !classes.count(mClassTerms[i]->mClass().get())) {
            mClassTerms.erase(mClassTerms.begin() + std::ptrdiff_t(i));
            removed = true;
        }
    return removed;
}

// The copied class terms still refer to the same classes as the originals; cClasses::Clone
// redirects them when a whole list is copied.
fw::Ref<cClass> cClass::Clone() const {
    auto c = fw::Ref<cClass>::make(name);
    c->wrClasses = wrClasses;
    c->mNote = mNote;
    for (const auto& t : mClassTerms)
        c->mClassTerms.push_back(t->Clone());
    for (const auto& t : mConcats)
        c->mConcats.push_back(t.Clone());
    return c;
}

void cClass::ReplaceWith(const cClass& other) {
    // Working from a copy gives this class term objects of its own, so later edits do not reach
    // the other class. The link to the list is left alone, and SetupCover must run again before
    // the cover matches the new terms.
    const auto copy = other.Clone();
    name = copy->name;
    mNote = copy->mNote;
    // A clone has number 0, so the list must run Setidx before this class's number can be used
    // again.
    idx = copy->idx;
    mFlags = copy->mFlags;
    mClassTerms = copy->mClassTerms;
    mConcats = copy->mConcats;
}

QString cClass::Encode() const {
    // Relies on the idx values of the referred classes, so they must be current when this is
    // called.
    return Encode([](const cClass& c) { return c.idx; });
}

QString cClass::Encode(const std::function<std::int64_t(const cClass&)>& number) const {
    // Class 2, selected, with one class term and one construct term starts with the fields 2, 1
    // and 2, then the two term codes, the name and the note. The class term must come first, as
    // the line format asks.
    QStringList fields{QString::number(idx), QString::number(mFlags),
                       QString::number(mClassTerms.size() + mConcats.size())};
    for (const auto& t : mClassTerms) {
        const auto c = t->mClass();
        if (!c)
            throw fw::NilObjectException(QStringLiteral("The class of a class term has gone"));
        fields << t->Encode(number(*c));
    }
    for (const auto& t : mConcats)
        fields << t.Encode();
    // A TAB or line end in the name or note would split the line: a blank
    // stands for it.
    const auto flat = [](QString text) {
        for (QChar& ch : text)
            if (ch == kTab || ch == QChar(10) || ch == QChar(13))
                ch = QLatin1Char(' ');
        return text;
    };
    return fields.join(kTab) + kTab + flat(name) + kTab + flat(mNote);
}

QString cClass::Decode(const QString& line, const std::vector<fw::Ref<Construct>>& constructs,
                       std::vector<std::pair<std::int64_t, bool>>& classRefs) {
    const QList<QStringView> fields = QStringView(line).split(kTab);
    // A field beyond the end of the line counts as no number, so a short line is refused below
    // instead of being read past its end.
    const auto number = [&](qsizetype n) { return n < fields.size() ? wholeNumber(fields[n]) : std::nullopt; };
    const auto index = number(0), flags = number(1), count = number(2);
    if (!index || !flags || !count)
        return QStringLiteral("the class number, flags or term count is not a number");
    // The count is checked against the fields present before anything is
    // made from it (and before k + 5 could overflow). A line may end
    // without its note.
    const std::int64_t k = *count;
    // A line needs three leading fields, k terms and a name, k + 4 in all. Six fields therefore
    // allow k = 1 with a note or k = 2 without one.
    if (k < 0 || k > std::int64_t(fields.size()) - 4)
        return QStringLiteral("the term count %1 does not match the fields of the line").arg(k);
    if (*flags < 0 || *flags > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        return QStringLiteral("the flags are out of range");
    // From here on the class changes as the line is read, so after a later error it is only partly
    // filled and the caller has to drop it. Load does so by returning before the list is touched.
    idx = *index;
    mFlags = std::uint32_t(*flags);
    const auto magnitude = [](std::int64_t v) -> std::optional<std::int64_t> {
        // The smallest 64-bit number has no positive counterpart, so negating it would overflow.
        if (v == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        return v < 0 ? -v : v;
    };
    for (std::int64_t n = 3; n < k + 3; ++n) {
        // The blank tells the two kinds of term apart. A single word such as "-4" is a class term;
        // "3 +" and "3 -" are the whole of construct 3, plain and negated, and "3 0 2" is its
        // categories 0 and 2.
        const QList<QStringView> words = fields[n].split(QLatin1Char(' '));
        const auto first = wholeNumber(words[0]);
        if (words.size() == 1) {
            const auto r = first ? magnitude(*first) : std::nullopt;
            if (!r)
                return QStringLiteral("the class term \"%1\" is not a class number").arg(words[0].toString());
            // The sign is read from the text, because "-0" parses to 0 and the negation of class
            // record 0 would be lost.
            classRefs.emplace_back(*r, words[0].startsWith(QLatin1Char('-')));
            continue;
        }
        if (!first || *first < 0 || *first >= std::int64_t(constructs.size()))
            return QStringLiteral("the construct %1 is not a construct of the grid").arg(words[0].toString());
        const fw::Ref<Construct>& c = constructs[std::size_t(*first)];
        cConCats t(c);
        if (words.size() == 2 && (words[1].isEmpty() || words[1] == QLatin1String("+") || words[1] == QLatin1String("-"))) {
            t.mNeg = words[1] == QLatin1String("-");
        } else {
            // Entry 0 is the whole scale and no category: four range entries allow categories 0 to
            // 2.
            const std::int64_t categories = c->Ranges.count() - 1;
            for (qsizetype w = 1; w < words.size(); ++w) {
                const auto v = wholeNumber(words[w]);
                const auto cat = v ? magnitude(*v) : std::nullopt;
                if (!cat || *cat >= categories)
                    return QStringLiteral("the category %1 is not a category of construct %2")
                        .arg(words[w].toString())
                        .arg(*first);
                // As with class terms, the sign comes from the text so that "-0" negates category
                // 0.
                t.Add(*cat, words[w].startsWith(QLatin1Char('-')));
            }
        }
        mConcats.push_back(std::move(t));
    }
    name = fields[k + 3].toString();
    mNote = k + 4 < fields.size() ? fields[k + 4].toString() : QString();
    return {};
}

void cClass::SetupCover(Grid& grid) {
    fw::Ref<BitVectorCompPair> cover;
    // The first term's cover becomes the running result and each further one is ANDed into it, as
    // an element must satisfy all terms.
    for (const auto& t : mConcats) {
        auto next = t.GetCover(grid);
        if (cover)
            cover->ANDin(*next);
        else
            cover = next;
    }
    if (!cover)
        cover = grid.GetEBVCP();
    for (const auto& t : mClassTerms)
        cover->ANDin(*t->GetCover());
    // Stored only when every term has been combined, so an exception on the way leaves the earlier
    // cover in place.
    mCover = cover;
}

fw::Ref<BitVector> cClass::GetPosCover() const {
    return mCover ? mCover->a->Clone() : fw::Ref<BitVector>::make(0, false);
}

// A number above 0 is written before the name, 0 gives the name without a number, and a negative
// one gives the terms alone.
void cClass::Write(OStream& out, bool asRules, std::int64_t number) const {
    if (number > 0)
        out.write(StringU::NStr(double(number), QStringLiteral("##"), QStringLiteral(" ")) + QStringLiteral(": "),
                  QStringLiteral("Title"), QString());
    bool written = false;
    if (number >= 0) {
        out.write(name, QStringLiteral("Class"), QStringLiteral("B"));
        out.write(QStringLiteral(" means "), QStringLiteral("Semantic"), QString());
        // A class that is no subclass of another is described as a kind of the frame, so the text
        // after " means " begins with a noun.
        if (IsTop()) {
            const auto list = itsClasses();
            out.write(list ? list->GetFrame() : QString(), QStringLiteral("Class"), QString());
            written = true;
        }
    }
    // The terms come in reading order rather than stored order: positive classes, constructs,
    // negated classes and, in rule form, the output constructs as conclusions.
    for (const auto& t : mClassTerms)
        if (!t->mNeg) {
            t->Write(out, written, false, false);
            written = true;
        }
    for (const auto& t : mConcats) {
        // Left for the last loop, so that what is entailed follows all the conditions.
        if (asRules && t.IsOutput())
            continue;
        t.Write(out, written, asRules);
        written = true;
    }
    // Tells a negated class term that another one has just been written, so that it can choose its
    // joining words.
    bool afterNegated = false;
    for (const auto& t : mClassTerms)
        if (t->mNeg) {
            t->Write(out, written, afterNegated, asRules);
            afterNegated = written = true;
        }
    if (asRules)
        for (const auto& t : mConcats)
            if (t.IsOutput()) {
                t.Write(out, written, asRules);
                written = true;
            }
}

void cClass::WriteLogic(OStream& out, bool asRules) const {
    out.write(logicName(name), QStringLiteral("Class"), QStringLiteral("B"));
    // In rule form the conditions define the class, and the output terms written last follow their
    // own " ⊑ ". In the other form the class is only placed below all its terms, outputs included
    // in their stored place.
    out.write(asRules ? QStringLiteral(" ≡ ") : QStringLiteral(" ⊑ "), QStringLiteral("Logical"), QStringLiteral("B"));
    bool written = false;
    if (IsTop()) {
        const auto list = itsClasses();
        // The frame is needed for a top class in both forms, and GetFrame raises an exception when
        // the list has no grid.
        out.write(logicName(list ? list->GetFrame() : QString()), QStringLiteral("Class"), QString());
        written = true;
    }
    for (const auto& t : mClassTerms)
        if (!t->mNeg) {
            t->WriteLogic(out, written, false, false, QString());
            written = true;
        }
    for (const auto& t : mConcats) {
        if (asRules && t.IsOutput())
            continue;
        t.WriteLogic(out, written, asRules, QString());
        written = true;
    }
    bool afterNegated = false;
    for (const auto& t : mClassTerms)
        if (t->mNeg) {
            t->WriteLogic(out, written, afterNegated, asRules, QString());
            afterNegated = written = true;
        }
    if (asRules)
        for (const auto& t : mConcats)
            if (t.IsOutput()) {
                t.WriteLogic(out, written, asRules, QStringLiteral("B"));
                written = true;
            }
}

QString cClass::GetDescription(bool asRules) const {
    OStream plain(QStringLiteral("-0"), 2000);
    // With -1 neither name nor frame is written, so nothing counts as written before the first
    // term, and no list or grid is needed.
    Write(plain, asRules, -1);
    return plain.GetString(true);
}

QString cClass::GetInferences() const {
    QStringList parts;
    for (const auto& t : mConcats)
        if (t.IsOutput())
            parts << t.GetDescription();
    // Two output terms give, for example, "and entails  size is big  and  colour is red".
    return parts.isEmpty() ? QString() : QStringLiteral("and entails  ") + parts.join(QStringLiteral("  and  "));
}

// --- the list ---------------------------------------------------------------------------

fw::Ref<cClass> cClasses::GetClass(std::int64_t i) {
    // The two ends differ: a negative index raises an exception while one past the end gives nil.
    // A -1 from Get or IndexOf must therefore be tested before it is passed on.
    if (i < 0)
        fw::detail::throwOutOfBounds(qsizetype(i), qsizetype(Bound()));
    if (i > Bound())
        return {};
    return (*data)[i].toRef<cClass>();
}

std::int64_t cClasses::IndexOf(const cClass& c) const {
    for (std::int64_t i = 0; i < Count(); ++i)
        if ((*data)[i].toRef<cClass>().get() == &c)
            return i;
    return -1;
}

std::int64_t cClasses::Get(const QString& text) {
    for (std::int64_t i = 0; i < Count(); ++i)
        if (fw::sameText(GetClass(i)->name, text))
            return i;
    return -1;
}

void cClasses::Add(const fw::Ref<cClass>& c) { Push(fw::Variant(c)); }

void cClasses::Setidx() {
    for (std::int64_t i = 0; i < Count(); ++i)
        GetClass(i)->idx = i;
}

void cClasses::SortFrom(std::vector<std::int64_t>& keys) {
    // Keys that do not match the classes one to one leave both untouched.
    if (std::int64_t(keys.size()) != Count())
        return;
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so classes with equal keys keep their order. Keys 2, 0, 1 for classes A, B, C give
    // the order B, C, A and come back as 0, 1, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::int64_t> sortedKeys;
    QList<fw::Variant> items;
    for (const std::size_t i : order) {
        sortedKeys.push_back(keys[i]);
        // The items are gathered in a separate list first; writing straight into the data would
        // overwrite entries still to be moved.
        items.append((*data)[qsizetype(i)]);
    }
    keys = std::move(sortedKeys);
    for (qsizetype i = 0; i < items.size(); ++i)
        (*data)[i] = items[i];
}

fw::Ref<cClasses> cClasses::Clone() {
    auto copy = fw::Ref<cClasses>::make(itsGrid());
    // Each copy's class terms are pointed at the copies of their classes.
    std::map<const cClass*, fw::Ref<cClass>> copies;
    for (std::int64_t i = 0; i < Count(); ++i) {
        const auto c = GetClass(i);
        auto d = c->Clone();
        d->setitsClasses(copy);
        copies[c.get()] = d;
        copy->Add(d);
    }
    // A second pass is needed because a term may refer to a class later in the list, whose copy
    // did not exist yet. A term on a class outside this list keeps its class.
    for (std::int64_t i = 0; i < copy->Count(); ++i)
        for (const auto& t : copy->GetClass(i)->mClassTerms)
            if (const auto it = copies.find(t->mClass().get()); it != copies.end())
                t->setmClass(it->second);
    return copy;
}

fw::Ref<OStream> cClasses::itsWS() {
    // The list only remembers the report and does not own it, so it is reused while something else
    // holds it and made afresh afterwards.
    if (auto ws = wrWS_.lock())
        return ws;
    const auto grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    // Without a window maker the result is nil, which callers must expect.
    if (!GeneralU::gReportWindowMaker)
        return {};
    auto ws = GeneralU::gReportWindowMaker(QStringLiteral("Classes ") + grid->GetShownIdentifier(), QStringLiteral("-##0"),
                                           1000);
    if (ws)
        GridU::SetupStyles(QStringLiteral("Class"), *ws, grid);
    wrWS_ = ws;
    return ws;
}

QString cClasses::Load() {
    const auto grid = itsGrid();
    if (!grid)
        return {};
    const std::vector<fw::Ref<Construct>> constructs = grid->Constructs->GetConstructs();
    const auto records = grid->mClassRecords;
    // Every record is read before any term is resolved, so that a class may
    // name one read after it (a circle saved as it stood).
    std::vector<fw::Ref<cClass>> read;
    // One entry per record, holding the record numbers its class terms name until all the class
    // objects exist.
    std::vector<std::vector<std::pair<std::int64_t, bool>>> refs(std::size_t(records.count()));
    std::vector<std::int64_t> keys;
    const fw::Ref<cClasses> self(sharedAs<cClasses>());
    for (qsizetype r = 0; r < records.count(); ++r) {
        auto c = cClass::New(self, QString());
        const QString reason = c->Decode(records[r], constructs, refs[std::size_t(r)]);
        if (!reason.isEmpty())
            return QStringLiteral("class record D%1: %2").arg(r).arg(reason);
        read.push_back(c);
        keys.push_back(c->idx);
    }
    for (std::size_t r = 0; r < read.size(); ++r)
        for (const auto& [number, negated] : refs[r]) {
            // Only the upper end needs a test, as Decode has already taken the sign off.
            if (number >= std::int64_t(read.size()))
                return QStringLiteral("class record D%1: the class term %2 names no class record").arg(r).arg(number);
            // A class term names a record's position among the records, not the class number in
            // that record's first field; the two differ when dependency order and list order
            // differ.
            read[r]->mClassTerms.push_back(cClassterm::New(read[std::size_t(number)], negated));
        }
    // The list is replaced only after every record and term has been accepted, so an error leaves
    // the earlier classes in place.
    Empty();
    for (const auto& c : read)
        Add(c);
    // The records lie in dependency order, and their first field brings back the list order.
    // Setidx then closes gaps: numbers 4, 0, 2 become positions 2, 0, 1.
    SortFrom(keys);
    Setidx();
    return {};
}

cDepSort cClasses::GetDependencySort() {
    // The dependency records refer to classes by idx, which has to equal the list position for the
    // sorted numbers to work with GetClass.
    Setidx();
    cDepSort sorter;
    for (std::int64_t i = 0; i < Count(); ++i)
        sorter.Add(GetClass(i)->GetDep());
    sorter.Sort();
    return sorter;
}

cDepSort cClasses::dependencyOrder(bool alert) {
    cDepSort sorter = GetDependencySort();
    if (sorter.err) {
        // The classes that cannot be ordered are named, and their covers
        // cleared: a cover from an older definition would answer wrongly.
        QStringList names;
        for (const std::int64_t i : sorter.Unsorted())
            if (const auto c = GetClass(i)) {
                names << c->name;
                c->mCover = {};
            }
        // While a scope is open the alert appears once, however many times the order is worked
        // out. Outside a scope the flag is reset here, so each call tells again.
        if (alert && !(circleScopes_ > 0 && circleTold_)) {
            circleTold_ = circleScopes_ > 0;
            GeneralU::ShowAlert(QStringLiteral("Circular Dependencies"),
                                QStringLiteral("The class descriptions have circular depedencies") + QChar(10) +
                                    QStringLiteral("Not ordered: ") + names.join(QStringLiteral(", ")),
                                nullptr);
        }
    }
    return sorter;
}

void cClasses::Store() {
    const auto grid = itsGrid();
    if (!grid)
        return;
    // Nothing dangling is written: a term whose class or construct has gone
    // would name another one.
    validate();
    // Decode looks a construct up by its position in the grid, so the construct numbers are
    // renewed before any term is encoded.
    grid->Constructs->Setidx();
    // This also sets every idx to the list position, which Encode writes as the first field and
    // Load sorts by.
    const cDepSort sorter = GetDependencySort();
    std::vector<std::int64_t> order = sorter.GetSort();
    // Classes that cannot be ordered are written after the others all the
    // same, so that none is lost.
    for (const std::int64_t i : sorter.Unsorted())
        order.push_back(i);
    std::map<const cClass*, std::int64_t> record;
    // If A at position 0 refers to B at position 1, B becomes record 0 and A record 1. A's line
    // then starts with 0 and names B as 0, while B's line starts with 1.
    for (std::size_t r = 0; r < order.size(); ++r)
        record[GetClass(order[r]).get()] = std::int64_t(r);
    const auto number = [&record](const cClass& c) {
        const auto it = record.find(&c);
        return it == record.end() ? std::int64_t(0) : it->second;
    };
    grid->mClassRecords.clear();
    for (const std::int64_t i : order)
        grid->mClassRecords.append(GetClass(i)->Encode(number));
    // Done after all the lines are written, because Encode still needed the list positions. From
    // here idx is the record number, so code that needs positions must call Setidx first.
    for (const std::int64_t i : order)
        GetClass(i)->idx = record[GetClass(i).get()];
}

bool cClasses::DependentConstructs(const fw::Array<std::int64_t>& positions,
                                   std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    const auto grid = itsGrid();
    if (!grid)
        return false;
    const std::int64_t nc = grid->Constructs->Count();
    for (std::int64_t i = 0; i < Count(); ++i) {
        const auto c = GetClass(i);
        // A position outside the grid's constructs is ignored. Pairs hold the class position, then
        // the construct position, and are added to what the caller passed; the result reflects
        // that whole list, so it should start empty.
        for (const std::int64_t k : positions)
            if (k >= 0 && k < nc && c->FindConstructIdx(*(*grid->Constructs->data)[qsizetype(k)].toRef<Construct>()) >= 0)
                pairs.emplace_back(i, k);
    }
    return !pairs.empty();
}

bool cClasses::DependentClasses(const std::vector<std::int64_t>& indexes,
                                std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    const std::set<std::int64_t> listed(indexes.begin(), indexes.end());
    for (std::int64_t i = 0; i < Count(); ++i) {
        // Classes that are themselves listed are not reported, even when they refer to one
        // another.
        if (listed.count(i))
            continue;
        const auto c = GetClass(i);
        for (const std::int64_t j : indexes) {
            // GetClass raises an exception on a negative index, so that is tested first; an index
            // past the end gives nil and is skipped.
            const auto other = j >= 0 ? GetClass(j) : fw::Ref<cClass>();
            if (other && c->FindClass(*other))
                pairs.emplace_back(i, j);
        }
    }
    return !pairs.empty();
}

bool cClasses::validate() {
    const auto grid = itsGrid();
    if (!grid)
        return false;
    std::set<const Construct*> constructs;
    for (qsizetype k = 0; k < grid->Constructs->Count(); ++k)
        constructs.insert((*grid->Constructs->data)[k].toRef<Construct>().get());
    bool changed = false;
    // A class removed here may leave another class's term without its
    // class: validate again until nothing changes.
    for (bool again = true; again;) {
        again = false;
        // Taken once per pass, so a class removed during the pass still counts as present in it. A
        // term on that class goes at the latest in the next pass.
        std::set<const cClass*> classes;
        for (std::int64_t i = 0; i < Count(); ++i)
            classes.insert(GetClass(i).get());
        // Runs from the end so that Remove does not shift the classes still to be visited.
        for (std::int64_t i = Bound(); i >= 0; --i) {
            const auto c = GetClass(i);
            if (!c->ValidateClass(constructs, classes))
                continue;
            changed = true;
            // Reached only when a term was dropped, so a class that had no terms to begin with is
            // kept.
            if (c->IsEmpty()) {
                Remove(i);
                again = true;
            }
        }
    }
    return changed;
}

bool cClasses::ValidateClasses() {
    const bool changed = validate();
    // The grid's class lines follow, so that what is saved or kept for undo
    // is the list as it now stands.
    if (changed)
        Store();
    return changed;
}

void cClasses::SetupCover(Grid& grid) {
    // Referred classes come first in the sorted order, so their covers are ready when a class term
    // asks for them. Classes in a circle are not in it and end without a cover.
    const cDepSort sorter = dependencyOrder(true);
    for (const std::int64_t i : sorter.GetSort())
        GetClass(i)->SetupCover(grid);
}

void cClasses::SetupCover() {
    if (const auto grid = itsGrid())
        SetupCover(*grid);
}

QString cClasses::GetFrame() const {
    const auto grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    const QString frame = grid->Data(QStringLiteral("frame")).toString();
    // An empty frame falls back to the grid's "E" entry.
    return frame.isEmpty() ? grid->Data(QStringLiteral("E")).toString() : frame;
}

} // namespace tv

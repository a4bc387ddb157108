// A grid's classes of elements: the class line, the terms' covers and texts,
// the dependency order, and validation after deletions.
#include "analysis/cClasses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cRange.h"
#include "text/OStream.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QChar kTab(9);

// The fraction is cut off toward zero, so 2.9 gives 2 and -2.9 gives -2.
std::int64_t intOf(const QString& text) { return fw::toInt64(std::trunc(fw::val(text))); }

// The size of a number read from a class line; the most negative number
// has no positive counterpart and reads as the largest.
std::int64_t sizeOf(const QString& text) {
    // The sign is dropped because a leading minus in a term means negation: "-4" names number 4.
    // Callers read the sign from the text, since "-0" has none left as a number.
    const std::int64_t v = intOf(text);
    return v >= 0 ? v : v == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -v;
}

QString logicName(const QString& text) { return StringU::CleanStr(text, QStringLiteral("_")); }

// The construct's own name ("" without one).
QString ownName(Construct& c) { return c.GetNameStr(); }

// cat counts from 0, while range 0 belongs to the whole construct. With an upper bound of 3 the
// categories are 0 to 2: cat 2 asks for label 3, and cat 3 gives "?".
QString label(Construct& c, std::int64_t cat) {
    return cat < 0 || cat >= c.Ranges.ubound() ? QStringLiteral("?") : c.GetCatLabel(cat + 1);
}

} // namespace

// --- construct terms -----------------------------------------------------------------

fw::Ref<BitVectorCompPair> cConCats::GetCover(Grid& grid) const {
    // An output construct does not select elements by its ranges. Like a construct that has gone,
    // it yields the grid's GetEBVCP, which SetupCover also uses for a class without construct
    // terms.
    const auto c = construct.lock();
    if (!c || c->Output())
        return grid.GetEBVCP();
    // Range 0 covers the construct as a whole and range cat + 1 a single category. A range that is
    // out of bounds or has no cover gives null, which the code below passes over.
    const auto rangeCover = [&](std::int64_t r) -> fw::Ref<BitVectorCompPair> {
        if (r < 0 || r > c->Ranges.ubound() || !c->Ranges[r]->mCover)
            return {};
        return fw::Ref<BitVectorCompPair>::make(*c->Ranges[r]->mCover, false);
    };
    fw::Ref<BitVectorCompPair> cover;
    if (cats.empty()) {
        cover = rangeCover(0);
    } else {
        for (const std::int64_t cat : cats) {
            auto next = rangeCover(cat + 1);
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
    // The sign applies to the finished union, so "not" with categories 1 and 2 means neither of
    // them. Complementing each category before the union would admit elements that lie in just
    // one.
    return mNeg ? cover->COMPLEMENT() : cover;
}

void cConCats::Write(OStream& out, bool writtenSoFar, bool asRules) const {
    const auto c = construct.lock();
    if (!c)
        return;
    // In rules an output term is a conclusion, so it gets its own link whether or not anything was
    // written before it.
    if (asRules && c->Output())
        out.write(QStringLiteral(" and entails "), QStringLiteral("Semantic"), QStringLiteral("B"));
    else if (writtenSoFar)
        out.write(QStringLiteral(" and "), QStringLiteral("Logical"), QStringLiteral("B"));
    if (mNeg)
        out.write(QStringLiteral("not "), QStringLiteral("Link"), QString());
    if (cats.empty()) {
        out.write(c->GetName(), QStringLiteral("Construct"), QString());
        return;
    }
    // The construct's name follows every label. With the name "size" and the labels "big" and
    // "small" the text is "big size or small size"; without a name only the labels appear.
    const QString name = ownName(*c);
    bool first = true;
    for (const std::int64_t cat : cats) {
        if (!first)
            out.write(QStringLiteral(" or "), QStringLiteral("Link"), QString());
        first = false;
        out.write(label(*c, cat), QStringLiteral("Value"), QString());
        if (!name.isEmpty())
            out.write(QStringLiteral(" ") + name, QStringLiteral("Construct"), QString());
    }
}

void cConCats::WriteLogic(OStream& out, bool writtenSoFar, bool asRules, const QString& letters) const {
    const auto c = construct.lock();
    if (!c)
        return;
    if (asRules && c->Output())
        out.write(QStringLiteral("  ⊑ "), QStringLiteral("Logical"), letters);
    else if (writtenSoFar)
        out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
    if (mNeg)
        out.write(QStringLiteral("¬"), QStringLiteral("Logical"), QString());
    if (cats.empty()) {
        out.write(logicName(c->GetName()), QStringLiteral("Construct"), letters);
        return;
    }
    const QString name = ownName(*c);
    const QString suffix = name.isEmpty() ? QString() : QStringLiteral(" ") + name;
    // Several categories are bracketed so that the ¬ written above applies to all of them, as in
    // ¬(a ⊔ b). Without brackets it would bind to the first alone.
    const bool several = cats.size() > 1;
    if (several)
        out.write(QStringLiteral("("), QStringLiteral("Logical"), QString());
    bool first = true;
    for (const std::int64_t cat : cats) {
        if (!first)
            out.write(QStringLiteral(" ⊔ "), QStringLiteral("Logical"), QString());
        first = false;
        out.write(logicName(label(*c, cat) + suffix), QStringLiteral("Construct"), letters);
    }
    if (several)
        out.write(QStringLiteral(")"), QStringLiteral("Logical"), QString());
}

// Here the name comes once, in front, unlike in Write: "size is not big or small".
QString cConCats::GetDescription() const {
    const auto c = construct.lock();
    if (!c)
        return {};
    QString text;
    const QString name = ownName(*c);
    if (!name.isEmpty())
        text += name + QStringLiteral(" is ");
    if (mNeg)
        text += QStringLiteral("not ");
    QStringList labels;
    for (const std::int64_t cat : cats)
        labels << label(*c, cat);
    return text + labels.join(QStringLiteral(" or "));
}

// --- one class -------------------------------------------------------------------------

bool cClass::IsTop() const {
    // A class with no class terms, or with negated ones only, is a top class. Write and WriteLogic
    // then name the frame as the general class it belongs to.
    return std::none_of(mClassTerms.begin(), mClassTerms.end(), [](const cClassterm& t) { return !t.mNeg; });
}

// The pointer leads into mClassTerms and is good until that list changes. neg is written only when
// a term is found.
const cClassterm* cClass::FindClass(const cClass& other, bool* neg) const {
    for (const auto& t : mClassTerms)
        if (t.cls.lock().get() == &other) {
            if (neg)
                *neg = t.mNeg;
            return &t;
        }
    return nullptr;
}

// Terms whose construct or class is not in the given sets are erased. A target that has gone locks
// to null, which is dropped too unless the set itself holds null. Since terms are only taken away,
// a smaller total is proof of a change.
bool cClass::ValidateClass(const std::set<const Construct*>& constructs, const std::set<const cClass*>& classes) {
    const auto before = mConcats.size() + mClassTerms.size();
    std::erase_if(mConcats, [&](const cConCats& t) { return !constructs.count(t.construct.lock().get()); });
    std::erase_if(mClassTerms, [&](const cClassterm& t) { return !classes.count(t.cls.lock().get()); });
    return mConcats.size() + mClassTerms.size() != before;
}

// The lists of terms are copied, so editing the clone's terms leaves this class's lists alone. The
// terms still refer to the same classes and constructs.
fw::Ref<cClass> cClass::Clone() const {
    auto c = fw::Ref<cClass>::make(name);
    c->mNote = mNote;
    c->mClassTerms = mClassTerms;
    c->mConcats = mConcats;
    return c;
}

void cClass::ReplaceWith(const cClass& other) {
    const auto copy = other.Clone();
    name = copy->name;
    mNote = copy->mNote;
    idx = copy->idx;
    mFlags = copy->mFlags;
    mClassTerms = copy->mClassTerms;
    mConcats = copy->mConcats;
}

// number gives the code for a class referred to; Store passes the line on which that class is
// written, which can differ from its idx.
QString cClass::Encode(const std::function<std::int64_t(const cClass&)>& number) const {
    // A term whose class or construct has gone is not written: its number
    // would name another one.
    QStringList codes;
    for (const auto& t : mClassTerms)
        if (const auto c = t.cls.lock())
            codes << (t.mNeg ? QStringLiteral("-") : QString()) + QString::number(number(*c));
    for (const auto& t : mConcats) {
        const auto c = t.construct.lock();
        if (!c)
            continue;
        // This space marks a construct term for Load even when nothing follows it; a code without
        // a space is read as a class.
        QString code = QString::number(c->idx) + QLatin1Char(' ');
        if (t.cats.empty()) {
            if (t.mNeg)
                code += QLatin1Char('-');
        } else {
            QStringList cats;
            for (const std::int64_t cat : t.cats)
                cats << QString::number(cat);
            code += (t.mNeg ? QStringLiteral("-") : QString()) + cats.join(QLatin1Char(' '));
        }
        codes << code;
    }
    // The count is of the codes really written, because Load uses it to find the name and note
    // behind them. With idx 2, flags 0, a negated class 1 and construct 3 with categories 0 and 1,
    // the fields are 2, 0, 2, "-1", "3 0 1", name, note.
    QStringList fields{QString::number(idx), QString::number(mFlags), QString::number(codes.size())};
    fields += codes;
    return fields.join(kTab) + kTab + name + kTab + mNote;
}

void cClass::SetupCover(Grid& grid) {
    fw::Ref<BitVectorCompPair> cover;
    for (const auto& t : mConcats) {
        auto next = t.GetCover(grid);
        if (cover)
            cover->ANDin(*next);
        else
            cover = next;
    }
    if (!cover)
        cover = grid.GetEBVCP();
    // The covers of the classes referred to are read, not calculated, so those classes must be set
    // up first. cClasses::SetupCover sees to that by going through the dependency order.
    for (const auto& t : mClassTerms) {
        const auto c = t.cls.lock();
        // A class in a circle may have no cover yet: it narrows nothing.
        if (!c || !c->mCover || c->mCover->a->Getnbits() != cover->a->Getnbits())
            continue;
        cover->ANDin(t.mNeg ? *c->mCover->COMPLEMENT() : *c->mCover);
    }
    mCover = cover;
}

// The caller gets a clone that it may change freely, or a vector of no bits if the cover has not
// been set up.
fw::Ref<BitVector> cClass::GetPosCover() const {
    return mCover ? mCover->a->Clone() : fw::Ref<BitVector>::make(0, false);
}

// A positive number is written as a title, 0 gives the name without a number, and a negative one
// leaves out name, "means" and frame, so that only the terms remain. The terms come in a fixed
// order: plain classes, constructs, negated classes and, in rules, outputs last.
void cClass::Write(OStream& out, bool asRules, std::int64_t number, const QString& frame) const {
    if (number > 0)
        out.write(StringU::NStr(double(number), QStringLiteral("##"), QStringLiteral(" ")) + QStringLiteral(": "),
                  QStringLiteral("Title"), QString());
    bool written = false;
    if (number >= 0) {
        out.write(name, QStringLiteral("Class"), QStringLiteral("B"));
        out.write(QStringLiteral(" means "), QStringLiteral("Semantic"), QString());
        if (IsTop()) {
            out.write(frame, QStringLiteral("Class"), QString());
            written = true;
        }
    }
    for (const auto& t : mClassTerms) {
        const auto c = t.cls.lock();
        if (t.mNeg || !c)
            continue;
        if (written)
            out.write(QStringLiteral(" and "), QStringLiteral("Logical"), QStringLiteral("B"));
        out.write(c->name, QStringLiteral("Class"), QString());
        written = true;
    }
    for (const auto& t : mConcats) {
        const auto c = t.construct.lock();
        // Outputs of a rule are held back for the last loop, since the conclusion has to follow
        // all the conditions.
        if (asRules && c && c->Output())
            continue;
        t.Write(out, written, asRules);
        written = true;
    }
    bool firstNegated = true;
    for (const auto& t : mClassTerms) {
        const auto c = t.cls.lock();
        if (!t.mNeg || !c)
            continue;
        // Only the first negated class gets the opening words; the others are joined by "or".
        // Plain A with negated C and D reads "A but prefer C or D", or "A but not C or D" as
        // rules.
        if (firstNegated) {
            if (written)
                out.write(QStringLiteral(" but "), QStringLiteral("Semantic"), QString());
            out.write(asRules ? QStringLiteral("not ") : QStringLiteral("prefer "), QStringLiteral("Semantic"),
                      QString());
        } else {
            out.write(QStringLiteral(" or "), QStringLiteral("Logical"), QStringLiteral("B"));
        }
        firstNegated = false;
        out.write(c->name, QStringLiteral("Class"), QString());
        written = true;
    }
    if (asRules)
        for (const auto& t : mConcats) {
            const auto c = t.construct.lock();
            if (!c || !c->Output())
                continue;
            t.Write(out, written, asRules);
            written = true;
        }
}

void cClass::WriteLogic(OStream& out, bool asRules, const QString& frame) const {
    out.write(logicName(name), QStringLiteral("Class"), QStringLiteral("B"));
    // As rules the terms define the class, hence ≡. Otherwise they are only what the class falls
    // under, hence ⊑.
    out.write(asRules ? QStringLiteral(" ≡ ") : QStringLiteral(" ⊑ "), QStringLiteral("Logical"), QStringLiteral("B"));
    bool written = false;
    if (IsTop()) {
        out.write(logicName(frame), QStringLiteral("Class"), QString());
        written = true;
    }
    // The links depend on what is already out, so the lambda both reads and sets written. Negated
    // C and D after A give "A ⊓ ¬C ⊓ ¬D" as rules and "A ≺ C ⊔ D" otherwise.
    const auto classTerm = [&](const cClass& c, bool neg, bool afterNegated) {
        QString letters;
        if (!neg) {
            if (written)
                out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
        } else if (asRules) {
            if (written || afterNegated)
                out.write(QStringLiteral(" ⊓ "), QStringLiteral("Logical"), QString());
            out.write(QStringLiteral("¬"), QStringLiteral("Logical"), QString());
        } else {
            if (afterNegated)
                out.write(QStringLiteral(" ⊔ "), QStringLiteral("Logical"), QString());
            else
                out.write(QStringLiteral(" ≺ "), QStringLiteral("Logical"), QStringLiteral("B"));
            letters = QStringLiteral("B");
        }
        out.write(logicName(c.name), QStringLiteral("Class"), letters);
        written = true;
    };
    for (const auto& t : mClassTerms)
        if (const auto c = t.cls.lock(); c && !t.mNeg)
            classTerm(*c, false, false);
    for (const auto& t : mConcats) {
        const auto c = t.construct.lock();
        if (asRules && c && c->Output())
            continue;
        t.WriteLogic(out, written, asRules, QString());
        written = true;
    }
    // The first negated class must see false here to get the ≺; the later ones then get ⊔.
    bool afterNegated = false;
    for (const auto& t : mClassTerms)
        if (const auto c = t.cls.lock(); c && t.mNeg) {
            classTerm(*c, true, afterNegated);
            afterNegated = true;
        }
    if (asRules)
        for (const auto& t : mConcats) {
            const auto c = t.construct.lock();
            if (!c || !c->Output())
                continue;
            t.WriteLogic(out, written, asRules, QStringLiteral("B"));
            written = true;
        }
}

QString cClass::GetDescription(bool asRules) const {
    OStream plain(QStringLiteral("-0"), 2000);
    // The number -1 suppresses the name and the frame, which is why an empty frame can be passed.
    Write(plain, asRules, -1, QString());
    return plain.GetString(true);
}

// Only output terms are collected, in the order of mConcats; a class without any gives an empty
// text rather than a lone "and entails".
QString cClass::GetInferences() const {
    QStringList parts;
    for (const auto& t : mConcats)
        if (const auto c = t.construct.lock(); c && c->Output())
            parts << t.GetDescription();
    return parts.isEmpty() ? QString() : QStringLiteral("and entails  ") + parts.join(QStringLiteral("  and  "));
}

// --- the list ---------------------------------------------------------------------------

fw::Ref<cClass> cClasses::GetClass(std::int64_t i) {
    if (i < 0 || i > Bound())
        return {};
    return (*data)[i].toRef<cClass>();
}

// The search is by identity, so a clone of a listed class is not found and gives -1.
std::int64_t cClasses::IndexOf(const cClass& c) const {
    for (std::int64_t i = 0; i < Count(); ++i)
        if ((*data)[i].toRef<cClass>().get() == &c)
            return i;
    return -1;
}

void cClasses::Add(const fw::Ref<cClass>& c) { Push(fw::Variant(c)); }

// Afterwards idx equals the place in the list. Adding, removing or moving a class breaks this, so
// the methods that write idx or compare it call this first.
void cClasses::Setidx() {
    for (std::int64_t i = 0; i < Count(); ++i)
        GetClass(i)->idx = i;
}

void cClasses::Load() {
    // The list is emptied before the grid is looked for, so without a grid it ends up empty
    // instead of keeping old classes.
    Empty();
    const auto grid = itsGrid();
    if (!grid)
        return;
    const std::vector<fw::Ref<Construct>> constructs = grid->Constructs->GetConstructs();
    std::vector<std::pair<std::int64_t, fw::Ref<cClass>>> read;
    read.reserve(std::size_t(grid->mClassRecords.count()));
    for (const QString& line : grid->mClassRecords) {
        const QStringList fields = line.split(kTab);
        // A field past the end reads as empty, so a short line gives a class without name or note
        // instead of an access out of range.
        const auto field = [&](qsizetype n) { return n < fields.size() ? fields[n] : QString(); };
        auto c = fw::Ref<cClass>::make();
        // The count on the line is limited to the fields that exist, which keeps fields[n] in
        // range below. A line of 5 fields that claims 9 terms gets k = 2: fields 3 and 4 are
        // terms, and the name is empty.
        const std::int64_t k = std::clamp<std::int64_t>(intOf(field(2)), 0, std::max<qsizetype>(fields.size() - 3, 0));
        c->idx = intOf(field(0));
        c->mFlags = std::uint32_t(intOf(field(1)));
        for (std::int64_t n = 3; n < k + 3; ++n) {
            const QStringList words = fields[n].split(QLatin1Char(' '));
            if (words.size() == 1) {
                // Only a class read before this line can be referred to; a
                // term on any other refers to nothing and is left out.
                const std::int64_t r = sizeOf(words[0]);
                // The number is a place among the lines read so far, not an idx. Store writes a
                // class after those it refers to, so that these references can be resolved.
                if (r < std::int64_t(read.size()))
                    c->mClassTerms.push_back({read[std::size_t(r)].second, words[0].startsWith(QLatin1Char('-'))});
                continue;
            }
            const std::int64_t ci = intOf(words[0]);
            if (ci < 0 || ci >= std::int64_t(constructs.size()))
                continue;
            cConCats t;
            t.construct = constructs[std::size_t(ci)];
            // A construct number with nothing, "+" or "-" behind it means the whole construct, so
            // cats stays empty and only the sign is kept.
            if (words.size() == 2 && (words[1].isEmpty() || words[1] == QLatin1String("+") || words[1] == QLatin1String("-"))) {
                t.mNeg = words[1] == QLatin1String("-");
            } else {
                for (qsizetype w = 1; w < words.size(); ++w) {
                    // One minus negates the whole term: "3 -1 2" is construct 3, not category 1 or
                    // 2. The text is tested because the minus of "-0" would be lost in the number.
                    if (words[w].startsWith(QLatin1Char('-')))
                        t.mNeg = true;
                    const std::int64_t cat = sizeOf(words[w]);
                    // A category named twice is kept once, in the place where it first appeared.
                    if (std::find(t.cats.begin(), t.cats.end(), cat) == t.cats.end())
                        t.cats.push_back(cat);
                }
            }
            c->mConcats.push_back(t);
        }
        c->name = field(k + 3);
        c->mNote = field(k + 4);
        read.emplace_back(c->idx, c);
    }
    // The lines are in dependency order, and sorting by the stored idx brings back the order of
    // the list. It must wait until all lines are read, since terms refer to places in read. Equal
    // numbers keep the order of their lines.
    std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, c] : read)
        Add(c);
    // Stored numbers may repeat or leave gaps, so they are replaced by the actual places.
    Setidx();
}

// The alert only informs. The order is returned either way, and classes that could not be placed
// are not in it.
std::vector<std::int64_t> cClasses::dependencyOrder(bool alert) {
    bool circular = false;
    const auto order = GetDependencySort(&circular);
    if (circular && alert)
        GeneralU::ShowAlert(QStringLiteral("Circular Dependencies"),
                            QStringLiteral("The class descriptions have circular depedencies"), nullptr);
    return order;
}

// The result lists places so that a class comes after the classes it refers to. Terms on a class
// outside this list have no place to wait for and are ignored.
std::vector<std::int64_t> cClasses::GetDependencySort(bool* circular) {
    Setidx();
    std::map<const cClass*, std::int64_t> places;
    for (std::int64_t i = 0; i < Count(); ++i)
        places[GetClass(i).get()] = i;
    // Each class with the places of the classes it refers to, one per term.
    struct Waiting {
        std::int64_t place;
        std::vector<std::int64_t> deps;
    };
    std::vector<Waiting> waiting;
    for (std::int64_t i = 0; i < Count(); ++i) {
        Waiting w{i, {}};
        for (const auto& t : GetClass(i)->mClassTerms)
            if (const auto it = places.find(t.cls.lock().get()); it != places.end())
                w.deps.push_back(it->second);
        waiting.push_back(std::move(w));
    }
    // In passes, each from the last waiting class to the first: a class
    // whose references are all placed is placed, and at once no longer
    // counts as a reference of those still waiting.
    std::vector<std::int64_t> order;
    bool taken = true;
    // A pass that places nothing ends the loop; without that test a circle would keep it running
    // for ever.
    while (!waiting.empty() && taken) {
        taken = false;
        // Going down, an erasure at k does not shift the entries still to be visited. If class 0
        // uses 1 and 1 uses 2, one pass places 2, 1, 0; with the references the other way round it
        // takes three passes.
        for (std::size_t k = waiting.size(); k-- > 0;) {
            if (!waiting[k].deps.empty())
                continue;
            const std::int64_t place = waiting[k].place;
            order.push_back(place);
            waiting.erase(waiting.begin() + std::ptrdiff_t(k));
            for (auto& w : waiting)
                if (const auto it = std::find(w.deps.begin(), w.deps.end(), place); it != w.deps.end())
                    w.deps.erase(it);
            taken = true;
        }
    }
    if (circular)
        *circular = !waiting.empty();
    return order;
}

void cClasses::Store() {
    const auto grid = itsGrid();
    if (!grid)
        return;
    // The lines contain the idx of classes and constructs, so both lists are numbered before
    // anything is encoded.
    Setidx();
    grid->Constructs->Setidx();
    auto order = GetDependencySort();
    // Classes in a circle have no place in the order; they are written
    // after the others all the same, so that none is lost.
    if (std::int64_t(order.size()) < Count()) {
        std::vector<bool> placed(std::size_t(Count()), false);
        for (const std::int64_t i : order)
            placed[std::size_t(i)] = true;
        for (std::int64_t i = 0; i < Count(); ++i)
            if (!placed[std::size_t(i)])
                order.push_back(i);
    }
    std::map<const cClass*, std::int64_t> record;
    for (std::size_t r = 0; r < order.size(); ++r)
        record[GetClass(order[r]).get()] = std::int64_t(r);
    const auto number = [&record](const cClass& c) {
        const auto it = record.find(&c);
        return it == record.end() ? std::int64_t(0) : it->second;
    };
    grid->mClassRecords.clear();
    // Lines must be appended in exactly this order, because the numbers in record are line
    // numbers.
    for (const std::int64_t i : order)
        grid->mClassRecords.append(GetClass(i)->Encode(number));
}

// Each pair is a class's place and the position of a construct it uses, one for each matching
// term. Pairs are added to what the caller's vector already holds, and positions out of range are
// ignored.
bool cClasses::DependentConstructs(const fw::Array<std::int64_t>& positions,
                                   std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    const auto grid = itsGrid();
    if (!grid)
        return false;
    std::map<const Construct*, std::int64_t> wanted;
    for (const std::int64_t k : positions)
        if (k >= 0 && k < grid->Constructs->Count())
            wanted.emplace(grid->Constructs->GetConstruct(k).get(), k);
    bool found = false;
    for (std::int64_t i = 0; i < Count(); ++i)
        for (const cConCats& t : GetClass(i)->mConcats)
            if (const auto it = wanted.find(t.construct.lock().get()); it != wanted.end()) {
                pairs.emplace_back(i, it->second);
                found = true;
            }
    return found;
}

bool cClasses::DependentClasses(const std::vector<std::int64_t>& indexes,
                                std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
    const std::set<std::int64_t> listed(indexes.begin(), indexes.end());
    bool found = false;
    for (std::int64_t i = 0; i < Count(); ++i) {
        // Listed classes are not reported as users, so references among them do not count. Only
        // direct references from the other classes are found, as pairs of user and used class.
        if (listed.count(i))
            continue;
        const auto c = GetClass(i);
        for (const std::int64_t j : indexes) {
            const auto other = GetClass(j);
            if (other && c->FindClass(*other)) {
                pairs.emplace_back(i, j);
                found = true;
            }
        }
    }
    return found;
}

bool cClasses::ValidateClasses() {
    const auto grid = itsGrid();
    if (!grid)
        return false;
    std::set<const Construct*> constructs;
    for (const auto& k : grid->Constructs->GetConstructs())
        constructs.insert(k.get());
    bool changed = false;
    // A class removed here may leave another class's term without its
    // class: validate again until nothing changes.
    for (bool again = true; again;) {
        again = false;
        std::set<const cClass*> classes;
        for (std::int64_t i = 0; i < Count(); ++i)
            classes.insert(GetClass(i).get());
        // Going from the last class down, a removal does not shift the classes still to be
        // visited.
        for (std::int64_t i = Bound(); i >= 0; --i) {
            const auto c = GetClass(i);
            if (!c->ValidateClass(constructs, classes))
                continue;
            changed = true;
            // Only a class that has just lost a term can be removed; one that was already empty
            // gave false above and stays.
            if (c->IsEmpty()) {
                Remove(i);
                // Classes visited later in this pass already see the removal, those visited before
                // it only in the next. If class 1 has a single term on class 0, and 0 goes, class
                // 1 loses its term in the second pass and goes too.
                classes.erase(c.get());
                again = true;
            }
        }
    }
    // The grid's class lines follow, so that what is saved or kept for undo
    // is the list as it now stands.
    if (changed)
        Store();
    return changed;
}

void cClasses::SetupCover() {
    const auto grid = itsGrid();
    if (!grid)
        return;
    // Covers are built in dependency order because each class intersects the finished covers of
    // those it refers to. A class missing from the order is not set up here and keeps the cover it
    // had.
    for (const std::int64_t i : dependencyOrder(true))
        GetClass(i)->SetupCover(*grid);
}

QString cClasses::GetFrame() const {
    const auto grid = itsGrid();
    if (!grid)
        return {};
    const QString frame = grid->Data(QStringLiteral("frame")).toString();
    // The value under "E" stands in when no frame has been given. Both may be empty, so the caller
    // can get an empty name.
    return frame.isEmpty() ? grid->Data(QStringLiteral("E")).toString() : frame;
}

} // namespace tv

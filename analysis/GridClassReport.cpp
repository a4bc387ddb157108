// How a grid's elements fall into its classes and its constructs'
// categories, written out: the classification report (definite members
// only, into a formatted report stream) and the cover dump into the log
// (every element with the ranges and classes that may hold it).
#include <vector>

#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

namespace {

// An item's number as the user sees it: index + 1, at least three wide.
QString itemNumber(std::int64_t index) { return StringU::NStr(double(index + 1), QStringLiteral("###")); }

// Element e is a definite member of the cover: in its first set, not in its second.
bool definite(const fw::Ref<BitVectorCompPair>& cover, std::int64_t e) {
    // Both sets are checked for length before the element is tested, so a missing cover, or one
    // made for fewer elements, gives false instead of a read past its end.
    return cover && e < cover->a->Getnbits() && e < cover->c->Getnbits() && cover->T(e);
}

// Element e lies in the cover's positive set (definite or undecided).
bool possible(const fw::Ref<BitVectorCompPair>& cover, std::int64_t e) {
    // Only the first set is consulted, so an element that is in both sets counts here although
    // definite() turns it down.
    return cover && e < cover->a->Getnbits() && cover->a->Bit(e);
}

const QString kPlain = QStringLiteral("+");
const QString kBold = QStringLiteral("B");
const QString kSeparator = QStringLiteral(", ");

} // namespace

// Writes up to three sections, by classes, by constructs and by elements, all from the same
// covers. The by flags choose sections and the selected flags narrow the items within them.
void Grid::WriteClassification(OStream& out, const QString& wildCards, bool byElements, bool byClasses,
                               bool byConstructs, bool selectedElements, bool selectedConstructs,
                               bool selectedClasses) {
    // This must come first: the membership tests below read the covers that it brings up to date
    // for this wild card text.
    SetupClassCover(wildCards);
    const std::int64_t ncl = Classes->Count();
    // Called before any section looks at its flag, and told whether the grid has classes at all.
    cClasses::SettleChoices(ncl > 0, byElements, byClasses, byConstructs);
    const std::int64_t ne = Elements->Count();
    // The items are fetched once into local lists because the sections below run through all
    // elements again for each class and each range.
    std::vector<fw::Ref<Element>> elements;
    elements.reserve(std::size_t(ne));
    for (std::int64_t e = 0; e < ne; ++e)
        elements.push_back(Elements->GetElement(e));
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    std::vector<fw::Ref<cClass>> classes;
    for (std::int64_t i = 0; i < ncl; ++i)
        classes.push_back(Classes->GetClass(i));
    // With its flag off a filter lets everything through; with it on, only selected items pass.
    const auto elementShown = [&](std::int64_t e) { return !selectedElements || elements[std::size_t(e)]->Selected(); };
    const auto constructShown = [&](const Construct& c) { return !selectedConstructs || c.Selected(); };
    const auto classShown = [&](const cClass& c) { return !selectedClasses || c.Selected(); };
    // An item's paragraph, started with its number.
    const auto item = [&](const QString& number) {
        out.WriteParagraph(QStringLiteral("Body"), QString());
        out.write(number + QStringLiteral(": "), QStringLiteral("Title"), QString());
    };

    if (byClasses && ncl > 0) {
        out.WriteParagraph(QStringLiteral("Title"), QStringLiteral("Classification by Classes"));
        for (std::int64_t i = 0; i < ncl; ++i) {
            const cClass& c = *classes[std::size_t(i)];
            if (!classShown(c))
                continue;
            // The number comes from the item's place in the grid, not from a count of what was
            // written. If only the third class is selected, it still appears as 3.
            item(itemNumber(i));
            out.write(c.name + QStringLiteral(": "), QStringLiteral("Class"), kBold);
            // Empty for the first member and a comma afterwards, so nothing trails the last name.
            // A class without definite members still gets its numbered line.
            QString separator;
            for (std::int64_t e = 0; e < ne; ++e)
                if (elementShown(e) && definite(c.mCover, e)) {
                    out.write(separator + elements[std::size_t(e)]->name, QStringLiteral("Element"), QString());
                    separator = kSeparator;
                }
        }
        out.Writeln();
    }
    if (byConstructs && !constructs.empty()) {
        out.WriteParagraph(QStringLiteral("Title"), QStringLiteral("Classification by Constructs"));
        for (std::size_t k = 0; k < constructs.size(); ++k) {
            Construct& c = *constructs[k];
            // A construct without ranges is passed over here because its first range is read just
            // below.
            if (!constructShown(c) || c.Ranges.count() == 0)
                continue;
            const QString name = c.Ranges[0]->Name;
            // The first range supplies the construct's name and the values start at index 1. So r
            // is already the number the user sees: the second value of the construct at index 4 is
            // written as 5.2.
            for (qsizetype r = 1; r < c.Ranges.count(); ++r) {
                const cRange& range = *c.Ranges[r];
                item(itemNumber(std::int64_t(k)) + QLatin1Char('.') + QString::number(r));
                out.write(range.Name, QStringLiteral("Value"), kBold);
                if (!name.isEmpty())
                    out.write(QLatin1Char(' ') + name, QStringLiteral("Construct"), kBold);
                out.write(QStringLiteral(": "), kPlain, QString());
                // The separator is written on its own here so that it keeps the plain style and
                // does not take on the style of the element names.
                bool first = true;
                for (std::int64_t e = 0; e < ne; ++e)
                    if (elementShown(e) && definite(range.mCover, e)) {
                        if (!first)
                            out.write(kSeparator, kPlain, QString());
                        out.write(elements[std::size_t(e)]->name, QStringLiteral("Element"), QString());
                        first = false;
                    }
            }
        }
        out.Writeln();
    }
    if (byElements && ne > 0) {
        out.WriteParagraph(QStringLiteral("Title"), QStringLiteral("Classification by Elements"));
        QStringList labels;
        for (std::int64_t e = 0; e < ne; ++e) {
            if (!elementShown(e))
                continue;
            item(itemNumber(e));
            out.write(elements[std::size_t(e)]->name + QStringLiteral(": "), QStringLiteral("Element"), kBold);
            // Stays set across all constructs and then the classes, so that one element's values
            // and classes form a single comma list.
            bool written = false;
            for (const auto& construct : constructs) {
                Construct& c = *construct;
                if (!constructShown(c) || c.Ranges.count() == 0)
                    continue;
                // The labels are gathered before anything is written, so a construct in which the
                // element has no definite value leaves no trace, not even a separator.
                labels.clear();
                for (qsizetype r = 1; r < c.Ranges.count(); ++r)
                    if (definite(c.Ranges[r]->mCover, e))
                        labels << c.Ranges[r]->Name;
                if (labels.isEmpty())
                    continue;
                if (written)
                    out.write(kSeparator, kPlain, QString());
                const QString name = c.Ranges[0]->Name;
                // The construct's name is repeated after each value: definite membership in Low
                // and Mid of a construct named Size gives "Low Size, Mid Size".
                for (qsizetype j = 0; j < labels.size(); ++j) {
                    if (j > 0)
                        out.write(kSeparator, kPlain, QString());
                    out.write(labels[j], QStringLiteral("Value"), QString());
                    if (!name.isEmpty())
                        out.write(QLatin1Char(' ') + name, QStringLiteral("Construct"), QString());
                }
                written = true;
            }
            for (const auto& c : classes)
                if (classShown(*c) && definite(c->mCover, e)) {
                    if (written)
                        out.write(kSeparator, kPlain, QString());
                    out.write(c->name, QStringLiteral("Class"), QString());
                    written = true;
                }
        }
        out.Writeln();
    }
    // The closing line goes in before the mark, so that the window is left
    // unchanged with the whole report in it.
    out.Flush();
    out.SetChanged(false);
}

// Writes one log line per element. Since possible members count, an undecided element can show up
// under several ranges of one construct, where the report above would leave it out.
void Grid::DumpCover(const QString& coverMeta) {
    SetupClassCover(coverMeta);
    LogStream& log = GeneralU::Log();
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    const std::int64_t ncl = Classes->Count();
    std::vector<fw::Ref<cClass>> classes;
    for (std::int64_t i = 0; i < ncl; ++i)
        classes.push_back(Classes->GetClass(i));
    QStringList labels;
    for (std::int64_t e = 0; e < Elements->Count(); ++e) {
        log.Write(itemNumber(e) + QStringLiteral(": ") + Elements->GetElement(e)->name + QLatin1Char(':'));
        for (const auto& c : constructs) {
            labels.clear();
            for (qsizetype r = 0; r < c->Ranges.count(); ++r)
                if (possible(c->Ranges[r]->mCover, e))
                    labels << c->Ranges[r]->Name;
            // The braces are written even when no range matches, so the n-th pair on each line
            // belongs to the n-th construct.
            log.Write(QStringLiteral(" {") + labels.join(kSeparator) + QLatin1Char('}'));
        }
        for (const auto& c : classes)
            if (possible(c->mCover, e))
                log.Write(kSeparator + c->name);
        log.Writeln();
    }
    log.Flushln(true);
}

} // namespace tv

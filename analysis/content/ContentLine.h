#pragma once
// One line of the content layout, as its fields: an item ("I": grid, item,
// Index text, reversed) or a group ("G": the number of entries that follow
// as its children, expanded, name, note and, in a construct list, the two
// pole texts). The undo snapshots keep the layout in this form, so taking
// one copies fields and writes no text.
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/DecimalDigits.h"
#include "framework/core/Numbers.h"
#include "util/StringU.h"

namespace tv {

struct ContentLine {
    // The texts only a group line has. They live apart so that the many item
    // lines a layout and each undo step hold stay small.
    struct GroupTexts {
        QString name, note, lhp, rhp;
    };

    std::int64_t grid = 0, item = 0;
    std::int64_t children = 0;
    QString index;
    // Made with the line and not changed after: the copies the undo steps
    // take share it.
    std::shared_ptr<GroupTexts> texts;
    bool group = false, rev = false, expanded = false;

    const QString& name() const { return texts ? texts->name : none(); }
    const QString& note() const { return texts ? texts->note : none(); }
    const QString& lhp() const { return texts ? texts->lhp : none(); }
    const QString& rhp() const { return texts ? texts->rhp : none(); }
    // The texts of a line being made.
    GroupTexts& makeTexts() {
        if (!texts)
            texts = std::make_shared<GroupTexts>();
        return *texts;
    }

    // The line's text; line ends in the texts as U+FFFD, TABs as blanks.
    QString text(bool constructs) const {
        const QChar tab = QLatin1Char('\t');
        QString s;
        if (!group) {
            // Written into one text of its size: a list's layout has a line
            // per row.
            s.reserve(4 + numberLength(grid) + numberLength(item) + index.size() + (rev ? 2 : 0));
            s += QLatin1Char('I');
            s += tab;
            fw::appendDecimal(s, grid);
            s += tab;
            fw::appendDecimal(s, item);
            s += tab;
            s += index;
            if (rev)
                s += QLatin1String("\tR");
            return s;
        }
        s = QStringLiteral("G") + tab + QString::number(children) + tab +
            (expanded ? QStringLiteral("E") : QString()) + tab + StringU::EOLTABSubstitute(name()) + tab +
            StringU::EOLTABSubstitute(note());
        if (constructs)
            s += tab + StringU::EOLTABSubstitute(lhp()) + tab + StringU::EOLTABSubstitute(rhp());
        return s;
    }

private:
    static std::uint64_t magnitude(std::int64_t n) { return n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n); }
    static qsizetype numberLength(std::int64_t n) { return fw::digits::count(magnitude(n)) + (n < 0 ? 1 : 0); }
    static const QString& none() {
        static const QString empty;
        return empty;
    }
};

} // namespace tv

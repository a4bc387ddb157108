#pragma once
// Grids of rating constructs for the analysis tests.
//
//   auto g = tvtest::ratingsGrid({{0, 4, 2}, {1, 1, 1}});   // 2 constructs, 3 elements
#include <gtest/gtest.h>

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "analysis/GridVector.h"
#include "grid/Categories.h"
#include "grid/GridFixtures.h"
#include "grid/Ratings.h"
#include "grid/cClasses.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"

namespace tvtest {

// Alerts written down ("heading | description") instead of shown, while
// the guard lasts.
class RecordedAlerts : public tv::SharedDialogs {
public:
    bool Alert(const QString& heading, const QString& description, QWidget*) override {
        shown << heading + QStringLiteral(" | ") + description;
        return false;
    }
    QStringList shown;
};

struct AlertGuard {
    AlertGuard() {
        auto d = std::make_unique<RecordedAlerts>();
        alerts = d.get();
        old = tv::SharedDialogs::Install(std::move(d));
    }
    ~AlertGuard() { tv::SharedDialogs::Install(std::move(old)); }
    AlertGuard(const AlertGuard&) = delete;
    AlertGuard& operator=(const AlertGuard&) = delete;
    RecordedAlerts* alerts;
    std::unique_ptr<tv::SharedDialogs> old;
};

// Elements "E0".., one rating construct 1..5 per row of stored offsets
// (0..4); order lists rebuilt. With no rows, `elements` elements.
inline fw::Ref<tv::Grid> ratingsGrid(const QList<QList<int>>& rows, qsizetype elements = 3) {
    initHelpers();
    auto g = tv::Grid::New();
    const qsizetype ne = rows.isEmpty() ? elements : rows.first().size();
    for (qsizetype i = 0; i < ne; ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i), QString(), 1);
    int k = 0;
    for (const auto& row : rows) {
        QList<fw::Variant> values;
        for (int v : row)
            values << fw::Variant::fromInt64(v);
        addRatings(g, QStringLiteral("l%1").arg(k), QStringLiteral("r%1").arg(k), QString(), values);
        ++k;
    }
    g->ResetSorts(true, true);
    return g;
}

// Ann red, Ben blue, Cara open ("?"), Dan red: one construct "Colour" with
// the categories red and blue.
inline fw::Ref<tv::Grid> colours() {
    initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara", "Dan"})
        g->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    c->Constructor(g, 4, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "blue"}));
    const char* values[] = {"red", "blue", "?", "red"};
    for (int i = 0; i < 4; ++i)
        c->SetValStr(i, QString::fromLatin1(values[i]));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    return g;
}

// The colour grid with these class lines, read from its own text.
inline fw::Ref<tv::Grid> withClasses(const QStringList& lines) {
    auto g = colours();
    for (const QString& line : lines)
        g->mClassRecords.append(line);
    auto read = tv::Grid::New();
    EXPECT_EQ(read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid")))), 0);
    return read;
}

// The class lines of the grid's text, in record order.
inline QStringList classRecords(const tv::Grid& g) { return QStringList(g.mClassRecords.begin(), g.mClassRecords.end()); }

// The names of the grid's classes, in list order.
inline QStringList classNames(tv::Grid& g) {
    QStringList out;
    for (std::int64_t i = 0; i < g.Classes->Count(); ++i)
        out << g.Classes->GetClass(i)->name;
    return out;
}

// The first `count` TAB-separated fields and, in `rest`, everything after them.
inline QStringList leadingFields(const QByteArray& text, int count, QByteArray& rest) {
    QStringList fields;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype tab = text.indexOf('\t', from);
        if (tab < 0)
            break;
        fields << QString::fromUtf8(text.mid(from, tab - from));
        from = tab + 1;
    }
    rest = text.mid(from);
    return fields;
}

// A grid named `name` with elements "E1".. and one construct "warm"/"cold"
// on min..max rated as given (a rating below min stands for "?").
inline fw::Ref<tv::Grid> namedRatings(const QString& name, const QList<int>& ratings, int min = 1, int max = 5) {
    initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), name);
    for (qsizetype i = 0; i < ratings.size(); ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i + 1), QString(), 1);
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, ratings.size(), min, max, QStringLiteral("warm"), QStringLiteral("cold"), QString(), QString());
    for (qsizetype i = 0; i < ratings.size(); ++i)
        c->SetValue(i, ratings[i] < min ? fw::Variant(QStringLiteral("?")) : fw::Variant::fromInt64(ratings[i] - min));
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    return g;
}

// A set of the grids, in the order given.
inline fw::Ref<tv::GridVector> gridSet(const QList<fw::Ref<tv::Grid>>& grids) {
    auto set = fw::Ref<tv::GridVector>::make();
    for (const auto& g : grids)
        set->Push(g);
    return set;
}

} // namespace tvtest

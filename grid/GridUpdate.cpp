// The grid's keyed changes: gSet changes a grid by key (empty, save, select,
// reorder, remove, add, limits, keyed values and items, records from named
// dictionaries, single values); gLoad replaces its content from a named
// dictionary or from grid text of any format.
//
// A change made to a grid that a window shows is one undo step there and
// marks the window changed (GridWindowInterface::KeyedEdit), so that closing
// the window asks before the change is lost. gLoad reads into a new grid and
// takes its contents only when it was read: a text that is no grid leaves the
// grid as it was. Every change counts in mKeyedEdits, by which a run of
// scripts knows that the window must be filled again (RunSortsGuard).
#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "util/cText.h"
#include "util/GeneralUConstants.h"
#include "util/KeyedCall.h"
#include "util/StringU.h"

namespace tv {

namespace {

using KeyedCall::Is;
using Args = fw::Array<fw::Variant>;

[[noreturn]] void refuseUpdate() { throw GridException(); }

// A keyed value's key that the grid's text could not keep (a line end or a
// TAB would end its record there) is refused in words, before anything is
// stored.
void keepable(const QString& key) {
    if (const QString why = GridU::KeyRefusal(key); !why.isEmpty())
        throw fw::InvalidArgumentException(StringU::sCapitalize(why));
}

// A save the grid refused (it holds what its file could not give back) is
// told to the script, in words.
void saved(const Grid& g) {
    if (!g.mSaveRefused.isEmpty())
        throw fw::InvalidArgumentException(QStringLiteral("The grid was not saved: in it ") + g.mSaveRefused);
}

// The dictionary stored under the name; the store is never extended (an
// absent name raises KeyNotFoundException, another kind of value
// IllegalCastException).
fw::Ref<fw::Dictionary> storedGridDictionary(const fw::Ref<fw::Dictionary>& store, const fw::Variant& name) {
    const fw::Ref<fw::Dictionary> d = store->value(name.toString()).toRef<fw::Dictionary>();
    if (!d)
        throw fw::NilObjectException(name.toString());
    return d;
}

// The keys that change nothing the grid's file keeps, or write it.
bool changesNothing(const Args& a) {
    if (a.isEmpty())
        return true;
    const fw::Variant& key = a[0];
    return Is(key, "Save") || (a.count() == 2 && (Is(key, "LimitE") || Is(key, "LimitC")));
}

void setKeys(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries) {
    const qsizetype n = a.count();
    if (n == 0)
        return;
    const fw::Variant& key = a[0];
    if (n == 1) {
        if (Is(key, "Empty"))
            g.Empty();
        else if (Is(key, "Save")) {
            if (!g.mFile.isNull()) {
                g.Save(g.mFile);
                saved(g);
            }
        } else
            refuseUpdate();
        return;
    }
    if (n == 2) {
        if (Is(key, "SelectE"))
            g.Elements->SetSelectStr(a[1].toString(), GeneralU::gDEL);
        else if (Is(key, "SelectC"))
            g.Constructs->SetSelectStr(a[1].toString(), GeneralU::gDEL);
        else if (Is(key, "MoveC"))
            g.Constructs->Move(StringU::StrArray(a[1].toString(), GeneralU::gDEL), 0);
        else if (Is(key, "MoveE"))
            // As "MoveC" does for constructs; each element's values move with it.
            g.MoveElements(StringU::StrArray(a[1].toString(), GeneralU::gDEL), 0);
        else if (Is(key, "RemoveE"))
            g.RemoveElement(a[1].toInt64());
        else if (Is(key, "RemoveC"))
            g.Constructs->Remove(a[1].toInt64());
        else if (Is(key, "NewE"))
            g.AddElement(storedGridDictionary(dictionaries, a[1]));
        else if (Is(key, "NewC"))
            g.AddConstruct(storedGridDictionary(dictionaries, a[1]), QString());
        else if (Is(key, "LimitE"))
            g.SetLimitE(a[1].toInt64());
        else if (Is(key, "LimitC"))
            g.SetLimitC(a[1].toInt64());
        else if (Is(key, "Save")) {
            g.SaveInFolder(a[1].toString(), QStringLiteral("Tavro"));
            saved(g);
        } else if (a[1].isNumeric() && !std::isfinite(a[1].toDouble()))
            // The file keeps the value's text: "INF" or "NaN" would reopen as no number.
            throw fw::InvalidArgumentException(QStringLiteral("The keyed value \"%1\" must be a finite number, not %2")
                                                   .arg(key.toString(), fw::str(a[1].toDouble())));
        else {
            keepable(key.toString());
            g.setData(key.toString(), a[1]);
        }
        return;
    }
    if (n == 3) {
        if (Is(key, "E")) {
            const fw::Ref<Element> e = g.Elements->GetElement(a[1].toInt64());
            e->SetDictionary(storedGridDictionary(dictionaries, a[2]), QString());
        } else if (Is(key, "C")) {
            const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
            c->SetDictionary(storedGridDictionary(dictionaries, a[2]), QString());
        } else if (Is(key, "I")) {
            QString name = a[1].toString().trimmed();
            if (g.mDefData->hasKey(name) || g.mGridData->hasKey(name))
                name.prepend(QLatin1Char('_'));
            keepable(name);
            g.setData(name, a[2].toString().trimmed());
        } else if (Is(key, "NewE")) {
            const std::int64_t at = a[1].toInt64();
            g.InsertElement(at, storedGridDictionary(dictionaries, a[2]));
        } else if (Is(key, "SelectE")) {
            const fw::Ref<Element> e = g.Elements->GetElement(a[1].toInt64());
            e->setSelected(a[2].toBool());
        } else if (Is(key, "SelectC")) {
            const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
            c->setSelected(a[2].toBool());
        } else if (Is(key, "Save")) {
            g.SaveInFolder(a[1].toString(), a[2].toString());
            saved(g);
        } else {
            refuseUpdate();
        }
        return;
    }
    if (n == 4) {
        const bool value = Is(key, "V");
        const bool raw = Is(key, "RawV");
        const bool end = Is(key, "EndV");
        if (!value && !raw && !end)
            refuseUpdate();
        const fw::Ref<Construct> c = g.Constructs->GetOuterConstruct(a[1].toInt64());
        const std::int64_t i = a[2].toInt64();
        (void)c->Value(i);   // an element outside the construct fails before anything is stored
        // A number that is no finite one is refused in words, not stored as
        // an open value (or as infinity, which a file cannot keep).
        if (value || raw) {
            const QString text = a[3].toString();
            if (const fw::Variant d = g.DecodeVal(text, false); d.isNumeric() && !std::isfinite(d.toDouble()))
                throw fw::InvalidArgumentException(QStringLiteral("\"%1\" is not a finite number").arg(text.trimmed()));
        }
        if (value)
            c->SetValStr(i, a[3].toString());
        else if (raw)
            c->SetRawValStr(i, a[3].toString());
        else
            c->SetValToEnd(i, a[3].toBool());
        return;
    }
    refuseUpdate();
}

// Runs a change as one undo step of the grid's window, when it has one.
template <class F>
void asEdit(Grid& g, const QString& caption, F&& change) {
    ++g.mKeyedEdits;
    if (const fw::Ref<GridWindowInterface> window = g.ItsWindow())
        window->KeyedEdit(caption, change);
    else
        change();
    // A rating can change with every count as it was: the class covers are
    // worked out again when next asked, window or not.
    g.InvalidateCovers();
}

std::int64_t load(Grid& g, const Args& a, const fw::Ref<fw::Dictionary>& dictionaries) {
    const qsizetype n = a.count();
    if (n == 0)
        return 0;
    if (n != 2)
        refuseUpdate();
    const fw::Variant& key = a[0];
    auto read = Grid::New();
    read->SetLimitE(g.mLimitE);
    read->SetLimitC(g.mLimitC);
    if (Is(key, "Data")) {
        const QString name = a[1].toString();
        if (!dictionaries->hasKey(name))
            return 0;
        const fw::Ref<fw::Dictionary> d = storedGridDictionary(dictionaries, a[1]);
        if (!d->hasKey(QStringLiteral("Grid")))
            return 0;   // a dictionary without a grid leaves the grid as it was
        read->DecodeDictionary(d);
        asEdit(g, QStringLiteral("Load"), [&] { g.takeContents(*read); });
        return 0;
    }
    if (!Is(key, "String"))
        refuseUpdate();
    // Held to its scales as a file opened is; the error names the value.
    QString offScale;
    const std::int64_t code = read->DecodeOnScale(*fw::Ref<cText>::make(a[1].toString().toUtf8()), &offScale);
    if (!offScale.isEmpty())
        throw GridException(offScale);
    // Over a limit (2, 3), what was read stays; a reader that refused before
    // it read anything leaves nothing to take.
    const bool taken = code == 0 || ((code == 2 || code == 3) &&
                                    (read->Elements->Count() > 0 || read->Constructs->Count() > 0));
    if (taken)
        asEdit(g, QStringLiteral("Load"), [&] { g.takeContents(*read); });
    return code;
}

} // namespace

void Grid::gSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                const fw::Ref<fw::Dictionary>&) {
    KeyedCall::Run<GridException>("gSet", args, [&] {
        if (changesNothing(args))
            setKeys(*this, args, dictionaries);
        else
            asEdit(*this, QStringLiteral("Script Change"), [&] { setKeys(*this, args, dictionaries); });
    });
}

std::int64_t Grid::gLoad(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                         const fw::Ref<fw::Dictionary>&) {
    return KeyedCall::Run<GridException>("gLoad", args, [&] { return load(*this, args, dictionaries); });
}

} // namespace tv

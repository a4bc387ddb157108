// The meta values on the grid window's Options page: one row per meta
// value, filled from the grid's keyed values, and the row's edits carried
// back into them. A symbol or name edit is an undo step; a tick is not (the
// step before it takes it back with the rest of the grid).
//
// A symbol stands in a rating cell in place of a rating and is read back as
// its code, so a symbol that could begin a number or that is another meta
// value's code would take over what the user types: such symbols are refused.
#include "framework/core/Text.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/cMetavalue.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The rows in the order they are filled, their codes and their bits of "Meta".
struct MetaRow {
    cMetavalue* GridWindow::*row;
    const char* code;
    std::int64_t bit;
};
constexpr MetaRow kMetaRows[] = {
    {&GridWindow::SMOpen, "?", 1},         {&GridWindow::SMAny, "*", 2},   {&GridWindow::SMInapplicable, "~", 4},
    {&GridWindow::SMUnknown, "!", 8},      {&GridWindow::SMNone, "^", 16},
};

const MetaRow* rowOf(const QString& code) {
    for (const MetaRow& m : kMetaRows)
        if (fw::sameExact(code, QLatin1String(m.code)))
            return &m;
    return nullptr;
}

// Why the symbol cannot stand for the meta value `code`; "" when it can. An
// empty symbol is taken: the grid then shows the code itself.
QString symbolRefusal(const QString& code, const QString& symbol) {
    if (symbol.isEmpty())
        return {};
    const QChar c = symbol.front();
    if (c.isDigit() || c == u'-' || c == u'+' || c == u'.')
        return QStringLiteral("A rating typed in a cell would be read as that metavalue.");
    if (c.isSpace())
        return QStringLiteral("A blank cannot be seen in a cell, nor typed into one.");
    const MetaRow* other = rowOf(symbol);
    if (other && !fw::sameExact(symbol, code))
        return QStringLiteral("It is the code of another metavalue, which would then be read as this one.");
    return {};
}

} // namespace

void GridWindow::bindMetaRows() {
    for (const MetaRow& m : kMetaRows) {
        cMetavalue* row = this->*m.row;
        row->metaChanged.bind([this](const QString& meta, bool on) { DoMetaChanged(meta, on); });
        row->symbolChanged.bind([this](const QString& meta, const QString& s) { DoMetaSymbolChanged(meta, s); });
        row->nameChanged.bind([this](const QString& meta, const QString& n) { DoMetaNameChanged(meta, n); });
    }
}

void GridWindow::InitMetavalues() {
    const std::int64_t used = grid_->Data(QStringLiteral("Meta")).toInt64();
    for (const MetaRow& m : kMetaRows) {
        const QString code = QLatin1String(m.code);
        (this->*m.row)->SetSilent(code, grid_->Data(code).toString(), grid_->Data(code + code).toString(),
                                  (used & m.bit) != 0);
    }
    // The maps follow the symbols shown, also those just read from a file.
    grid_->CreateMetaMaps();
}

void GridWindow::DoMetaChanged(const QString& meta, bool enabled) {
    const MetaRow* m = rowOf(meta);
    if (!m)
        return;
    const std::int64_t used = grid_->Data(QStringLiteral("Meta")).toInt64();
    const std::int64_t next = enabled ? (used | m->bit) : (used & ~m->bit);
    if (next == used)
        return;
    grid_->setData(QStringLiteral("Meta"), next);
    Changed = true;
}

void GridWindow::DoMetaSymbolChanged(const QString& meta, const QString& symbol) {
    const MetaRow* m = rowOf(meta);
    if (!m)
        return;
    if (const QString why = symbolRefusal(meta, symbol); !why.isEmpty()) {
        const QString kept = grid_->Data(meta).toString();
        (this->*m->row)->SetSilent(meta, kept, grid_->Data(meta + meta).toString(),
                                   (grid_->Data(QStringLiteral("Meta")).toInt64() & m->bit) != 0);
        GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be the symbol of %2").arg(symbol, grid_->Data(meta + meta).toString()),
                            why + QStringLiteral(" The symbol stays \"%1\".").arg(kept), window_.data());
        return;
    }
    RecordEdit(QStringLiteral("Change Metavalue Symbol"), [&] {
        if (fw::sameExact(grid_->Data(meta).toString(), symbol))
            return false;
        grid_->setData(meta, symbol);
        grid_->CreateMetaMaps();
        return true;
    });
}

void GridWindow::DoMetaNameChanged(const QString& meta, const QString& name) {
    if (!rowOf(meta))
        return;
    RecordEdit(QStringLiteral("Change Metavalue Name"), [&] {
        if (fw::sameExact(grid_->Data(meta + meta).toString(), name))
            return false;
        grid_->setData(meta + meta, name);
        return true;
    });
}

QList<std::pair<QString, QString>> GridWindow::MetaValuesTyped() const {
    QList<std::pair<QString, QString>> typed;
    for (const MetaRow& m : kMetaRows) {
        const cMetavalue* row = this->*m.row;
        if (!row)
            continue;
        const QString code = QLatin1String(m.code);
        if (const QString symbol = row->symtxt()->text(); row->symbolTyped() && symbolRefusal(code, symbol).isEmpty())
            typed.append({code, symbol});
        if (row->nameTyped())
            typed.append({code + code, row->namTxt()->text()});
    }
    return typed;
}

} // namespace tv

/*
 * Pages through a query result held whole in memory and writes edits back one record at a time.
 * RunQuery copies the rows, lets whyReadOnlyOf decide whether they can be written, and matches the
 * bindings to columns; show then fills the bound fields. Moves go through moveTo, which stores
 * edits before it shows another row, so a refused write leaves the form where it was. row_ counts
 * from 1, with 0 for no record, while column indexes count from 0.
 */
#include "framework/gui/DataControl.h"

#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include "framework/core/Database.h"
#include "framework/gui/Label.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"

namespace fw {

DataControl::DataControl(QWidget* parent, const QString& name, int index) : Control(parent, name, index) {
    static const char* const glyphs[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setText(QString::fromLatin1(glyphs[i]));
        // The caret stays in the bound field being edited when a button is clicked.
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
    }
    caption_ = new QLabel(this);
    caption_->setAlignment(Qt::AlignCenter);
    // The result of the move is dropped here; a refused write reaches the program through
    // WriteRefused and errorMessage().
    QObject::connect(buttons_[0], &QToolButton::clicked, this, [this] { dispatch([this] { moveFirst(); }); });
    QObject::connect(buttons_[1], &QToolButton::clicked, this, [this] { dispatch([this] { movePrevious(); }); });
    QObject::connect(buttons_[2], &QToolButton::clicked, this, [this] { dispatch([this] { moveNext(); }); });
    QObject::connect(buttons_[3], &QToolButton::clicked, this, [this] { dispatch([this] { moveLast(); }); });
    placeButtons();
}

QString DataControl::caption() const { return caption_->text(); }
void DataControl::setCaption(const QString& c) { caption_->setText(c); }

void DataControl::resizeEvent(QResizeEvent* e) {
    Control::resizeEvent(e);
    placeButtons();
}

void DataControl::placeButtons() {
    const int h = height();
    // Buttons are square until they would take more than a sixth of the width each: 140 × 20 gives
    // 20 and a caption of 60, 60 × 20 gives 10 and a caption of 20.
    const int w = std::max(1, std::min(h, width() / 6));
    buttons_[0]->setGeometry(0, 0, w, h);
    buttons_[1]->setGeometry(w, 0, w, h);
    buttons_[2]->setGeometry(width() - 2 * w, 0, w, h);
    buttons_[3]->setGeometry(width() - w, 0, w, h);
    caption_->setGeometry(2 * w, 0, std::max(0, width() - 4 * w), h);
}

void DataControl::setDatabase(Database* db) {
    db_ = db;
    columns_.clear();
    origins_.clear();
    source_.clear();
    readOnlyReason_.clear();
    rows_.clear();
    // The bindings stay, with indexes from the old query; row_ at 0 keeps storeEdits from using
    // them until RunQuery matches them again.
    rowidColumn_ = -1;
    row_ = 0;
    rowGone_ = false;
}

void DataControl::bindField(Control* field, const QString& column) {
    // The index stays -1 until the next RunQuery, so a field bound after a query is shown empty
    // and its text is not stored.
    bindings_.append({field, column, -1, QString()});
}

QString DataControl::fieldText(Control* field) {
    if (auto* f = dynamic_cast<TextField*>(field))
        return f->text();
    if (auto* a = dynamic_cast<TextArea*>(field))
        return a->text();
    if (auto* l = dynamic_cast<Label*>(field))
        return l->text();
    // Another kind of control reads as empty both when shown and when stored, so it never counts
    // as edited.
    return QString();
}

void DataControl::setFieldText(Control* field, const QString& text) {
    if (auto* f = dynamic_cast<TextField*>(field))
        f->setText(text);
    else if (auto* a = dynamic_cast<TextArea*>(field))
        a->setText(text);
    else if (auto* l = dynamic_cast<Label*>(field))
        l->setText(text);
}

void DataControl::setFieldReadOnly(Control* field, bool on) {
    if (auto* f = dynamic_cast<TextField*>(field))
        f->setReadOnly(on);
    else if (auto* a = dynamic_cast<TextArea*>(field))
        a->setReadOnly(on);
}

bool DataControl::RunQuery() {
    error_.clear();
    if (!db_) {
        error_ = QStringLiteral("Select a database first.");
        return false;
    }
    // This must come before the new query is examined: the edits still need the old rows, source_
    // and origins_ to find their record.
    if (!storeBeforeLeaving())
        return false;
    std::unique_ptr<RecordSet> rs = db_->select(SQLQuery);
    if (!rs) {
        error_ = db_->errorMessage();
        return false;
    }
    QStringList columns;
    for (int f = 1; f <= rs->fieldCount(); ++f)
        columns << rs->fieldName(f);
    // From here source_, origins_ and rowidColumn_ describe the new query. A return before rows_
    // and readOnlyReason_ are replaced would pair the old rows with the new table.
    const QString reason = whyReadOnlyOf(*rs, columns);
    QList<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList values;
        values.reserve(columns.size());
        for (int f = 1; f <= columns.size(); ++f)
            values << rs->value(f);
        rows.append(std::move(values));
    }
    columns_ = columns;
    rows_ = std::move(rows);
    readOnlyReason_ = reason;
    for (Binding& b : bindings_) {
        b.index = -1;
        // The first match wins when a query gives the same column name twice.
        for (int c = 0; c < columns_.size(); ++c) {
            if (columns_[c].compare(b.column, Qt::CaseInsensitive) == 0) {
                b.index = c;
                break;
            }
        }
        setFieldReadOnly(b.field, readOnlyForm());
    }
    row_ = 0;
    // An empty result still goes through show, which blanks the fields and raises Reposition with
    // 0.
    show(rows_.isEmpty() ? 0 : 1);
    return true;
}

// An early return can leave origins_ partly filled. That does no harm, because the reason returned
// makes the form read-only and storeEdits then stops before it reads them.
QString DataControl::whyReadOnlyOf(const RecordSet& rs, const QStringList& columns) {
    rowidColumn_ = -1;
    origins_.clear();
    source_.clear();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0) {
            rowidColumn_ = c;
            break;
        }
    }
    if (rowidColumn_ < 0)
        return QStringLiteral("The query gives no rowid, so its records cannot be found again to store edits.");
    const QStringList views = rs.viewsRead();
    if (!views.isEmpty())
        return QStringLiteral("The rows come from the view %1; edits are stored only into a table.").arg(views.first());
    const QStringList tables = rs.tablesRead();
    // In "select a.rowid, b.name from items a, items b" both columns come from items, so comparing
    // their tables finds nothing, yet the name may belong to another record.
    const QStringList twice = rs.tablesReadMoreThanOnce();
    if (!twice.isEmpty())
        return QStringLiteral("The query reads the table %1 more than once, so a value shown need not come from the "
                              "record its rowid names; edits are stored only where they would land in that record.")
            .arg(twice.first());
    if (tables.size() > 1)
        return QStringLiteral("The rows are read from more than one table (%1); edits are stored only into the one "
                              "table a record comes from.")
            .arg(tables.join(QLatin1String(", ")));
    // The loop also fills origins_ with one entry per column, which the use of rowidColumn_ as an
    // index after it relies on.
    for (int c = 0; c < columns.size(); ++c) {
        const RecordSet::Origin o = rs.fieldOrigin(c + 1);
        if (o.table.isEmpty())
            return QStringLiteral("The column \"%1\" is computed, not read from a table.").arg(columns[c]);
        if (o.database != QLatin1String("main"))
            return QStringLiteral("The rows come from the database \"%1\", not from the file opened.").arg(o.database);
        if (source_.isEmpty())
            source_ = o.table;
        else if (o.table.compare(source_, Qt::CaseInsensitive) != 0)
            return QStringLiteral("The rows are read from more than one table (%1, %2); edits are stored only into the "
                                  "one table a record comes from.")
                .arg(source_, o.table);
        origins_ << o.column;
    }
    // A name proves nothing: "select price as rowid" passes the search above, but its origin is
    // price.
    if (!db_->isRowid(source_, origins_[rowidColumn_]))
        return QStringLiteral("The column \"rowid\" is not the row id of %1 (a view or a table without row ids has "
                              "none), so its records cannot be found again to store edits.")
            .arg(source_);
    if (!TableName.isEmpty() && TableName.compare(source_, Qt::CaseInsensitive) != 0)
        return QStringLiteral("The rows come from %1; this form stores edits only into %2.").arg(source_, TableName);
    return QString();
}

void DataControl::show(int row) {
    row_ = row;
    rowGone_ = false;
    for (Binding& b : bindings_) {
        const QString value = row_ > 0 && b.index >= 0 ? rows_[row_ - 1][b.index] : QString();
        setFieldText(b.field, value);
        // The text is read back from the field instead of taken from value. If a field alters what
        // it is given, an untouched field would otherwise look edited.
        b.shown = fieldText(b.field);
    }
    Reposition(row_);
}

bool DataControl::storeEdits() {
    error_.clear();
    if (row_ <= 0 || readOnlyForm() || !db_)
        return true;
    QStringList columns, values;
    QList<int> changed;
    const QString rowidOrigin = origins_[rowidColumn_];
    for (int i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        // Columns read from the row id's own column are left out too, whatever their name. Writing
        // one would change the key that the record is found by.
        if (b.index < 0 || b.index == rowidColumn_ ||
            origins_[b.index].compare(rowidOrigin, Qt::CaseInsensitive) == 0)
            continue;
        const QString text = fieldText(b.field);
        if (text == b.shown)
            continue;
        columns << origins_[b.index];
        values << text;
        changed << i;
    }
    if (columns.isEmpty())
        return true;
    const qint64 rowid = rows_[row_ - 1][rowidColumn_].toLongLong();
    // The commit runs only after a successful update and only when Commit is set.
    if (!db_->updateRecord(source_, rowid, columns, values) || (Commit && !db_->commit())) {
        error_ = db_->errorMessage();
        rowGone_ = db_->rowsChanged() == 0;
        // rows_ and the shown texts are still the old ones here, so the edits count as changed and
        // are tried again at the next store.
        WriteRefused(error_);
        return false;
    }
    // Taking over the stored texts keeps a second call from writing them again, and lets a later
    // return to this record show them.
    for (int k = 0; k < changed.size(); ++k) {
        Binding& b = bindings_[changed[k]];
        rows_[row_ - 1][b.index] = values[k];
        b.shown = values[k];
    }
    return true;
}

bool DataControl::storeBeforeLeaving() {
    // A record found deleted has been said once; its edits cannot be stored
    // anywhere, so they do not hold the form on it.
    if (rowGone_)
        return true;
    // The second test covers a deletion that storeEdits has only just found: WriteRefused is
    // raised once and the move goes on.
    return storeEdits() || rowGone_;
}

bool DataControl::moveTo(int row) {
    // Needed before the clamp, whose upper bound of 0 would lie below its lower bound of 1.
    if (rows_.isEmpty())
        return true;
    row = std::clamp(row, 1, int(rows_.size()));
    if (!storeBeforeLeaving())
        return false;
    // On row 5 of 5 moveNext asks for 6, which is clamped to 5: edits are stored, but the fields
    // are not filled again and Reposition is not raised.
    if (row != row_)
        show(row);
    return true;
}

bool DataControl::moveFirst() { return moveTo(1); }
bool DataControl::movePrevious() { return moveTo(row_ - 1); }
bool DataControl::moveNext() { return moveTo(row_ + 1); }
bool DataControl::moveLast() { return moveTo(int(rows_.size())); }

} // namespace fw

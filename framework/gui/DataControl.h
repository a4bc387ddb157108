#pragma once
// A record navigator over a query of a database: four buttons (first,
// previous, next, last) around a caption, and fields bound to the current
// record's columns by name (ignoring case). Edits of bound fields are written
// back, as bound values, when the control moves to another record or
// storeEdits is called: into the one table the query's rows were read from,
// each into the column it was read from, by that table's own rowid. A
// refused write keeps the edits and the record and raises WriteRefused with
// the reason; a write to a record that was deleted after it was read is
// refused too, and the next move or query goes on without it.
//
// The form is read-only, with readOnlyReason() saying why, when the rows
// cannot be written back safely: the query has no "rowid" column, or the
// rowid is not its table's, or the rows come from a join, a view, another
// database or an expression. TableName, when set, is the one table the form
// may write into; a query of another table then gives a read-only form.
//
//   auto* dc = add<fw::DataControl>("Data", 10, 10, 140, 20);
//   dc->setDatabase(&db);
//   dc->bindField(authorField, "author");
//   dc->SQLQuery = "select rowid, * from items";  dc->RunQuery();
//   dc->Row();   // 1, and authorField shows the first author
//   dc->sourceTable();   // "items"
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/gui/Control.h"

class QLabel;
class QToolButton;

namespace fw {

class Database;
class RecordSet;

class DataControl : public Control {
public:
    DataControl(QWidget* parent, const QString& name, int index = -1);

    QString caption() const;
    void setCaption(const QString& c);

    Database* database() const { return db_; }
    // Forgets the records shown; nothing is queried.
    void setDatabase(Database* db);

    // When set, the only table edits may go into.
    QString TableName;
    QString SQLQuery;
    // Each stored edit is committed at once.
    bool Commit = true;

    // Runs SQLQuery and shows its first record; false with errorMessage()
    // when the database refused it (the records shown before are kept).
    bool RunQuery();
    // The current record from 1; 0 with no record.
    int Row() const { return row_; }
    int RecordCount() const { return int(rows_.size()); }
    // Nothing can be written back, for the reason in words.
    bool readOnlyForm() const { return !readOnlyReason_.isEmpty(); }
    QString readOnlyReason() const { return readOnlyReason_; }
    // The table edits go into; "" for a read-only form.
    QString sourceTable() const { return readOnlyForm() ? QString() : source_; }

    // Shows the column's value in a text field, text area or label.
    void bindField(Control* field, const QString& column);

    // Each stores the edits first; false when they were refused (nothing moves).
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    bool moveTo(int row);
    // Writes the edited bound fields of the current record back; true when
    // there was nothing to write or the write succeeded.
    bool storeEdits();
    // Stores the edits before the form leaves its record (a move, a query,
    // another database); false when that must stop it: the write was
    // refused. A record found deleted after it was read does not hold it.
    bool storeBeforeLeaving();

    QString errorMessage() const { return error_; }

    QToolButton* firstButton() const { return buttons_[0]; }
    QToolButton* previousButton() const { return buttons_[1]; }
    QToolButton* nextButton() const { return buttons_[2]; }
    QToolButton* lastButton() const { return buttons_[3]; }

    // The control moved to another record (its row from 1).
    Event<void(int)> Reposition{this};
    // A write of edits was refused: the database's message.
    Event<void(const QString&)> WriteRefused{this};

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Binding {
        Control* field;
        QString column;
        int index = -1;   // the record set's field from 0; -1 when the query lacks it
        QString shown;    // the text the field showed after the move
    };
    // Why the rows of a query with these columns cannot be written back
    // ("" when they can); sets rowidColumn_, source_ and origins_.
    QString whyReadOnlyOf(const RecordSet& rs, const QStringList& columns);
    static QString fieldText(Control* field);
    static void setFieldText(Control* field, const QString& text);
    static void setFieldReadOnly(Control* field, bool on);
    void show(int row);
    void placeButtons();

    Database* db_ = nullptr;
    QStringList columns_;
    QStringList origins_;   // the table column each field was read from
    QString source_;
    QString readOnlyReason_;
    bool rowGone_ = false;  // the current record was deleted after it was read
    QList<QStringList> rows_;
    QList<Binding> bindings_;
    int rowidColumn_ = -1;
    int row_ = 0;
    QString error_;
    QLabel* caption_;
    QToolButton* buttons_[4];
};

} // namespace fw

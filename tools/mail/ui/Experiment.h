#pragma once
// The mail analysis window: a tab panel of four pages over a mail archive
// kept in an SQLite database.
//   Analysis  choose the database, or name a new one that is made empty
//             (an import gives one without table "items" that table),
//             import a folder of message pages or a mailbox into "items",
//             empty it (with the Mailbox Reader's table "mailbox");
//   Database  the user's own SQL, run as typed, into a list;
//   Edit      one record at a time in fields bound to its columns, edits
//             written back into the table the record was read from, by its
//             rowid (a join, a view or an expression gives a read-only form);
//   Web       an address field and a page viewer.
// Making one opens it.
#include <memory>

#include <QString>
#include <QStringList>

#include "tools/DeveloperWindow.h"

namespace fw {
class DataControl;
class Database;
class GroupBox;
class HTMLViewer;
class Label;
class ListBox;
class PushButton;
class TabPanel;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class EditPane;
class EditPaneStream;
class Splitter;

class Experiment : public DeveloperWindow {
public:
    Experiment();
    ~Experiment() override;

    // A cell of the result list shows at most this many characters.
    static constexpr int kMaxCellLength = 2000;

    // --- the controls, in creation order --------------------------------------------
    fw::TabPanel* MailPanel;
    fw::PushButton* HTMLBut;
    fw::PushButton* DatabaseBut;
    fw::ListBox* MailLB;
    fw::DataControl* EditDataControl;
    fw::TextField* SentField;
    fw::Label* StaticText1;
    fw::TextField* NameField;
    fw::GroupBox* GroupBox1;
    fw::TextArea* NotesField;
    fw::TextArea* BodyField;
    fw::Label* StaticText3;
    fw::TextField* SubjectField;
    fw::Label* StaticText5;
    fw::TextField* InReplyToField;
    fw::Label* StaticText6;
    fw::TextField* IDField;
    fw::Label* StaticText7;
    fw::TextField* EmailField;
    fw::Label* StaticText4;
    fw::Label* AnalysisText;
    fw::PushButton* DBActionBut;
    fw::TextArea* DBActionField;
    fw::PushButton* EditQueryBut;
    fw::TextArea* EditQueryField;
    fw::Label* DatabaseText;
    fw::PushButton* EmptyBut;
    fw::PushButton* EditUpdateBut;
    fw::PushButton* EditDeleteBut;
    fw::Label* EditNumText;
    fw::TextField* URLField;
    fw::HTMLViewer* WebViewer;
    fw::Label* StaticText8;
    fw::TextField* NameField1;
    fw::Label* StaticText9;
    fw::TextArea* CodesField;
    fw::PushButton* DBQueryBut1;
    fw::TextField* DBQueryField;
    fw::Label* DBNumText;
    fw::TextField* SentField1;
    fw::TextField* SentField2;
    fw::Label* DatabasePath;
    fw::PushButton* MBoxBut;
    fw::Label* IDText1;
    fw::Label* StaticText10;
    fw::TextField* TypeField;
    fw::Label* StaticText11;
    fw::TextField* TypeField1;
    fw::TextField* SentField3;
    fw::PushButton* EditAddBut;
    Splitter* EditSplit1;
    EditPane* Results;

    // --- handlers -----------------------------------------------------------------------
    void MailPanel_Change();
    void MailPanel_Open();
    void HTMLBut_Action();
    void DatabaseBut_Action();
    void EditDataControl_Reposition(int row);
    void EditDataControl_WriteRefused(const QString& message);
    void DBActionBut_Action();
    void EditQueryBut_Action();
    void EditUpdateBut_Action();
    void EmptyBut_Action();
    bool URLField_KeyDown(const QString& key);
    void DBQueryBut1_Action();
    void MBoxBut_Action();

    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool _EditSelectAll_Action();

    // --- the database ------------------------------------------------------------------
    // Asks for the database file and connects; true when connected. A name
    // of no file is made a new, empty database (MailImport::MakeStore) and
    // the log says so; a file that is not an SQLite database is refused with
    // a message, unchanged. The Edit page's edits are stored into the store
    // open first; when that write is refused, the store stays open.
    bool OpenDatabase();
    void DoOpenDatabase();
    // Runs the SQL as typed into the list; a refusal beeps and shows the
    // database's message, leaving list and count as they were.
    void DoDBQuery(fw::ListBox* list, const QString& sql);
    void DoEditQuery();
    // Asks first, naming the tables, their counts and the file, then deletes
    // every row of "items" and of the Mailbox Reader's "mailbox", in one
    // transaction; says why when it cannot. Once emptied, the import count
    // is 0, the Database page's list drops the rows it read from them, and
    // the log says when the Edit page's form still shows records read before.
    void DoEmpty();
    static QString GetFieldStr(const QString& text, const QString& label);

    // --- this window ------------------------------------------------------------------
    void SetupTabPane(int page);
    void ShowLocation();
    void DoURL();

    // --- the imports ------------------------------------------------------------------
    void AddHTML();
    void AddMBox();
    // What the two commands do once the folder or file is chosen.
    void ImportFolder(const QString& folderPath);
    void ImportMailboxFile(const QString& filePath);

    fw::Database* itsDatabase() const { return itsDatabase_.get(); }
    EditPaneStream* TS() const { return TS_.get(); }

private:
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void BindFields();
    void ShowCount(std::int64_t count);
    // "Select a database first." when none is open.
    bool NeedDatabase();
    // Empties the Database page's list and its count.
    void ForgetListedRows();

    std::unique_ptr<fw::Database> itsDatabase_;
    std::unique_ptr<EditPaneStream> TS_;
    // The tables the rows of the Database page's list were read from.
    QStringList listedTables_;
};

} // namespace tv

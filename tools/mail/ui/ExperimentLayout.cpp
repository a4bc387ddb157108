// The mail analysis window's controls, in creation order: where a later
// control overlaps an earlier one, it lies above it.
#include "tools/mail/ui/Experiment.h"

#include <QColor>
#include <QNetworkReply>
#include <QFont>
#include <QPalette>

#include "framework/core/Fonts.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/HTMLViewer.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/Splitter.h"

namespace tv {

namespace {

constexpr int L = fw::AnchorLeft, T = fw::AnchorTop, R = fw::AnchorRight, B = fw::AnchorBottom;

void pointSize(QWidget* w, int size) { w->setFont(fw::makeFont(QStringLiteral("System"), size)); }

fw::Label* experimentLabel(fw::Label* l, const QString& text, int anchors, bool bold = false) {
    l->setText(text);
    l->setAnchors(anchors);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold)
        l->setFont(QStringLiteral("System"), 0, true);
    return l;
}

template <class C>
C* anchored(C* c, int anchors, int size = 0) {
    c->setAnchors(anchors);
    if (size > 0)
        pointSize(c, size);
    return c;
}

} // namespace

void Experiment::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

void Experiment::_CreateControls0() {
    MailPanel = add<fw::TabPanel>(QStringLiteral("MailPanel"), 0, 0, 700, 700);
    MailPanel->setAnchors(fw::AnchorAll);
    QWidget* analysis = MailPanel->appendPage(QStringLiteral("Analysis"));
    QWidget* database = MailPanel->appendPage(QStringLiteral("Database"));
    QWidget* edit = MailPanel->appendPage(QStringLiteral("Edit"));
    MailPanel->appendPage(QStringLiteral("Web"));
    MailPanel->setValue(0);

    HTMLBut = anchored(add<fw::PushButton>(analysis, QStringLiteral("HTMLBut"), 303, 40, 120, 20), L | T, 12);
    HTMLBut->setCaption(QStringLiteral("Add HTML Files"));
    HTMLBut->setEnabled(false);
    DatabaseBut = anchored(add<fw::PushButton>(analysis, QStringLiteral("DatabaseBut"), 10, 40, 120, 20), L | T, 12);
    DatabaseBut->setCaption(QStringLiteral("Select Database"));

    MailLB = anchored(add<fw::ListBox>(database, QStringLiteral("MailLB"), 2, 40, 696, 562), L | T | R | B);
    MailLB->setColumnCount(1);
    MailLB->setHasHeading(true);
    MailLB->model().setMultipleSelection(true);
    MailLB->setGridLines(fw::ListBox::GridLine::Solid, fw::ListBox::GridLine::Solid);
    MailLB->setTextSize(10);

    EditDataControl = anchored(add<fw::DataControl>(edit, QStringLiteral("EditDataControl"), 553, 640, 139, 20), R | B);
    EditDataControl->setCaption(QStringLiteral("Mail"));
    EditDataControl->setVisible(false);

    SentField = anchored(add<fw::TextField>(edit, QStringLiteral("SentField"), 68, 40, 206, 22), L | T | R);
    StaticText1 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText1"), 4, 40, 60, 20), QStringLiteral("Date:"), L | T, true);
    NameField = anchored(add<fw::TextField>(edit, QStringLiteral("NameField"), 68, 70, 206, 22), L | T | R);
    GroupBox1 = anchored(add<fw::GroupBox>(edit, QStringLiteral("GroupBox1"), 0, 220, 700, 416), L | T | R | B);
    NotesField = anchored(add<fw::TextArea>(GroupBox1, QStringLiteral("NotesField"), 2, 610, 696, 22), L | T | R | B, 10);
    BodyField = anchored(add<fw::TextArea>(GroupBox1, QStringLiteral("BodyField"), 2, 221, 696, 382), L | T | R, 10);
    StaticText3 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText3"), 4, 70, 60, 20), QStringLiteral("Author:"), L | T, true);
    SubjectField = anchored(add<fw::TextField>(edit, QStringLiteral("SubjectField"), 68, 100, 620, 22), L | T | R);
    StaticText5 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText5"), 4, 100, 60, 20), QStringLiteral("Topic:"), L | T, true);
    InReplyToField = anchored(add<fw::TextField>(edit, QStringLiteral("InReplyToField"), 68, 130, 620, 22), L | T | R);
    StaticText6 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText6"), 4, 130, 60, 20), QStringLiteral("Links:"), L | T, true);
    IDField = anchored(add<fw::TextField>(edit, QStringLiteral("IDField"), 438, 190, 250, 22), L | T | R, 10);
    StaticText7 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText7"), 402, 190, 30, 20), QStringLiteral("ID:"), L | T, true);
    EmailField = anchored(add<fw::TextField>(edit, QStringLiteral("EmailField"), 420, 70, 270, 22), T | R);
    StaticText4 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText4"), 366, 40, 50, 20), QStringLiteral("Sent:"), T | R, true);
    AnalysisText = experimentLabel(add<fw::Label>(analysis, QStringLiteral("AnalysisText"), 603, 70, 69, 18), QStringLiteral("0"), L | T);

    DBActionBut = anchored(add<fw::PushButton>(database, QStringLiteral("DBActionBut"), 612, 656, 80, 20), R | B);
    DBActionBut->setCaption(QStringLiteral("Action"));
    DBActionField = anchored(add<fw::TextArea>(database, QStringLiteral("DBActionField"), 2, 640, 600, 54), L | R | B, 10);
    DBActionField->setText(QStringLiteral("Update items\rSet author=\"\" \rWhere author=\"\""));
    EditQueryBut = anchored(add<fw::PushButton>(edit, QStringLiteral("EditQueryBut"), 632, 666, 60, 20), R | B);
    EditQueryBut->setCaption(QStringLiteral("Query"));
    EditQueryBut->setDefault(true);
    EditQueryField = anchored(add<fw::TextArea>(edit, QStringLiteral("EditQueryField"), 2, 640, 450, 54), L | R | B, 10);
    EditQueryField->setText(QStringLiteral("Select rowid,* from items order by date\r"));
    DatabaseText = experimentLabel(add<fw::Label>(analysis, QStringLiteral("DatabaseText"), 397, 70, 69, 18), QStringLiteral("0"), L | T);
    EmptyBut = anchored(add<fw::PushButton>(analysis, QStringLiteral("EmptyBut"), 10, 70, 120, 20), L | T, 12);
    EmptyBut->setCaption(QStringLiteral("Empty Database"));
    EmptyBut->setEnabled(false);
    EditUpdateBut = anchored(add<fw::PushButton>(edit, QStringLiteral("EditUpdateBut"), 461, 640, 60, 20), R | B);
    EditUpdateBut->setCaption(QStringLiteral("Update"));
    // Deleting and adding records are not offered.
    EditDeleteBut = anchored(add<fw::PushButton>(edit, QStringLiteral("EditDeleteBut"), 461, 666, 60, 20), R | B);
    EditDeleteBut->setCaption(QStringLiteral("Delete"));
    EditDeleteBut->setEnabled(false);
    EditNumText = experimentLabel(add<fw::Label>(edit, QStringLiteral("EditNumText"), 568, 22, 120, 18), QStringLiteral("Location"), T | R);
}

void Experiment::_CreateControls1() {
    QWidget* analysis = MailPanel->page(0);
    QWidget* database = MailPanel->page(1);
    QWidget* edit = MailPanel->page(2);
    QWidget* web = MailPanel->page(3);

    URLField = anchored(add<fw::TextField>(web, QStringLiteral("URLField"), 2, 36, 696, 22), L | T | R);
    WebViewer = anchored(add<fw::HTMLViewer>(web, QStringLiteral("WebViewer"), 2, 63, 696, 600), L | T | R | B);
    StaticText8 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText8"), 4, 160, 60, 20), QStringLiteral("Codes:"), L | T, true);
    NameField1 = anchored(add<fw::TextField>(edit, QStringLiteral("NameField1"), 280, 70, 90, 22), T | R);
    StaticText9 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText9"), 366, 70, 50, 20), QStringLiteral("Email:"), T | R, true);
    CodesField = anchored(add<fw::TextArea>(edit, QStringLiteral("CodesField"), 68, 160, 620, 22), L | T | R);
    DBQueryBut1 = anchored(add<fw::PushButton>(database, QStringLiteral("DBQueryBut1"), 610, 612, 80, 20), R | B);
    DBQueryBut1->setCaption(QStringLiteral("Query"));
    DBQueryBut1->setDefault(true);
    DBQueryField = anchored(add<fw::TextField>(database, QStringLiteral("DBQueryField"), 2, 612, 600, 20), L | R | B, 10);
    DBQueryField->setText(QStringLiteral("Select rowid,* from items order by date"));
    DBNumText = experimentLabel(add<fw::Label>(database, QStringLiteral("DBNumText"), 642, 21, 48, 18), QStringLiteral("Number"), T | R);
    SentField1 = anchored(add<fw::TextField>(edit, QStringLiteral("SentField1"), 280, 40, 90, 22), T | R);
    SentField1->setText(QStringLiteral("1995-22-22"));
    SentField2 = anchored(add<fw::TextField>(edit, QStringLiteral("SentField2"), 420, 40, 270, 22), T | R);
    DatabasePath = anchored(add<fw::Label>(analysis, QStringLiteral("DatabasePath"), 10, 682, 500, 16), L | B, 10);
    DatabasePath->setText(QStringLiteral("Database Path"));
    DatabasePath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MBoxBut = anchored(add<fw::PushButton>(analysis, QStringLiteral("MBoxBut"), 155, 40, 120, 20), L | T, 12);
    MBoxBut->setCaption(QStringLiteral("Add MBox File"));
    MBoxBut->setEnabled(false);
    IDText1 = experimentLabel(add<fw::Label>(edit, QStringLiteral("IDText1"), 499, 22, 48, 18), QStringLiteral("RowID"), T | R);
    StaticText10 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText10"), 4, 190, 60, 20), QStringLiteral("Type:"), L | T, true);
    TypeField = anchored(add<fw::TextField>(edit, QStringLiteral("TypeField"), 68, 190, 100, 22), L | T, 10);
    StaticText11 = experimentLabel(add<fw::Label>(edit, QStringLiteral("StaticText11"), 172, 190, 60, 20), QStringLiteral("Source:"), L | T, true);
    TypeField1 = anchored(add<fw::TextField>(edit, QStringLiteral("TypeField1"), 236, 190, 160, 22), L | T, 10);
    SentField3 = anchored(add<fw::TextField>(edit, QStringLiteral("SentField3"), 14, 23, 206, 14), L | T, 10);
    {
        QPalette p = SentField3->palette();
        p.setColor(QPalette::Base, QColor(229, 229, 229));
        p.setColor(QPalette::Text, QColor(181, 13, 15));
        SentField3->setPalette(p);
    }
    EditAddBut = anchored(add<fw::PushButton>(edit, QStringLiteral("EditAddBut"), 532, 666, 60, 20), R | B);
    EditAddBut->setCaption(QStringLiteral("Add"));
    EditAddBut->setEnabled(false);
    // The results pane fills the Analysis page below the buttons; the
    // splitter under it changes its height.
    EditSplit1 = add<Splitter>(analysis, QStringLiteral("EditSplit1"), 2, 604, 696, 6);
    EditSplit1->Minimum = 0;
    EditSplit1->Maximum = 0;
    EditSplit1->setFocusPolicy(Qt::NoFocus);
    Results = add<EditPane>(analysis, QStringLiteral("Results"), 2, 110, 696, 490);
    Results->setAnchors(fw::AnchorAll);
    Results->setSpokenName(QStringLiteral("Results"));
    Results->XChanged = false;
}

} // namespace tv

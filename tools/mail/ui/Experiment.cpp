// The mail analysis window: its events, page switching, the record location
// and the web page.
#include "tools/mail/ui/Experiment.h"

#include <QNetworkReply>
#include <QUrl>

#include "app/MenuBarNormal.h"
#include "framework/core/Database.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/HTMLViewer.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

enum Page { kAnalysis = 0, kDatabase = 1, kEdit = 2, kWeb = 3 };

// How far the viewer stands out of sight while another page is shown.
constexpr int kOutOfSight = 10000;

} // namespace

namespace {

// The pages start below the tab bar, whose height is the style's: a control
// placed higher than that would stand under the tabs, out of reach. It is
// moved down to the page's top.
void keepBelowTheTabs(QWidget* page) {
    for (QObject* child : page->children()) {
        auto* c = dynamic_cast<fw::Control*>(child);
        if (c && c->y() < 0)
            c->move(c->x(), 0);
    }
}

} // namespace

Experiment::Experiment() : DeveloperWindow(QStringLiteral("Mail Analysis"), 700, 700) {
    CreateControls();
    keepBelowTheTabs(MailPanel->page(kEdit));
    BindFields();
    bind(MailPanel->Change, &Experiment::MailPanel_Change);
    bind(MailPanel->Open, &Experiment::MailPanel_Open);
    bind(HTMLBut->Action, &Experiment::HTMLBut_Action);
    bind(DatabaseBut->Action, &Experiment::DatabaseBut_Action);
    bind(EditDataControl->Reposition, &Experiment::EditDataControl_Reposition);
    bind(EditDataControl->WriteRefused, &Experiment::EditDataControl_WriteRefused);
    bind(DBActionBut->Action, &Experiment::DBActionBut_Action);
    bind(EditQueryBut->Action, &Experiment::EditQueryBut_Action);
    bind(EditUpdateBut->Action, &Experiment::EditUpdateBut_Action);
    bind(EmptyBut->Action, &Experiment::EmptyBut_Action);
    bind(URLField->KeyDown, &Experiment::URLField_KeyDown);
    bind(DBQueryBut1->Action, &Experiment::DBQueryBut1_Action);
    bind(MBoxBut->Action, &Experiment::MBoxBut_Action);
    addMenuHandler(QStringLiteral("EditSelectAll"), &Experiment::_EditSelectAll_Action);
    showWindow();
}

Experiment::~Experiment() {
    // The data control refers to the database; it lets go of it first.
    EditDataControl->setDatabase(nullptr);
}

void Experiment::BindFields() {
    const struct {
        fw::Control* field;
        const char* column;
    } fields[] = {
        {SentField3, "uid"},      {IDText1, "rowid"},       {SentField, "received"}, {SentField1, "date"},
        {SentField2, "sent"},     {NameField, "author"},    {NameField1, "origauthor"}, {EmailField, "email"},
        {SubjectField, "topic"},  {InReplyToField, "links"}, {CodesField, "codes"},   {TypeField, "type"},
        {TypeField1, "source"},   {IDField, "id"},          {BodyField, "content"},  {NotesField, "notes"},
    };
    for (const auto& f : fields)
        EditDataControl->bindField(f.field, QString::fromLatin1(f.column));
}

// ---------------------------------------------------------------------------
// events

void Experiment::MailPanel_Open() { SetupTabPane(MailPanel->value()); }
void Experiment::MailPanel_Change() { SetupTabPane(MailPanel->value()); }
void Experiment::HTMLBut_Action() { AddHTML(); }
void Experiment::DatabaseBut_Action() { DoOpenDatabase(); }
void Experiment::MBoxBut_Action() { AddMBox(); }
void Experiment::EmptyBut_Action() { DoEmpty(); }
void Experiment::EditQueryBut_Action() { DoEditQuery(); }
void Experiment::EditUpdateBut_Action() { EditDataControl->storeEdits(); }
void Experiment::EditDataControl_Reposition(int) { ShowLocation(); }

void Experiment::EditDataControl_WriteRefused(const QString& message) {
    GeneralU::ShowAlert(QStringLiteral("The record was not stored."), message, this);
}

bool Experiment::URLField_KeyDown(const QString& key) {
    if (key != GeneralU::gCR)
        return false;
    DoURL();
    return true;
}

void Experiment::Event_Open() { TS_ = std::make_unique<EditPaneStream>(Results, QStringLiteral("-0"), 1000); }

void Experiment::Event_EnableMenuItems() {
    if (MailPanel->value() == kDatabase)
        EditSelectAll().setEnabled(true);
}

bool Experiment::_EditSelectAll_Action() {
    if (MailPanel->value() != kDatabase)
        return false;
    for (int r = 0; r < MailLB->rowCount(); ++r)
        MailLB->setSelected(r, true);
    return true;
}

// ---------------------------------------------------------------------------
// pages, location and the web page

void Experiment::SetupTabPane(int page) {
    EditDataControl->setVisible(page == kEdit);
    const int left = WebViewer->left();
    if (page == kWeb) {
        if (left < 0)
            WebViewer->setLeft(left + kOutOfSight);
    } else if (left >= 0) {
        WebViewer->setLeft(left - kOutOfSight);
    }
}

void Experiment::ShowLocation() {
    EditNumText->setText(QString::number(EditDataControl->Row()) + QLatin1Char('/') +
                         QString::number(EditDataControl->RecordCount()));
}

void Experiment::DoURL() {
    const QString address = URLField->text();
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")) {
        GeneralU::ShowAlert(QStringLiteral("The page cannot be shown."),
                            QStringLiteral("Only http, https and file addresses are shown, not \"%1\".").arg(address), this);
        return;
    }
    try {
        WebViewer->loadURL(url);
    } catch (const fw::RuntimeException& e) {
        GeneralU::ShowAlert(QStringLiteral("The page cannot be shown."), e.message(), this);
    }
}

} // namespace tv

// The reasoner console's browse menus: the command verbs and the server's
// TBoxes, ABoxes, concepts, individuals and roles, fetched when asked for.
#include "tools/ui/ReasonerClient.h"

namespace tv {

void ReasonerClient::Command_Open() { SetupCommandMenu(Command); }

void ReasonerClient::Command_Command(const QString& verb) { DoCommand(verb); }
void ReasonerClient::TBox_Command(const QString& name) { TBoxCmd(name); }
void ReasonerClient::Abox_Command(const QString& name) { ABoxCmd(name); }
void ReasonerClient::Concept_Command(const QString& name) { ConceptCmd(name); }
void ReasonerClient::Individual_Command(const QString& name) { IndividualCmd(name); }
void ReasonerClient::Role_Command(const QString& name) { RoleCmd(name); }

void ReasonerClient::TBox_CreateMenu(ButtonMenu* button) { button->Setup(ReasonerUtilities::ReasonerTBoxes(AddressField->text())); }
void ReasonerClient::Abox_CreateMenu(ButtonMenu* button) { button->Setup(ReasonerUtilities::ReasonerABoxes(AddressField->text())); }
void ReasonerClient::Concept_CreateMenu(ButtonMenu* button) { button->Setup(ReasonerUtilities::ReasonerConcepts(AddressField->text())); }
void ReasonerClient::Individual_CreateMenu(ButtonMenu* button) {
    button->Setup(ReasonerUtilities::ReasonerIndividuals(AddressField->text()));
}
void ReasonerClient::Role_CreateMenu(ButtonMenu* button) { button->Setup(ReasonerUtilities::ReasonerRoles(AddressField->text())); }

// The chosen row is the caption the button has just set.
void ReasonerClient::TBox_Selected(const QString& name) {
    (void)name;
    if (TBox->caption().isEmpty())
        return;
    ReasonerUtilities::ReasonerSetTbox(TBox->caption(), AddressField->text());
    SetupABoxMenu();
    SetupConceptMenu();
    SetupIndividualMenu();
}

void ReasonerClient::Abox_Selected(const QString& name) {
    (void)name;
    if (Abox->caption().isEmpty())
        return;
    ReasonerUtilities::ReasonerSetABox(Abox->caption(), AddressField->text());
    SetupIndividualMenu();
}

void ReasonerClient::SetupCommandMenu(ButtonMenu* button) {
    for (const char* verb : {"taxonomy", "ancestors", "descendants", "instances", "instantiators"})
        button->addRow(QString::fromLatin1(verb));
    button->selectRow(0);
}

void ReasonerClient::SetupTBoxMenu() {
    const QStringList names = ReasonerUtilities::ReasonerTBoxes(AddressField->text());
    TBox->Setup(names, ReasonerUtilities::ReasonerTBox(AddressField->text()));
}

void ReasonerClient::SetupABoxMenu() {
    const QStringList names = ReasonerUtilities::ReasonerABoxes(AddressField->text());
    Abox->Setup(names, ReasonerUtilities::ReasonerABox(AddressField->text()));
}

void ReasonerClient::SetupConceptMenu() { Concept->Setup(ReasonerUtilities::ReasonerConcepts(AddressField->text())); }

void ReasonerClient::SetupIndividualMenu() { Individual->Setup(ReasonerUtilities::ReasonerIndividuals(AddressField->text())); }

void ReasonerClient::SetupMenus() {
    SetupTBoxMenu();
    SetupABoxMenu();
    SetupConceptMenu();
    SetupIndividualMenu();
}

} // namespace tv

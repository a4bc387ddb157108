// A label as the status line of the controls it describes.
#include "framework/gui/Label.h"

#include <QAccessibleEvent>

namespace fw {

void Label::describes(Control* control) {
    if (!control || described_.contains(control))
        return;
    described_.append(control);
    tellDescribed(false);
}

void Label::tellDescribed(bool changed) {
    const QString said = spokenCaption(QString(qt()->text()).replace(QStringLiteral("&"), QStringLiteral("&&")));
    for (const QPointer<Control>& c : described_) {
        QWidget* target = c ? c->focusTarget() : nullptr;
        if (!target)
            continue;
        const QString help = c->helpTag().trimmed();
        QString description = said;
        if (!help.isEmpty())
            description = description.isEmpty() ? help : description + QStringLiteral(". ") + help;
        if (description == target->accessibleDescription())
            continue;
        target->setAccessibleDescription(description);
        if (accessibleClientListens()) {
            QAccessibleEvent e(target, QAccessible::DescriptionChanged);
            sendAccessibleEvent(&e);
        }
    }
    // A status line changes by what the user did elsewhere on its page:
    // told wherever the focus is, as long as the line shows.
    if (changed && !said.isEmpty() && isVisible())
        announce(this, said);
}

} // namespace fw

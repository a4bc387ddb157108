#include "grid/ui/cMetavalue.h"

#include "framework/gui/CheckBox.h"
#include "framework/gui/TextField.h"

namespace tv {

cMetavalue::cMetavalue(QWidget* parent, const QString& name, int index) : fw::ContainerControl(parent, name, index) {
    resize(100, 20);
    Use = new fw::CheckBox(this, QStringLiteral("Use"));
    Use->setBounds(0, 0, 20, 20);
    Symbol = new fw::TextField(this, QStringLiteral("Symbol"));
    Symbol->setBounds(20, 1, 18, 18);
    Symbol->setMaximumLength(1);
    Name = new fw::TextField(this, QStringLiteral("Name"));
    Name->setBounds(40, 1, 60, 18);
    Use->Action.bind([this] {
        if (!silent)
            metaChanged(metavalue, Use->value());
    });
    Symbol->TextChange.bind([this] {
        if (!silent)
            symbolChanged(metavalue, Symbol->text());
    });
    Name->TextChange.bind([this] {
        if (!silent)
            nameChanged(metavalue, Name->text());
    });
}

void cMetavalue::Set(const QString& meta, const QString& symbol, const QString& name, bool on) {
    const bool held = silent;
    silent = true;
    metavalue = meta;
    Symbol->setText(symbol);
    Name->setText(name);
    Use->setValue(on);
    silent = held;
}

} // namespace tv

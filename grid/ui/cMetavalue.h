#pragma once
// One meta value of a grid on the Options page: a check box (the value is in
// use), a one-character symbol field and a name field, in a 100 by 20 row.
// Edits raise the row's events with its meta value ("?", "*", "~", "!", "^");
// setting them from code with `silent` raises nothing.
#include "framework/gui/ContainerControl.h"
#include "framework/gui/Event.h"

namespace fw {
class CheckBox;
class TextField;
} // namespace fw

namespace tv {

class cMetavalue : public fw::ContainerControl {
public:
    cMetavalue(QWidget* parent, const QString& name, int index = -1);

    // Sets the row's meta value, symbol, name and state without events.
    void Set(const QString& meta, const QString& symbol, const QString& name, bool on);

    QString metavalue;
    bool silent = false;
    fw::CheckBox* Use = nullptr;
    fw::TextField* Symbol = nullptr;
    fw::TextField* Name = nullptr;

    fw::Event<void(const QString&, const QString&)> symbolChanged{this};
    fw::Event<void(const QString&, const QString&)> nameChanged{this};
    fw::Event<void(const QString&, bool)> metaChanged{this};
};

} // namespace tv

#pragma once
// The debug window: "Objects" appends to its pane the memory in use and
// every live object of the registry, first with its class and reference
// count, then again from the last to the first with its identifier only.
// Making one opens it.
#include <QString>

#include "tools/DeveloperWindow.h"

namespace fw {
class PushButton;
class TextArea;
} // namespace fw

namespace tv {

class DebugWindow : public DeveloperWindow {
public:
    DebugWindow();

    fw::TextArea* OutField;
    fw::PushButton* PushButton1;

    // Appends the whole report.
    void DoObjects();
    // "  <n> Objects  <bytes with thousands separators> Memory".
    QString GetMemory() const;
    void Write(const QString& text);
    void Writeln(const QString& text);
};

} // namespace tv

#pragma once
// The mail-archive import window: the name of an archive file, a button that
// opens it, one that analyses it, and a log. Making one opens it. So far its
// least form: the controls are in place and the buttons do nothing yet; the
// mail-archive tools complete it.
#include "tools/DeveloperWindow.h"

namespace fw {
class PushButton;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class MailWindow : public DeveloperWindow {
public:
    MailWindow();

    fw::TextField* FileFld;
    fw::PushButton* OpenBtn;
    fw::PushButton* AnalyseBtn;
    fw::TextArea* LogArea;
};

} // namespace tv

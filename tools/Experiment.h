#pragma once
// The mail-archive database window: the list of archived messages, a button
// for the database and one that imports HTML pages. Making one opens it. So
// far its least form: the controls are in place and the buttons do nothing
// yet; the mail-archive tools complete it.
#include "tools/DeveloperWindow.h"

namespace fw {
class ListBox;
class PushButton;
} // namespace fw

namespace tv {

class Experiment : public DeveloperWindow {
public:
    Experiment();

    fw::ListBox* MessageList;
    fw::PushButton* DatabaseBtn;
    fw::PushButton* ImportHTMLBtn;
};

} // namespace tv

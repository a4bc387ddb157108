#pragma once
// A window that shows one HTML page, prints it and saves the HTML text it was
// given. Made without a page it is empty and titled "Untitled"; made with
// one it takes the page's title and is placed at up to 800 × 1200 on its
// screen. Making one opens it.
#include <QString>

#include "framework/core/FolderItem.h"
#include "tools/DeveloperWindow.h"

namespace tv {

class HTMLPane;
class cText;

class HTMLWindow : public DeveloperWindow {
public:
    HTMLWindow();
    HTMLWindow(const QString& html, const fw::FolderItem& base);
    HTMLWindow(const cText& source, const fw::FolderItem& base);
    // The base is ServerDocs/index.html of the program's documents, when it is there.
    explicit HTMLWindow(const QString& html);

    HTMLPane* HTML;

    void Event_EnableMenuItems() override;
    bool _FilePrint_Action();
    bool _FileSaveAs_Action();
    // Keeps the window on its screen at up to 800 × 1200 and repaints it.
    void Size();
};

} // namespace tv

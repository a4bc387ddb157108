#pragma once
// Graphics on a printer it owns: the job ends when the Graphics goes. One
// unit is a point whatever the printer's resolution; 0, 0 is the printable
// area's top left.
#include <memory>

#include "framework/core/Graphics.h"

class QPrinter;

namespace fw {

class PrinterGraphics : public Graphics {
public:
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
    ~PrinterGraphics() override;

    QPrinter* printer() const { return printer_.get(); }
    void nextPage() override;
    int firstPage() const override;
    int lastPage() const override;
    int copies() const override;

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace fw

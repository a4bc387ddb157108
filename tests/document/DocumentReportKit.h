#pragma once
// A pane's document without a window: a headless control that hosts an
// FDocument (and records what the document tells its pane), and the report
// output over it, for the model-side tests of the pane.
#include <array>
#include <vector>

#include "document/FDocument.h"
#include "document/FDocumentReport.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/HeadlessTextControl.h"

namespace tvtest {

class DocumentHostControl : public tv::HeadlessTextControl, public tv::FDocumentHost {
public:
    void XMLMargins(double left, double right, double top, double bottom) override {
        margins.push_back({left, right, top, bottom});
    }
    void XMLPageSize(double width, double height) override { pageSizes.push_back({width, height}); }
    void updateStylesEditor(std::int64_t kind) override { editorKinds.push_back(kind); }
    std::vector<std::array<double, 4>> margins;
    std::vector<std::array<double, 2>> pageSizes;
    std::vector<std::int64_t> editorKinds;

    tv::FDocument& fdoc() const { return static_cast<tv::FDocument&>(*document); }
};

// The control holds its document before the document fills itself, as a
// control does when it opens one.
inline fw::Ref<DocumentHostControl> hostedDocument() {
    auto control = fw::Ref<DocumentHostControl>::make();
    auto doc = fw::Ref<tv::FDocument>::make();
    control->document = doc;
    doc->Constructor(control);
    doc->init();
    return control;
}

// Styles with a chosen id, as a file or another document would bring them.
inline fw::Ref<tv::FTCharacterStyle> characterStyle(const fw::Ref<tv::FormattedTextInterface>& c,
                                                    const QString& name, std::int64_t id) {
    auto s = fw::Ref<tv::FTCharacterStyle>::make(c, name);
    s->setId(id);
    return s;
}

inline fw::Ref<tv::FTParagraphStyle> paragraphStyle(const fw::Ref<tv::FormattedTextInterface>& c,
                                                    const QString& name, std::int64_t id) {
    auto s = fw::Ref<tv::FTParagraphStyle>::make(c, name);
    s->setId(id);
    return s;
}

// The report output over a hosted document; the window's parts do nothing.
class HeadlessReport : public tv::FDocumentReport {
public:
    HeadlessReport() : control(hostedDocument()) {}
    fw::Ref<DocumentHostControl> control;
    tv::FDocument& doc() const { return control->fdoc(); }

    void Finalize() override { setInsertionEnd(); }
    void setChanged(bool) override {}
    double defaultTabStop() const override { return control->DefaultTabStop(); }
    void setDefaultTabStop(double distance) override { control->setDefaultTabStop(distance); }
    void SetMode(int) override {}

protected:
    tv::FDocument& reportDocument() const override { return doc(); }
};

} // namespace tvtest

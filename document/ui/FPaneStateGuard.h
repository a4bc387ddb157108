#pragma once
// Holds what printing and saving borrow of a pane (its view mode, its
// document's own margins and its update flag) and gives it back when it
// goes, in that order, also when the work in between throws:
//
//   FPaneStateGuard keep(*pane);   // mode and margins kept, updates inhibited
//   keep.pageView();               // the pane's page margins, page view
//   ...print, or write the XML...  // everything back at the closing brace
//
// A step of the giving back that fails is logged and the others still run,
// so the caller sees the failure that ended the work, not a later one.
#include <QString>

#include "framework/core/Exceptions.h"
#include "framework/core/Ref.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "richtext/ui/FormattedText.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/WorkProgress.h"

namespace tv {

class FPaneStateGuard {
public:
    // The pane must be open (it has a document).
    explicit FPaneStateGuard(FormattedText& pane)
        : pane_(pane), doc_(pane.getDoc()), mode_(pane.Mode), margins_(doc_->getDisplayMargins()), inhibited_(pane) {}
    // The update flag goes back last, as the member made last.
    ~FPaneStateGuard() {
        pane_.Mode = mode_;
        step([&] { doc_->setDisplayMargins(margins_); });
    }
    FPaneStateGuard(const FPaneStateGuard&) = delete;
    FPaneStateGuard& operator=(const FPaneStateGuard&) = delete;

    // The document takes the pane's page margins and the pane is in page
    // view (set directly, without the view switch's redraw).
    void pageView() {
        doc_->setMargins(pane_.pageMargins());
        pane_.Mode = FormattedText::Display_Mode::Page;
    }
    // The document's margins as they were when the guard was made.
    const FTUtilities::DisplayMargins& keptMargins() const { return margins_; }

private:
    template <typename F>
    static void step(F&& f) noexcept {
        // Run whole: what the step composes reports to nobody, so that a
        // stop asked for meanwhile cannot cut it short.
        const WorkProgress::Listening quiet(nullptr);
        try {
            f();
        } catch (const fw::RuntimeException& e) {
            GeneralU::Log().Flushln(QStringLiteral("The pane could not be restored: ") + GeneralU::ExceptionStr(e),
                                    true);
        } catch (...) {
            GeneralU::Log().Flushln(QStringLiteral("The pane could not be restored."), true);
        }
    }

    FormattedText& pane_;
    const fw::Ref<FTDocument> doc_;
    const FormattedText::Display_Mode mode_;
    const FTUtilities::DisplayMargins margins_;
    const FormattedText::UpdatesInhibited inhibited_;
};

} // namespace tv

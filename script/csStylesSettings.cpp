// The script settings panel's settings: reading "TavroScript.json" into a
// new window's pane, showing them in the panel once it is made, writing the
// file on "Set Default", and what the handlers change in the pane.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QSignalBlocker>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TextField.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraphStyle.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "script/csStyles.h"
#include "text/LogStream.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUAlerts.h"
#include "util/Settings.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

// The settings in the file, or the reason in words why they cannot be read.
bool readSettingsFile(const fw::FolderItem& file, const ScriptEditorSettings& defaults, ScriptEditorSettings& out,
                      QString& reason, QStringList& notes) {
    // Set first, so a file that does not exist counts as read and yields the defaults, and the
    // early refusals below leave the defaults in place too.
    out = defaults;
    if (file.isNull() || !file.exists())
        return true;
    // With an error code the check does not throw when the file's status cannot be read; it
    // answers false and the file is refused as not regular.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(file.nativePath().toStdString()), error)) {
        reason = QStringLiteral("it is not a regular file");
        return false;
    }
    // The size is checked before anything is loaded, so an oversized file is refused in words
    // instead of being read into memory.
    if (file.length() > ScriptEditorSettings::kMaxFileBytes) {
        reason = QStringLiteral("the file is larger than %1 bytes").arg(ScriptEditorSettings::kMaxFileBytes);
        return false;
    }
    // An exception from reading becomes a reason in words, so the caller has one kind of failure
    // to log and the window still opens with defaults.
    try {
        return ScriptEditorSettings::read(file.readAll(ScriptEditorSettings::kMaxFileBytes), defaults, out, reason, &notes);
    } catch (const fw::RuntimeException& e) {
        reason = e.message();
        return false;
    }
}

} // namespace

// Built anew from the preferences folder at each call, so reading and saving agree on the file.
fw::FolderItem csStyles::SettingsFile() {
    return AppSettings().FPref.child(QString::fromLatin1(ScriptEditorSettings::kFileName));
}

// Paragraph style 0 exists only in a pane with a document, so it is looked up step by step; the
// pane's own Source colour is set in either case.
void csStyles::PreparePane(FSPane& pane) {
    // Plain script text draws in the pane's text colour, which "Text" sets.
    const fw::Color uncoloured = fw::Color::fromValue(0xFFFFFFFF);
    if (const auto d = pane.getDoc())
        if (const auto style = d->getParagraphStyle(0))
            style->setTextColor(uncoloured);
    pane.Source = uncoloured;
}

// The defaults come from the pane as it stands, so this has to run before any setting is applied
// to it. Called later, it would offer the applied font, size and margins as defaults.
ScriptEditorSettings csStyles::ReadStored(FSPane& pane) {
    ScriptEditorSettings defaults;
    defaults.font = pane.DefaultFont();
    defaults.fontSize = QString::number(pane.DefaultFontSize());
    defaults.leftMargin = ScriptEditorSettings::marginText(pane.LeftMargin);
    defaults.rightMargin = ScriptEditorSettings::marginText(pane.RightMargin);
    defaults.topMargin = ScriptEditorSettings::marginText(pane.TopMargin);
    defaults.bottomMargin = ScriptEditorSettings::marginText(pane.BottomMargin);
    ScriptEditorSettings s;
    QString reason;
    QStringList notes;
    const fw::FolderItem file = SettingsFile();
    if (!readSettingsFile(file, defaults, s, reason, notes))
        GeneralU::Log().Flushln(QStringLiteral("The script editor settings in %1 could not be read (%2); the "
                                               "defaults are used")
                                    .arg(file.nativePath(), reason),
                                true);
    // Notes come from a file that was read but whose page setup was not usable in full; the other
    // settings still count.
    for (const QString& note : notes)
        GeneralU::Log().Flushln(QStringLiteral("The script editor settings in %1: %2; the application's page "
                                               "setup is used")
                                    .arg(file.nativePath(), note),
                                true);

    // The printer setup: the stored one, else the application's.
    bool set = false;
    if (s.hasPrinter) {
        try {
            // set becomes true only if this call returns. If it throws, the reason is logged and
            // the application's setup is tried below.
            pane.oPrinter.setSetupString(s.printer);
            set = true;
        } catch (const fw::RuntimeException& e) {
            GeneralU::Log().Flushln(QStringLiteral("The printer setup in %1 could not be read (%2); the "
                                                   "application's page setup is used")
                                        .arg(file.nativePath(), e.message()),
                                    true);
        }
    }
    if (!set) {
        try {
            // With no printer installed the stored text is taken as it is, without going through
            // GetPageSetup.
            pane.oPrinter.setSetupString(fw::printersInstalled() ? App().GetPageSetup(false)
                                                                 : App().StoredPageSetup());
        } catch (const fw::RuntimeException&) {
            // A stored setup that does not read keeps the framework's defaults.
        }
    }
    // Set whichever setup was taken, so that Current() includes the pane's printer setup when the
    // settings are saved.
    pane.hasPrinterSetup = true;
    return s;
}

// Works on the menu's rows as a list, without the menu itself, so a window can use it before the
// panel exists. It must settle on the same row as FontPM_Change does.
QString csStyles::ApplyMenuFont(FSPane& pane, const QString& name) {
    const QStringList rows = GeneralU::FontMenuRows();
    // Finds a row regardless of case, from the top or, with last true, from the bottom: among 5
    // rows the bottom search tries 4, 3, 2, 1, 0. No match answers 0, which is also the answer for
    // a match in the first row.
    const auto rowOf = [&rows](const QString& text, bool last) {
        for (int i = 0; i < rows.size(); ++i) {
            const int at = last ? int(rows.size()) - 1 - i : i;
            if (rows[at].compare(text, Qt::CaseInsensitive) == 0)
                return at;
        }
        return 0;
    };
    int row = rowOf(name, false);
    // value() gives an empty text where the list has no such row, so an empty menu does not fail
    // here.
    QString font = AppSettings().EnsureFont(rows.value(row));
    // A row that names another font (a generic one, one not installed) gives
    // way to that font's row, as the menu's own change does.
    for (int step = 0; step < 3 && font.compare(rows.value(row), Qt::CaseInsensitive) != 0; ++step) {
        // Say row 1 stands for the font in row 6: EnsureFont answers that font's name, next is 6,
        // and asking again for row 6 answers its own name, which ends the loop. The limit of three
        // steps ends it where two rows keep naming each other.
        const int next = rowOf(font, true);
        // The font's name leads back to the same row, so further steps would change nothing.
        if (next == row)
            break;
        row = next;
        font = AppSettings().EnsureFont(rows.value(row));
    }
    pane.setDefaultFont(FTTavroScriptField::scriptFontName(font));
    // The name is read back from the pane, so the text gets exactly the default font the pane now
    // holds. Sizes are handled the same way.
    pane.changeFontAll(pane.DefaultFont());
    // A font the menu does not list (one the settings name that this
    // computer lacks) stays the settings' font.
    if (!name.isEmpty() && !rows.contains(name, Qt::CaseInsensitive))
        return name;
    return rows.value(row);
}

// 1000 is taken and 1001 is not; 12.7 becomes 12. The limit is tested before the cast because a
// double too large for the integer type has no defined result.
bool csStyles::ApplyFontSize(FSPane& pane, const QString& typed) {
    const double size = fw::val(typed);
    if (size > kMaxFontSize)
        return false;
    pane.setDefaultFontSize(std::int64_t(std::trunc(size)));
    pane.changeFontSizeAll(pane.DefaultFontSize());
    return true;
}

// Sets the same pane fields as the swatch handlers but asks for no redraw or update. A new colour
// has to be added here, in Init, in Current and as a handler.
void csStyles::ApplyColours(FSPane& pane, const ScriptEditorSettings& s) {
    pane.DefaultTextColor = s.text;
    pane.setBackColor(s.back);
    pane.LineNumberColor = pane.LineSeparator = s.decoration;
    pane.LineNumberBackground = s.decorationBack;
    pane.Keywords = s.keywords;
    pane.Strings = s.strings;
    pane.Integers = pane.Floating = s.numbers;
    pane.Comments = s.comments;
}

void csStyles::Init(FSWindow* window, const ScriptEditorSettings& s, bool zoomEnabled) {
    itsWindow_ = window;
    // Without a window the pane stays null, and the methods that change the pane then return early
    // or skip it.
    ftc_ = window ? window->ftc() : nullptr;
    // The controls only show what the pane has: their handlers stay out.
    const std::initializer_list<QObject*> shown{FontPM->qt(),  FontSizeCMB->qt(), ScaleCMB->qt(), ModeMenu->qt(),
                                                invisCB->qt(), chkTitle->qt(),    chkTime->qt(),  chkPage->qt(),
                                                chkNumber->qt(), chkColor->qt()};
    // The blockers hold until the method returns, and each then restores its control's earlier
    // state. The margin fields are left out because no change handler is bound to them, and the
    // swatches because they are set with SetColorSilent.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(shown.size());
    for (QObject* c : shown)
        quiet.emplace_back(c);
    const bool was = bUpdating;
    bUpdating = true;
    // The rows have to be there before SetFontMenu below can choose one.
    GeneralU::SetupFontMenu(*FontPM);
    for (Swatch* sw : {docbackcol, doctextcol, decorationbackcol, decorationcol})
        sw->AddCommand(QStringLiteral("Invert"));
    GeneralU::SetFontMenu(*FontPM, s.font, 0);
    FontSizeCMB->setText(s.fontSize);
    leftPage->setText(s.leftMargin);
    rightPage->setText(s.rightMargin);
    topPage->setText(s.topMargin);
    bottomPage->setText(s.bottomMargin);
    for (const auto& [swatch, colour] : {std::pair{doctextcol, s.text}, std::pair{docbackcol, s.back},
                                         std::pair{decorationcol, s.decoration},
                                         std::pair{decorationbackcol, s.decorationBack},
                                         std::pair{keywordscol, s.keywords}, std::pair{stringscol, s.strings},
                                         std::pair{numberscol, s.numbers}, std::pair{commentscol, s.comments}})
        swatch->SetColorSilent(colour);
    chkNumber->setValue(s.number);
    chkColor->setValue(s.color);
    chkPage->setValue(s.page);
    chkTitle->setValue(s.title);
    chkTime->setValue(s.time);
    // Taken from the pane, since this state is not among the settings that Current() stores.
    invisCB->setValue(ftc_ && ftc_->ShowInvisibles);
    ModeMenu->setListIndex(s.mode);
    // Only whether the box can be used is set here. The zoom itself is not stored, so its text
    // stays as build() left it.
    ScaleCMB->setEnabled(zoomEnabled);
    bUpdating = was;
}

// The counterpart of Init: each setting shown there is collected here. Numbers are kept as the
// text in their fields, and a menu with no row chosen counts as mode 0.
ScriptEditorSettings csStyles::Current() const {
    ScriptEditorSettings s;
    s.mode = ModeMenu->listIndex() < 0 ? 0 : ModeMenu->listIndex();
    s.font = FontPM->text();
    s.fontSize = FontSizeCMB->text();
    s.leftMargin = leftPage->text();
    s.rightMargin = rightPage->text();
    s.topMargin = topPage->text();
    s.bottomMargin = bottomPage->text();
    s.number = chkNumber->value();
    s.color = chkColor->value();
    s.page = chkPage->value();
    s.title = chkTitle->value();
    s.time = chkTime->value();
    s.text = doctextcol->GetColor();
    s.back = docbackcol->GetColor();
    s.decoration = decorationcol->GetColor();
    s.decorationBack = decorationbackcol->GetColor();
    s.keywords = keywordscol->GetColor();
    s.strings = stringscol->GetColor();
    s.numbers = numberscol->GetColor();
    s.comments = commentscol->GetColor();
    // Without a pane, or before ReadStored has given it a printer setup, the settings carry none.
    if (ftc_ && ftc_->hasPrinterSetup) {
        s.printer = ftc_->oPrinter.setupString();
        s.hasPrinter = true;
    }
    return s;
}

void csStyles::SavePreferences() {
    const fw::FolderItem file = SettingsFile();
    try {
        file.writeAll(Current().write(), false);
    } catch (const fw::RuntimeException& e) {
        GeneralU::ShowAlert(QStringLiteral("The script editor settings could not be saved"), e.message(),
                            trueWindow());
    }
}

// --- what the handlers change in the pane ----------------------------------------------------

int csStyles::ApplyViewMode(FSPane& pane, int mode, double zoomPercent, bool numbers) {
    // Line numbers are off while the margins, page size or view mode change and come back as the
    // last step. SetDocumentMargins keeps the same order.
    pane.showLineNumbers(false, false);
    int zoomTaken = -1;
    switch (mode) {
    case 0:
    case 1:
        pane.setMargins(pane.LeftMargin, pane.RightMargin, pane.TopMargin, pane.BottomMargin);
        pane.setPageSize(pane.PageWidth, pane.PageHeight);
        pane.setDisplayAlignment(mode == 0 ? FormattedText::Display_Alignment::AlignCentre
                                           : FormattedText::Display_Alignment::AlignLeft);
        if (mode == 0)
            pane.setPageViewMode();
        else
            pane.setNormalViewMode();
        // A zoom outside 10 to 500, such as the -1 SetMode passes for a refused text, leaves the
        // scale as it was.
        ApplyScale(pane, zoomPercent, true);
        zoomTaken = 1;
        break;
    case 2:
    case 3:
        // These two views have no zoom, so the scale returns to 1. The box keeps its text, and
        // SetMode reads it again when a paged view is chosen.
        pane.setScale(1.0, true);
        pane.setDisplayAlignment(FormattedText::Display_Alignment::AlignLeft);
        if (mode == 2)
            pane.setEditViewMode(pane.EditViewMargin);
        else
            pane.setSingleViewMode(pane.EditViewMargin);
        zoomTaken = 0;
        break;
    default:
        break;
    }
    pane.showLineNumbers(numbers, false);
    return zoomTaken;
}

void csStyles::ApplyScale(FSPane& pane, double percent, bool update) {
    // 150 becomes a scale of 1.5. A percent that equals the present scale is skipped, which saves
    // laying the text out for nothing.
    if (percent >= 10 && percent <= 500 && percent * 0.01 != pane.getScale())
        pane.setScale(percent * 0.01, update);
}

void csStyles::UpdatePane(FSPane& pane) {
    if (!pane.getDoc())
        return;
    // The selection is dropped first, so it does not survive an update. Indentation comes before
    // the layout because it changes the lines to be laid out.
    pane.deselectAll();
    pane.indentAllLines();
    pane.updateFull();
}

void csStyles::SetMode(int mode) {
    // A pane closed (at Quit, say) before the timer's tick has no document
    // left to set.
    if (!ftc_ || !ftc_->getDoc())
        return;
    if (mode < 0)
        mode = ModeMenu->listIndex();
    // A zoom refused (said why beside its box) leaves the zoom as it is.
    const auto zoom = fw::readNumberField(*ScaleCMB);
    // The answer -1, for a mode outside 0 to 3, leaves the zoom box as it is; 0 disables it and 1
    // enables it.
    const int zoomTaken = ApplyViewMode(*ftc_, mode, zoom ? *zoom : -1, chkNumber->value());
    if (zoomTaken >= 0)
        ScaleCMB->setEnabled(zoomTaken == 1);
    Changed(false);
}

// A negative percent means the box's text. While bUpdating is set the new scale is stored without
// the pane updating at once.
void csStyles::SetScale(double percent) {
    if (!ftc_)
        return;
    if (percent < 0) {
        const auto typed = fw::readNumberField(*ScaleCMB);
        if (!typed)
            return;
        percent = *typed;
    }
    ApplyScale(*ftc_, percent, !bUpdating);
}

void csStyles::SetFont(const QString& name) {
    if (!ftc_)
        return;
    ftc_->setDefaultFont(FTTavroScriptField::scriptFontName(name));
    ftc_->changeFontAll(ftc_->DefaultFont());
    Changed(bUpdating);
}

void csStyles::SetFontSize(std::int64_t size) {
    if (!ftc_)
        return;
    if (size == -1) {
        if (!fw::readNumberField(*FontSizeCMB))
            return;
        // A size beyond what the pane draws is not taken: the box shows
        // the pane's size again.
        if (!ApplyFontSize(*ftc_, FontSizeCMB->text())) {
            // Writing the size back may count as a change of the box; with bUpdating set it asks
            // for no update.
            const bool was = bUpdating;
            bUpdating = true;
            FontSizeCMB->setText(QString::number(ftc_->DefaultFontSize()));
            bUpdating = was;
            return;
        }
        Changed(bUpdating);
        return;
    }
    // An explicit size goes straight to the pane. The kMaxFontSize limit applies to the text of
    // the box, so a caller passing a number answers for its range.
    ftc_->setDefaultFontSize(size);
    ftc_->changeFontSizeAll(ftc_->DefaultFontSize());
    Changed(bUpdating);
}

// Return is swallowed even when a margin is refused, and the field then keeps its text for
// correction.
bool csStyles::checkMargins(const QString& key) {
    if (!key.isEmpty() && (key[0] == QChar(3) || key[0] == QChar(13))) {
        SetDocumentMargins();
        Changed(false);
        return true;
    }
    return !NumberKeyPasses(key, Qt::NoModifier, true);
}

void csStyles::SetDocumentMargins() {
    if (!ftc_)
        return;
    // All four are read before the first is stored, so one refused field leaves the pane with its
    // old margins and not a mix. The order left, right, top, bottom is the same in fields, in the
    // assignments below and in setMargins.
    double margins[4] = {};
    fw::TextField* const fields[4] = {leftPage, rightPage, topPage, bottomPage};
    for (int i = 0; i < 4; ++i) {
        const auto inches = fw::readNumberField(*fields[i]);
        if (!inches)
            return;
        margins[i] = *inches;
    }
    ftc_->showLineNumbers(false, false);
    ftc_->LeftMargin = margins[0];
    ftc_->RightMargin = margins[1];
    ftc_->TopMargin = margins[2];
    ftc_->BottomMargin = margins[3];
    ftc_->setMargins(ftc_->LeftMargin, ftc_->RightMargin, ftc_->TopMargin, ftc_->BottomMargin);
    ftc_->showLineNumbers(chkNumber->value(), false);
    Changed(false);
}

void csStyles::ShowInvis(bool show) {
    if (!ftc_)
        return;
    ftc_->ShowInvisibles = show;
    ftc_->refreshDisplay();
}

void csStyles::ShowPilcrow(bool show) {
    if (!ftc_)
        return;
    ftc_->ShowPilcrows = show;
    ftc_->refreshDisplay();
}

void csStyles::Invert() {
    // The old background is held in c because the next line overwrites it: black text on white
    // becomes white text on black. The second pair is swapped in the same way.
    fw::Color c = docbackcol->GetColor();
    docbackcol->SetColor(doctextcol->GetColor());
    doctextcol->SetColor(c);
    c = decorationbackcol->GetColor();
    decorationbackcol->SetColor(decorationcol->GetColor());
    decorationcol->SetColor(c);
    UpdateDisplay();
}

// True means that an update is under way and holds the request back. Several requests before the
// tick end in one Update, as they all set the same timer.
void csStyles::Changed(bool updating) {
    if (!updating)
        tUpdate.setMode(fw::Timer::Mode::Single);
}

void csStyles::ChangedMode() { tMode.setMode(fw::Timer::Mode::Single); }

void csStyles::Update() {
    if (ftc_)
        UpdatePane(*ftc_);
}

void csStyles::ApplyPending() {
    // The mode goes first because SetMode ends with Changed(false), which starts tUpdate; the
    // block below then runs that update as well. In the other order one would still be pending on
    // return.
    if (tMode.mode() != fw::Timer::Mode::Off) {
        tMode.setMode(fw::Timer::Mode::Off);
        SetMode(-1);
    }
    if (tUpdate.mode() != fw::Timer::Mode::Off) {
        tUpdate.setMode(fw::Timer::Mode::Off);
        Update();
    }
}

// Only draws again, without indenting or laying out the text, for changes that move nothing.
void csStyles::UpdateDisplay() {
    if (!bUpdating && ftc_)
        ftc_->refreshDisplay();
}

} // namespace tv

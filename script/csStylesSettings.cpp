// The script settings panel's settings: filling the panel and the pane
// from "TavroScript.json" when a window is made, writing the file on "Set
// Default", and what the handlers change in the pane.
#include <cmath>
#include <filesystem>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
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
    out = defaults;
    if (file.isNull() || !file.exists())
        return true;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(file.nativePath().toStdString()), error)) {
        reason = QStringLiteral("it is not a regular file");
        return false;
    }
    if (file.length() > ScriptEditorSettings::kMaxFileBytes) {
        reason = QStringLiteral("the file is larger than %1 bytes").arg(ScriptEditorSettings::kMaxFileBytes);
        return false;
    }
    try {
        return ScriptEditorSettings::read(file.readAll(ScriptEditorSettings::kMaxFileBytes), defaults, out, reason, &notes);
    } catch (const fw::RuntimeException& e) {
        reason = e.message();
        return false;
    }
}

void setSwatch(Swatch* s, fw::Color c) { s->SetColor(c); }

} // namespace

fw::FolderItem csStyles::SettingsFile() {
    return AppSettings().FPref.child(QString::fromLatin1(ScriptEditorSettings::kFileName));
}

void csStyles::Init(FSWindow* window) {
    itsWindow_ = window;
    ftc_ = window ? window->ftc() : nullptr;
    if (!ftc_)
        return;
    // Plain script text draws in the pane's text colour, which "Text" sets.
    const fw::Color uncoloured = fw::Color::fromValue(0xFFFFFFFF);
    if (const auto d = ftc_->getDoc())
        if (const auto style = d->getParagraphStyle(0))
            style->setTextColor(uncoloured);
    ftc_->Source = uncoloured;
    docbackcol->SetColor(fw::rgb(0xFF, 0xFF, 0xFF));

    bUpdating = true;
    GeneralU::SetupFontMenu(*FontPM);
    for (Swatch* s : {docbackcol, doctextcol, decorationbackcol, decorationcol})
        s->AddCommand(QStringLiteral("Invert"));
    bUpdating = false;

    ScriptEditorSettings defaults;
    defaults.font = ftc_->DefaultFont();
    defaults.fontSize = QString::number(ftc_->DefaultFontSize());
    defaults.leftMargin = ScriptEditorSettings::marginText(ftc_->LeftMargin);
    defaults.rightMargin = ScriptEditorSettings::marginText(ftc_->RightMargin);
    defaults.topMargin = ScriptEditorSettings::marginText(ftc_->TopMargin);
    defaults.bottomMargin = ScriptEditorSettings::marginText(ftc_->BottomMargin);
    ScriptEditorSettings s;
    QString reason;
    QStringList notes;
    const fw::FolderItem file = SettingsFile();
    if (!readSettingsFile(file, defaults, s, reason, notes))
        GeneralU::Log().Flushln(QStringLiteral("The script editor settings in %1 could not be read (%2); the "
                                               "defaults are used")
                                    .arg(file.nativePath(), reason),
                                true);
    for (const QString& note : notes)
        GeneralU::Log().Flushln(QStringLiteral("The script editor settings in %1: %2; the application's page "
                                               "setup is used")
                                    .arg(file.nativePath(), note),
                                true);

    // The printer setup: the stored one, else the application's.
    bool set = false;
    if (s.hasPrinter) {
        try {
            ftc_->oPrinter.setSetupString(s.printer);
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
            ftc_->oPrinter.setSetupString(fw::printersInstalled() ? App().GetPageSetup(false)
                                                                  : App().StoredPageSetup());
        } catch (const fw::RuntimeException&) {
            // A stored setup that does not read keeps the framework's defaults.
        }
    }
    ftc_->hasPrinterSetup = true;

    bUpdating = true;
    int row = 0;
    for (int i = 0; i < FontPM->listCount(); ++i)
        if (FontPM->list(i).compare(s.font, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    FontPM->setListIndex(row);
    FontPM_Change();
    FontSizeCMB->setText(s.fontSize);
    FontSizeCMB_Change();
    leftPage->setText(s.leftMargin);
    rightPage->setText(s.rightMargin);
    topPage->setText(s.topMargin);
    bottomPage->setText(s.bottomMargin);
    setSwatch(doctextcol, s.text);
    setSwatch(docbackcol, s.back);
    setSwatch(decorationcol, s.decoration);
    setSwatch(decorationbackcol, s.decorationBack);
    setSwatch(keywordscol, s.keywords);
    setSwatch(stringscol, s.strings);
    setSwatch(numberscol, s.numbers);
    setSwatch(commentscol, s.comments);
    bUpdating = false;

    chkNumber->setValue(s.number);
    chkNumber_Action();
    chkColor->setValue(s.color);
    chkColor_Action();
    chkPage->setValue(s.page);
    chkTitle->setValue(s.title);
    chkTime->setValue(s.time);
    decoration_Action();
    ModeMenu->setListIndex(s.mode);
    // The mode is applied once, a second from now (and again a second after
    // each change the user makes).
    ChangedMode();
    ftc_->setFocus(Qt::OtherFocusReason);
}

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

void csStyles::SetMode(int mode) {
    // A pane closed (at Quit, say) before the timer's tick has no document
    // left to set.
    if (!ftc_ || !ftc_->getDoc())
        return;
    ftc_->showLineNumbers(false, false);
    if (mode < 0)
        mode = ModeMenu->listIndex();
    switch (mode) {
    case 0:
    case 1:
        ftc_->setMargins(ftc_->LeftMargin, ftc_->RightMargin, ftc_->TopMargin, ftc_->BottomMargin);
        ftc_->setPageSize(ftc_->PageWidth, ftc_->PageHeight);
        ftc_->setDisplayAlignment(mode == 0 ? FormattedText::Display_Alignment::AlignCentre
                                            : FormattedText::Display_Alignment::AlignLeft);
        if (mode == 0)
            ftc_->setPageViewMode();
        else
            ftc_->setNormalViewMode();
        SetScale(-1);
        ScaleCMB->setEnabled(true);
        break;
    case 2:
    case 3:
        ftc_->setScale(1.0, true);
        ScaleCMB->setEnabled(false);
        ftc_->setDisplayAlignment(FormattedText::Display_Alignment::AlignLeft);
        if (mode == 2)
            ftc_->setEditViewMode(ftc_->EditViewMargin);
        else
            ftc_->setSingleViewMode(ftc_->EditViewMargin);
        break;
    default:
        break;
    }
    ftc_->showLineNumbers(chkNumber->value(), false);
    Changed(false);
}

void csStyles::SetScale(double percent) {
    if (!ftc_)
        return;
    if (percent < 0)
        percent = fw::val(ScaleCMB->text());
    if (percent >= 10 && percent <= 500 && percent * 0.01 != ftc_->getScale())
        ftc_->setScale(percent * 0.01, !bUpdating);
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
        const double typed = fw::val(FontSizeCMB->text());
        // A size beyond what the pane draws is not taken: the box shows
        // the pane's size again.
        if (typed > kMaxFontSize) {
            const bool was = bUpdating;
            bUpdating = true;
            FontSizeCMB->setText(QString::number(ftc_->DefaultFontSize()));
            bUpdating = was;
            return;
        }
        size = std::int64_t(std::trunc(typed));
    }
    ftc_->setDefaultFontSize(size);
    ftc_->changeFontSizeAll(ftc_->DefaultFontSize());
    Changed(bUpdating);
}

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
    ftc_->showLineNumbers(false, false);
    ftc_->LeftMargin = fw::val(leftPage->text());
    ftc_->RightMargin = fw::val(rightPage->text());
    ftc_->TopMargin = fw::val(topPage->text());
    ftc_->BottomMargin = fw::val(bottomPage->text());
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
    fw::Color c = docbackcol->GetColor();
    docbackcol->SetColor(doctextcol->GetColor());
    doctextcol->SetColor(c);
    c = decorationbackcol->GetColor();
    decorationbackcol->SetColor(decorationcol->GetColor());
    decorationcol->SetColor(c);
    UpdateDisplay();
}

void csStyles::Changed(bool updating) {
    if (!updating)
        tUpdate.setMode(fw::Timer::Mode::Single);
}

void csStyles::ChangedMode() { tMode.setMode(fw::Timer::Mode::Single); }

void csStyles::Update() {
    if (!ftc_ || !ftc_->getDoc())
        return;
    ftc_->deselectAll();
    ftc_->indentAllLines();
    ftc_->updateFull();
}

void csStyles::ApplyPending() {
    if (tMode.mode() != fw::Timer::Mode::Off) {
        tMode.setMode(fw::Timer::Mode::Off);
        SetMode(-1);
    }
    if (tUpdate.mode() != fw::Timer::Mode::Off) {
        tUpdate.setMode(fw::Timer::Mode::Off);
        Update();
    }
}

void csStyles::UpdateDisplay() {
    if (!bUpdating && ftc_)
        ftc_->refreshDisplay();
}

} // namespace tv

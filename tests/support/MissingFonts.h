#pragma once
// A computer without the fonts a file names, for the tests of what a file
// keeps: while a MissingFonts lives, the program's list of installed fonts
// (what AppSettings().EnsureFont chooses from) is this computer's without
// Arial, and its sans-serif font is Liberation Sans (else DejaVu Sans), as
// on a computer whose only fonts are the free ones: a file's "Arial" is then
// drawn in a substitute, whatever this computer has. kNoSuchFont is a name
// no computer has. A RecordingMetrics measures as the fake measurer does and
// notes the name of every font it is asked to measure, so that a test sees
// the fonts text was measured in.
#include <mutex>

#include <QFontDatabase>
#include <QSet>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/TextMetrics.h"
#include "util/Settings.h"

namespace tvtest {

inline const QString kNoSuchFont = QStringLiteral("Tavro Missing Sans");

class MissingFonts {
public:
    MissingFonts() : fonts_(tv::AppSettings().Fonts), font_(tv::AppSettings().Font) {
        tv::Settings& s = tv::AppSettings();
        auto installed = fw::Dictionary::create();
        for (const QString& family : QFontDatabase::families())
            if (!isMissing(family))
                installed->setValue(family, family);
        s.Fonts = installed;
        for (const char* sans : {"Liberation Sans", "DejaVu Sans"})
            if (installed->hasKey(QString::fromLatin1(sans))) {
                s.Font = QString::fromLatin1(sans);
                break;
            }
    }
    ~MissingFonts() {
        tv::Settings& s = tv::AppSettings();
        s.Fonts = fonts_;
        s.Font = font_;
    }
    MissingFonts(const MissingFonts&) = delete;
    MissingFonts& operator=(const MissingFonts&) = delete;

    // The fonts this computer lacks while the scope lives.
    static bool isMissing(const QString& family) {
        return family.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
               family.compare(kNoSuchFont, Qt::CaseInsensitive) == 0;
    }

private:
    fw::Ref<fw::Dictionary> fonts_;
    QString font_;
};

class RecordingMetrics final : public fw::TextMetrics {
public:
    double width(const fw::TextFont& font, const QString& text) const override {
        note(font);
        return fixed_.width(font, text);
    }
    double ascent(const fw::TextFont& font) const override {
        note(font);
        return fixed_.ascent(font);
    }
    double descent(const fw::TextFont& font) const override {
        note(font);
        return fixed_.descent(font);
    }
    double height(const fw::TextFont& font) const override {
        note(font);
        return fixed_.height(font);
    }
    double lineHeight(const fw::TextFont& font) const override {
        note(font);
        return fixed_.lineHeight(font);
    }
    // The names of the fonts measured so far.
    QSet<QString> measured() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return names_;
    }

private:
    void note(const fw::TextFont& font) const {
        const std::lock_guard<std::mutex> hold(lock_);
        names_.insert(font.name);
    }
    fw::FixedTextMetrics fixed_;
    mutable std::mutex lock_;
    mutable QSet<QString> names_;
};

} // namespace tvtest

/*
 * Finds a Hunspell dictionary on disk, opens it once and puts words to it. Each question goes
 * through open, which does its search on the first call only and leaves dictionary_ null when it
 * fails; the answers then fall back to "no dictionary". misspelledRanges cuts a text into words
 * and asks isMisspelled about each, which converts the word to the dictionary's encoding before
 * Hunspell sees it.
 */
#include "framework/core/SpellChecker.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <hunspell.h>

#include "framework/core/Encoding.h"

namespace fw {

namespace {

const QString fallbackLanguage = QStringLiteral("en_US");

QStringList standardFolders() {
    QStringList folders;
    // These come first, so a dictionary here wins over a system one of the same name; an unset
    // variable adds no folder.
    for (const QString& f : qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << f;
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts")
            << QStringLiteral("/usr/share/myspell") << QStringLiteral("/usr/local/share/hunspell");
    return folders;
}

// The base path (without ".dic"/".aff") of the dictionary for a language in
// the folders; "" when none has both files.
QString findExact(const QString& language, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString base = QDir(folder).filePath(language);
        if (QFileInfo::exists(base + QStringLiteral(".dic")) && QFileInfo::exists(base + QStringLiteral(".aff")))
            return base;
    }
    return {};
}

// A dictionary of the language's first part ("de" of "de_DE"), the first
// by name in the first folder that has one.
QString findSameLanguage(const QString& language, const QStringList& folders) {
    // "de_DE" gives "de", so the pattern below is "de_*.dic"; by name, "de_AT" is tried before
    // "de_CH", and one lacking its ".aff" is passed over.
    const QString prefix = language.section(QLatin1Char('_'), 0, 0);
    if (prefix.isEmpty() || prefix == language)
        return {};
    for (const QString& folder : folders) {
        const QStringList names =
            QDir(folder).entryList({prefix + QStringLiteral("_*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            const QString base = QDir(folder).filePath(name.chopped(4));
            if (QFileInfo::exists(base + QStringLiteral(".aff")))
                return base;
        }
    }
    return {};
}

} // namespace

struct SpellChecker::Dictionary {
    Hunhandle* handle = nullptr;
    QString language;
    QString encoding;
    ~Dictionary() {
        if (handle)
            Hunspell_destroy(handle);
    }
};

SpellChecker::SpellChecker(QString language, QStringList folders)
    : language_(std::move(language)), folders_(std::move(folders)) {}

// Defined here, where Dictionary is complete, as the unique_ptr needs to delete it.
SpellChecker::~SpellChecker() = default;

SpellChecker& SpellChecker::shared() {
    static SpellChecker checker;
    return checker;
}

void SpellChecker::setNotice(Notice notice) {
    notice_ = std::move(notice);
}

void SpellChecker::open() {
    if (opened_)
        return;
    // Set before the search, so a failed search is not repeated and a notice that asks this
    // checker something returns here instead of recursing. A notice set after the first question
    // comes too late for the message.
    opened_ = true;
    const QString wanted = language_.isEmpty() ? QLocale::system().name() : language_;
    const QStringList folders = folders_.isEmpty() ? standardFolders() : folders_;
    QString base = findExact(wanted, folders);
    if (base.isEmpty())
        base = findSameLanguage(wanted, folders);
    if (base.isEmpty())
        base = findExact(fallbackLanguage, folders);
    if (base.isEmpty()) {
        const QString message =
            QStringLiteral("Spelling is unavailable: no Hunspell dictionary for %1 or %2 was found in %3.")
                .arg(wanted, fallbackLanguage, folders.join(QStringLiteral(", ")));
        if (notice_)
            notice_(message);
        else
            qWarning().noquote() << message;
        return;
    }
    auto d = std::make_unique<Dictionary>();
    // The encoded paths are temporaries that live until the call returns.
    d->handle = Hunspell_create(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                QFile::encodeName(base + QStringLiteral(".dic")).constData());
    if (!d->handle)
        return;
    // The name of the files found, which may differ from the language wanted: "de_AT" when "de_DE"
    // was asked for.
    d->language = QFileInfo(base).fileName();
    const char* encoding = Hunspell_get_dic_encoding(d->handle);
    d->encoding = encoding ? QString::fromLatin1(encoding) : QString();
    // A dictionary without a known "SET" is read by Hunspell as Latin-1.
    if (d->encoding.isEmpty() || !isKnownEncoding(d->encoding))
        d->encoding = QStringLiteral("ISO-8859-1");
    // Stored last, so a non-null dictionary_ always has a handle and an encoding name.
    dictionary_ = std::move(d);
}

bool SpellChecker::isAvailable() {
    open();
    return dictionary_ != nullptr;
}

QString SpellChecker::dictionaryLanguage() {
    open();
    return dictionary_ ? dictionary_->language : QString();
}

bool SpellChecker::isMisspelled(const QString& word) {
    if (word.isEmpty())
        return false;
    open();
    if (!dictionary_)
        return false;
    // Hunspell compares bytes, so the word must be in the encoding of the dictionary's files.
    const QByteArray bytes = encode(word, dictionary_->encoding);
    // A word the dictionary's encoding cannot carry is not one of its words.
    if (decode(bytes, dictionary_->encoding) != word)
        return true;
    return Hunspell_spell(dictionary_->handle, bytes.constData()) == 0;
}

std::vector<SpellChecker::Range> SpellChecker::misspelledRanges(const QString& text,
                                                                const std::function<bool(QChar)>& isDivider) {
    std::vector<Range> found;
    if (!isAvailable())
        return found;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (isDivider(text[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && !isDivider(text[j]))
            ++j;
        if (isMisspelled(text.mid(i, j - i)))
            found.push_back({i + 1, j});
        // For "a teh cat" the second word has i = 2 and j = 5: i + 1 = 3 is its first character
        // counted from 1, and j, one past its last index, is already the last so counted. The scan
        // resumes at the divider.
        i = j;
    }
    return found;
}

} // namespace fw

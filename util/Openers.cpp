/*
 * Holds the process-wide table of window openers, plus one folder and one file opener, and decides
 * whether a text is small enough for plain text. Openers are looked up at call time, so whatever
 * was registered last is used. SayOpensAsText goes through RefusedAsPlainText, which measures the
 * text and notes a refusal; TakeRefusalSaid then uses up that note, so its order after the alert
 * matters.
 */
#include "util/Openers.h"

#include <QHash>

#include "util/cText.h"
#include "util/GeneralU.h"

namespace tv::Openers {

namespace {

QHash<int, Opener>& table() {
    // Built on the first call, so a registration made during another unit's static initialisation
    // finds the table ready.
    static QHash<int, Opener> t;
    return t;
}

FolderOpener& folderOpener() {
    static FolderOpener f;
    return f;
}

FileOpener& fileOpener() {
    static FileOpener f;
    return f;
}

// The text whose refusal as plain text an alert has said already.
const cText* refusalSaid = nullptr;

} // namespace

void Register(OpenerKind kind, Opener opener) {
    if (opener)
        table().insert(int(kind), std::move(opener));
    else
        table().remove(int(kind));
}

const Opener& Get(OpenerKind kind) {
    // Static because a reference is returned; a reference to a found entry points into the table,
    // and a later Register can invalidate it.
    static const Opener none;
    auto it = table().constFind(int(kind));
    return it == table().constEnd() ? none : *it;
}

void RegisterFolder(FolderOpener opener) { folderOpener() = std::move(opener); }

const FolderOpener& GetFolder() { return folderOpener(); }

void RegisterFile(FileOpener opener) { fileOpener() = std::move(opener); }

void OpenFile(const fw::FolderItem& file, OpenSource source) {
    if (fileOpener())
        fileOpener()(file, source);
}

void SayOpensAsText(const cText& text, const QString& kind, QString reason) {
    reason = reason.trimmed();
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        reason += QLatin1Char(' ');
    }
    const QString refused = RefusedAsPlainText(text);
    const QString name = text.GetFileName(false);
    // Both values go into one arg call, so a file name containing "%2" is not itself filled in.
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be read as a %2")
                            .arg(name.isEmpty() ? QStringLiteral("The text") : name, kind),
                        reason + (refused.isEmpty() ? QStringLiteral("It opens as plain text.") : refused), nullptr);
}

PlainTextLimits& plainTextLimits() {
    static PlainTextLimits limits;
    return limits;
}

QString WhyNotPlainText(const cText& text) {
    const PlainTextLimits& limits = plainTextLimits();
    const QString& data = text.GetData();
    // A text of more characters than the limit's bytes is longer in UTF-8 too.
    const qsizetype bytes = text.RawSize() > 0 ? text.RawSize()
                            : data.size() > limits.maxBytes ? data.size()
                                                            : data.toUtf8().size();
    // The limit is inclusive: at the default, 16777216 bytes pass and 16777217 are refused.
    if (bytes > limits.maxBytes)
        return QStringLiteral("The text is too large to show as plain text (%1 bytes; at most %2).")
            .arg(bytes)
            .arg(limits.maxBytes);
    return {};
}

QString RefusedAsPlainText(const cText& text) {
    QString why = WhyNotPlainText(text);
    if (!why.isEmpty())
        refusalSaid = &text;
    return why;
}

bool TakeRefusalSaid(const cText& text) {
    // Another text's query leaves the note for the text it belongs to.
    if (refusalSaid != &text)
        return false;
    refusalSaid = nullptr;
    return true;
}

} // namespace tv::Openers

#include "tools/mail/MailImport.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "framework/core/NumberWriter.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/Text.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/mail/MailItem.h"
#include "util/FileU.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv::MailImport {

namespace {

// "TOTAL=n", an empty line and one more line end, all flushed at once; the
// flush also runs when a failure leaves early, so nothing waits in the buffer
// for the next command.
class TotalWriter {
public:
    TotalWriter(OStream& out, const Result& result) : out_(out), result_(result) {}
    ~TotalWriter() {
        out_.Writeln(QStringLiteral("TOTAL=") + QString::number(result_.count));
        out_.Writeln();
        out_.Flushln(true);
    }
    TotalWriter(const TotalWriter&) = delete;
    TotalWriter& operator=(const TotalWriter&) = delete;

private:
    OStream& out_;
    const Result& result_;
};

// Whether the text is a mailbox: it begins with "From " (ignoring case).
bool IsMailbox(QStringView text) {
    return text.left(5).compare(QLatin1String("From "), Qt::CaseInsensitive) == 0;
}

QString fileName(const fw::Database& db) { return fw::FolderItem::fromNativePath(db.path()).name(); }

// Gives the database table "items" when it lacks it, so that a store is only
// changed by a command that writes to it; `made` says whether it was made.
// False, with the reason in `message`, when it could not be.
bool NeedItemsTable(fw::Database& db, bool& made, QString& message) {
    made = false;
    if (db.hasTable(QStringLiteral("items")))
        return true;
    if (!db.execute(MailItem::TableStatement())) {
        message = QStringLiteral("%1 has no table items, and it could not be made: %2").arg(fileName(db), db.errorMessage());
        return false;
    }
    made = true;
    return true;
}

QString tableMade(const fw::Database& db) { return QStringLiteral("Table items made in ") + fileName(db) + QLatin1Char('.'); }

} // namespace

Result AddPages(const fw::FolderItem& folder, fw::Database& db, OStream& out, const Progress& progress) {
    Result result;
    TotalWriter total(out, result);
    const QString source = folder.name();
    for (;;) {
        const QString number = QStringLiteral("%1").arg(result.count, 4, 10, QLatin1Char('0'));
        const fw::FolderItem page = folder.child(number + QStringLiteral(".html"));
        if (page.isNull() || !page.exists())
            break;
        QByteArray bytes;
        QString message;
        if (!FileU::ReadFileLimited(page, kMaxPageBytes, bytes, message)) {
            result.refused = true;
            result.message = message;
            out.Writeln(message);
            break;
        }
        if (result.count == 0) {
            bool made = false;
            if (!NeedItemsTable(db, made, result.message)) {
                result.refused = true;
                out.Writeln(result.message);
                break;
            }
            if (made)
                out.Writeln(tableMade(db));
        }
        cText text(bytes);
        MailItem item;
        item.Constructor(text, source + QLatin1Char('#') + number, QStringLiteral("email"), source, 0);
        if (!item.AddToDatabase(db)) {
            result.refused = true;
            result.message = db.errorMessage();
            break;
        }
        item.Write(out);
        out.Writeln();
        ++result.count;
        if (progress)
            progress(result.count);
    }
    return result;
}

Result AddMailbox(cText& mailbox, const QString& source, fw::Database& db, OStream& out, const Progress& progress) {
    Result result;
    TotalWriter total(out, result);
    const QString text = mailbox.GetData();
    if (!IsMailbox(QStringView(text).mid(qsizetype(std::max<std::int64_t>(mailbox.GetPtr() - 1, 0))))) {
        result.refused = true;
        result.message = QStringLiteral("%1 is not a mailbox: it does not begin with a line \"From \".").arg(source);
        return result;
    }
    const auto refuse = [&](const QString& reason) {
        result.refused = true;
        result.message = reason;
        db.rollback();
        result.count = 0;
        out.Writeln(QStringLiteral("No message was stored: ") + result.message);
        return result;
    };
    if (!db.begin())
        return refuse(db.errorMessage());
    // Made inside the run, so that a mailbox none of whose records is stored
    // leaves no table behind either.
    bool made = false;
    QString reason;
    if (!NeedItemsTable(db, made, reason))
        return refuse(reason);
    std::int64_t n = 0;
    QString header, body;
    while (mailbox.NextMBoxItem(header, body)) {
        MailItem item;
        item.FromMailboxRecord(header, body,
                               source + QLatin1Char('#') + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), source);
        if (!item.Insert(db))
            return refuse(db.errorMessage());
        QString rest = header;
        const QString fromLine = GeneralU::NextLine(rest, GeneralU::gCR);
        out.Writeln(item.mTopic + QStringLiteral(" {") + fromLine + QLatin1Char('}'));
        ++n;
        if (progress)
            progress(n);
    }
    if (!db.commit())
        return refuse(db.errorMessage());
    result.count = n;
    if (made)
        out.Writeln(tableMade(db));
    // The mailbox reader splits the same file by another rule, so the count
    // says which one this is.
    out.Writeln(QStringLiteral("%1 of %2 stored in table items of %3: a message begins at every \"From \" line that "
                               "starts the file or follows an empty line, whether its header holds a \"Message-Id: \" "
                               "line or not.")
                    .arg(StringU::CountStr(n, QStringLiteral("message"), QStringLiteral("messages")), source, fileName(db)));
    return result;
}

bool MakeStore(const QString& path, QString& why) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (info.exists() || info.isSymLink()) {
        why = QStringLiteral("%1 is there already.").arg(name);
        return false;
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
        why = QStringLiteral("The folder of %1, %2, does not exist.").arg(name, QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    const auto refuse = [&](const QString& reason) {
        why = QStringLiteral("%1 could not be made: %2").arg(name, reason);
        return false;
    };
    // Owner-only, as a store of mail should be; removed unless it took the
    // name. Held locked until then, so that the sweep of a save's leftovers
    // in the folder passes it by.
    QByteArray made;
    const int held = fw::PrivateFile::makeHeld(QFile::encodeName(info.absolutePath()), made);
    if (held < 0)
        return refuse(fw::systemReason(errno));
    const QString madePath = QFile::decodeName(made);
    bool placed = false;
    const auto letGo = qScopeGuard([&] {
        if (!placed)
            QFile::remove(madePath);
        ::close(held);
    });
    {
        fw::Database db;
        if (!db.connect(madePath) || !db.execute(MailItem::TableStatement()))
            return refuse(db.errorMessage());
    }
    // A rename that never replaces: a file given that name meanwhile stays.
    QFile whole(madePath);
    if (!whole.rename(path))
        return refuse(QFileInfo::exists(path) ? QStringLiteral("a file of that name appeared meanwhile") : whole.errorString());
    placed = true;
    return true;
}

QString FieldAfter(const QString& text, const QString& label, const QString& lineEnd) {
    const qsizetype p = IndexIgnoringCase(text, label);
    if (p < 0)
        return QString();
    const qsizetype start = p + label.size();
    const qsizetype end = text.indexOf(lineEnd, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

qsizetype IndexIgnoringCase(QStringView text, QStringView what, qsizetype from) {
    const char16_t first = what.isEmpty() ? char16_t(0x80) : what[0].unicode();
    if (from < 0 || first >= 0x80)
        return text.indexOf(what, from, Qt::CaseInsensitive);
    // Folded, an ASCII character stays ASCII and only a letter has another
    // case; a character outside ASCII may fold to an ASCII letter (the long
    // s, the Kelvin sign), so it is compared too.
    const bool letter = (first | 0x20) >= u'a' && (first | 0x20) <= u'z';
    const char16_t lower = letter ? char16_t(first | 0x20) : first;
    const char16_t upper = letter ? char16_t(first & ~0x20) : first;
    const qsizetype last = text.size() - what.size();
    for (qsizetype i = from; i <= last; ++i) {
        if (!letter) {
            i = text.indexOf(QChar(first), i);
            if (i < 0 || i > last)
                return -1;
        } else {
            const char16_t c = text[i].unicode();
            if (c != lower && c != upper && c < 0x80)
                continue;
        }
        if (text.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace tv::MailImport

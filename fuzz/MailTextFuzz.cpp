// Reads arbitrary bytes as mail, the first byte choosing the reader: 0 a
// message page into a message record and its line, 1 the mail analysis
// window's import of a mailbox (the text source's split) into table "items"
// of a database in memory, with its lines, 2 the mailbox reader's split,
// message by message with its log text, to the end of the text. Every reader
// must end for every input, the import must store every record it counts or,
// refused, none, and the reader's split must take something off the text
// each time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/core/Database.h"
#include "fuzz/FuzzSupport.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/mail/MailImport.h"
#include "tools/mail/MailItem.h"
#include "tools/mail/MailboxText.h"
#include "util/GeneralU.h"

namespace {

// A database in memory with table "items" as the window makes it, kept
// from input to input and emptied after each.
fw::Database& itemsDatabase() {
    static fw::Database* const db = [] {
        auto* made = new fw::Database;
        if (!made->connect(QStringLiteral(":memory:")) || !made->execute(tv::MailItem::TableStatement()))
            std::abort();
        return made;
    }();
    return *db;
}

std::int64_t storedItems(fw::Database& db) {
    const std::unique_ptr<fw::RecordSet> rs = db.select(QStringLiteral("select count(*) from items"));
    if (!rs || rs->eof())
        std::abort();
    return rs->value(1).toLongLong();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray input = tavrofuzz::bytes(data + 1, size - 1);
    tv::OStream out(QStringLiteral("-0"), 1000);
    switch (data[0] % 3) {
    case 0: {
        tv::cText page(input);
        tv::MailItem item;
        item.Constructor(page, QStringLiteral("fuzz#0000"), QStringLiteral("email"), QStringLiteral("fuzz"), 0);
        item.Write(out);
        if (item.Values().size() != tv::MailItem::Columns().size())
            std::abort();
        break;
    }
    case 1: {
        fw::Database& db = itemsDatabase();
        tv::cText mailbox(input);
        const tv::MailImport::Result r = tv::MailImport::AddMailbox(mailbox, QStringLiteral("fuzz"), db, out, {});
        const std::int64_t stored = storedItems(db);
        if (stored != (r.refused ? 0 : r.count))
            std::abort();
        if (!db.execute(QStringLiteral("delete from items")))
            std::abort();
        break;
    }
    default: {
        tv::MailboxText m;
        m.SetText(input);
        if (m.FromLinesLeft() < (m.RestBeginsWithFrom() ? 1 : 0))
            std::abort();
        while (!m.IsEmpty()) {
            const qsizetype before = m.RestSize();
            m.SplitMail();
            out.Write(m.LogText());
            if (!m.IsEmpty() && m.RestSize() >= before)
                std::abort();
            out.GetString(true);
        }
        break;
    }
    }
    return 0;
}

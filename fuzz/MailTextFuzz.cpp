// Reads arbitrary bytes as mail, the first byte choosing the reader: 0 a
// message page into a message record and its line, 1 the text source's
// mailbox records (the mail analysis window's split) into records of table
// "items" with their lines, 2 the mailbox reader's split, message by
// message with its log text, to the end of the text. Every reader must end
// for every input, and the reader's split must take something off the text
// each time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "text/OStream.h"
#include "text/cText.h"
#include "tools/mail/MailItem.h"
#include "tools/mail/MailboxText.h"
#include "util/GeneralU.h"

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
        tv::cText mailbox(input);
        QString header, body;
        while (mailbox.NextMBoxItem(header, body)) {
            tv::MailItem item;
            item.FromMailboxRecord(header, body, QStringLiteral("fuzz#0000"), QStringLiteral("fuzz"));
            item.Write(out);
            if (item.Values().size() != tv::MailItem::Columns().size())
                std::abort();
            out.GetString(true);
        }
        break;
    }
    default: {
        tv::MailboxText m;
        m.SetText(input);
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

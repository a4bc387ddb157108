// A grid whose construct numbers 14 bits hold is written as it always was,
// byte for byte: the digests below were taken from the writer as it stood
// before order entries were widened in memory. An order list, with its
// reversed marks, is no part of the text.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "ManyConstructsGrid.h"
#include "grid/OrderFlags.h"
#include "util/VersionU.h"

namespace {

std::string digestWithoutVersion(QByteArray bytes) {
    bytes.replace(("Tavrola V" + tv::VersionU::gShortVersion).toUtf8(), "Tavrola V#");
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

TEST(NarrowGridBytes, AGridOf16383ConstructsIsSavedAndSentAsItAlwaysWas) {
    auto g = gridformat::manyConstructsGrid(16383);
    gridformat::sortAndReverse(g);
    // An order an analysis leaves: the last constructs first, every other
    // one reversed.
    tv::VariantVector order;
    for (std::int64_t i = 0; i < 16383; ++i)
        order.Push(fw::Variant::fromInt64((16382 - i) + (i % 2 == 0 ? tv::kReversedFlag : 0)));
    g->InitCSort(order);

    QTemporaryDir dir;
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("narrow.tgrid"));
    ASSERT_TRUE(g->Save(file));
    const struct Row {
        const char* name;
        QByteArray bytes;
        const char* digest;
    } rows[] = {
        {"saved file", file.readAll(),
         "037bc0601d414bc7710482a7f40b52ffdadea0d1dd89b14ef11eba79e99025b9"},
        {"web form", g->Encode(QStringLiteral("Nimbrel")).toUtf8(),
         "a8d6f9b0cf45b4e2727f5b3ec2abc17932af68733c601df6d2014528c1196477"},
        {"plain text", g->Encode(QString()).toUtf8(),
         "96dcf2655bf504b1cdca2be5697e4889310dd5b7b67cd1ae974d55042bfa577f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(digestWithoutVersion(row.bytes), row.digest);
    }

    auto source = fw::Ref<tv::cText>::make(file);
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(source), 0);
    EXPECT_EQ(back->Encode(QString()), g->Encode(QString()));
}

} // namespace

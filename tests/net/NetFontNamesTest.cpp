// A net keeps the fonts its file names on a computer that lacks them: a node
// type read from the file, copied into another net or pasted with its nodes
// keeps its font's name through an edit and a Save, while its text is
// measured and drawn in the font this computer puts in its place.
#include "NetKit.h"

#include <QTemporaryDir>

#include "support/MissingFonts.h"
#include "util/cText.h"
#include "util/Settings.h"

namespace {

using namespace tv;
using nettest::NetTest;

class NetFontNames : public NetTest {
protected:
    NetFontNames() : root(fw::FolderItem::fromNativePath(dir.path())) {}

    // A net file of two node types, each naming one of the fonts, and a
    // node of each.
    fw::FolderItem netNaming(const QStringList& fonts) {
        auto net = Map::New();
        for (qsizetype i = 0; i < fonts.size(); ++i) {
            net->AddStyle(nettest::boxType(QStringLiteral("Type %1").arg(i)));
            net->Styles.last()->font = fonts[i];
            net->AddNode(i, 10 + 100 * i, 10, QStringLiteral("Node %1").arg(i));
        }
        net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
        const fw::FolderItem file = root.child(QStringLiteral("named.tnet"));
        EXPECT_TRUE(net->SaveTo(file, false));
        return file;
    }
    static fw::Ref<Map> reopen(const fw::FolderItem& file) {
        auto net = Map::New();
        cText text(file);
        EXPECT_TRUE(net->OpenText(text)) << qPrintable(net->ReadError());
        return net;
    }
    // The fonts of the net's types from the type named "Type 0" on.
    static QStringList fontsOf(const Map& net) {
        QStringList fonts;
        bool from = false;
        for (const fw::Ref<Style>& type : net.Styles) {
            from = from || type->name == QStringLiteral("Type 0");
            if (from)
                fonts.append(type->font);
        }
        return fonts;
    }

    QTemporaryDir dir;
    fw::FolderItem root;
};

TEST_F(NetFontNames, TypesKeepTheFontsTheFileNamesThroughAnEditAndASave) {
    const QStringList named{QStringLiteral("Arial"), tvtest::kNoSuchFont};
    const struct Row {
        const char* name;
        // The net that holds the file's types, changed; it is saved.
        std::function<fw::Ref<Map>(const fw::Ref<Map>& read)> change;
    } rows[] = {
        {"read from the file, a label changed",
         [](const fw::Ref<Map>& read) {
             read->Nodes[0]->label = QStringLiteral("Changed");
             return read;
         }},
        {"copied into another net's types",
         [](const fw::Ref<Map>& read) {
             auto other = Map::New();
             other->CopyStyles(*read, false, true);
             other->AddNode(1, 0, 0, QStringLiteral("New"));
             return other;
         }},
        {"pasted with its nodes",
         [this](const fw::Ref<Map>& read) {
             auto other = typed({"Own"});
             other->PasteMap(*read);
             return other;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = netNaming(named);
        const tvtest::MissingFonts missing;
        tvtest::RecordingMetrics metrics;
        const fw::ScopedTextMetrics use(metrics);
        const QString substitute = AppSettings().EnsureFont(QStringLiteral("Arial"));
        ASSERT_NE(substitute, QStringLiteral("Arial"));
        ASSERT_EQ(AppSettings().EnsureFont(tvtest::kNoSuchFont), substitute);

        const fw::Ref<Map> read = reopen(file);
        ASSERT_EQ(read->Styles.count(), 2);
        const fw::Ref<Map> changed = row.change(read);
        for (const fw::Ref<Style>& type : changed->Styles)
            if (tvtest::MissingFonts::isMissing(type->font)) {
                EXPECT_EQ(type->DrawnFont(), substitute);
            }
        EXPECT_EQ(fontsOf(*changed), named);
        ASSERT_TRUE(changed->SaveTo(file, false));
        EXPECT_EQ(fontsOf(*reopen(file)), named);

        // What was measured is the font this computer put in their place.
        const QSet<QString> measured = metrics.measured();
        EXPECT_TRUE(measured.contains(substitute)) << qPrintable(QStringList(measured.values()).join(", "));
        for (const QString& font : named)
            EXPECT_FALSE(measured.contains(font)) << qPrintable(font);
    }
}

// A type made from values (a script's, a grid's style, the defaults) takes
// the installed font its list names, as it always did.
TEST_F(NetFontNames, ATypeMadeFromValuesTakesTheInstalledFontOfItsList) {
    const tvtest::MissingFonts missing;
    auto net = Map::New();
    net->AddStyle(QStringLiteral("Made"), 0, 0, tvtest::kNoSuchFont + QStringLiteral(",DejaVu Serif"), fw::Color(), 9, 0,
                  fw::Color(), fw::Color(), 1, fw::Color(), 0, 0, 0, QString());
    net->AddStyle(QStringLiteral("Missing"), 0, 0, tvtest::kNoSuchFont, fw::Color(), 9, 0, fw::Color(), fw::Color(),
                  1, fw::Color(), 0, 0, 0, QString());
    EXPECT_EQ(net->Styles[0]->font, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(net->Styles[1]->font, AppSettings().Font);
}

} // namespace

// Exporting a net from the canvas's menu as an SVG, PDF, PNG or JPEG
// picture file: what the file dialog proposes, what is written, the
// selection alone, and what cancelling or a failed write does.
#include "NetCanvasKit.h"

#include <chrono>
#include <functional>
#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "framework/core/Xml.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/DiskWaitBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TextField.h"
#include "support/DialogAnswers.h"
#include "support/HeldDiskBox.h"
#include "support/Soon.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

// The texts of every <text> element of the SVG, in document order.
void collectTexts(const fw::XmlNode& node, QStringList& into) {
    if (node.type() == 1 && node.localName() == QLatin1String("text"))
        into << node.textContent().trimmed();
    for (int i = 0; i < node.childCount(); ++i)
        collectTexts(node.child(i), into);
}

class NetPictureFiles : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        window->setTitle(QStringLiteral("Plan"));
    }
    // Chooses "Export image" and the kind on empty canvas, answering the
    // file dialog with the file of that name ("" cancels); what the dialog
    // was asked to show is kept.
    void exportAs(const QString& kind, const QString& name) {
        const QString path = name.isEmpty() ? QString() : dir_.filePath(name);
        fw::TestHooks::answerFileDialog([this, path](const fw::FileDialogRequest& request) {
            asked_ = request;
            return path;
        });
        contextMenu(empty(), QStringLiteral("Export image ") + kind);
    }
    QByteArray bytes(const QString& name) const {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList svgTexts(const QString& name) const {
        const fw::XmlDocument svg(bytes(name));
        EXPECT_EQ(svg.documentElement().localName(), QStringLiteral("svg"));
        QStringList texts;
        collectTexts(svg.documentElement(), texts);
        return texts;
    }

    QTemporaryDir dir_;
    fw::FileDialogRequest asked_;
    int pngWidth_ = 0;
};

TEST_F(NetPictureFiles, EachKindIsWrittenUnderTheNameTheDialogProposes) {
    const struct {
        const char* kind;
        const char* type;
        const char* proposed;
        std::function<void(const QByteArray&)> check;
    } rows[] = {
        {"SVG", "Tavro svg Image", "Plan.svg", [](const QByteArray& b) { EXPECT_TRUE(b.contains("<svg")); }},
        {"PDF", "Tavro pdf Image", "Plan.pdf", [](const QByteArray& b) { EXPECT_TRUE(b.startsWith("%PDF")); }},
        {"PNG", "Tavro png Image", "Plan.png",
         [this](const QByteArray& b) { pngWidth_ = QImage::fromData(b, "PNG").width(); }},
        {"PNG x2", "Tavro png Image", "Plan.png",
         [this](const QByteArray& b) {
             EXPECT_GT(pngWidth_, 0);
             EXPECT_EQ(QImage::fromData(b, "PNG").width(), 2 * pngWidth_);
         }},
        {"JPEG", "Tavro jpg Image", "Plan.jpg",
         [](const QByteArray& b) { EXPECT_FALSE(QImage::fromData(b, "JPEG").isNull()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        window->LabelField()->setText(QStringLiteral("before"));
        exportAs(QString::fromLatin1(r.kind), QString::fromLatin1(r.proposed));
        EXPECT_EQ(asked_.kind, QStringLiteral("save-file"));
        EXPECT_EQ(asked_.typeNames, QStringList({QString::fromLatin1(r.type)}));
        EXPECT_EQ(QFileInfo(asked_.suggestedName).fileName(), QString::fromLatin1(r.proposed));
        r.check(bytes(QString::fromLatin1(r.proposed)));
        // The label editor keeps what it held: its next Return makes no node of the export.
        EXPECT_EQ(window->LabelField()->text(), QStringLiteral("before"));
    }
}

// A vector picture named without its extension is written with it; a name
// that has it is kept.
TEST_F(NetPictureFiles, AVectorPictureNamedWithoutItsExtensionGetsIt) {
    const struct {
        const char* kind;
        const char* typed;
        const char* written;
    } rows[] = {
        {"SVG", "Plain", "Plain.svg"},
        {"SVG", "Dotted.svg", "Dotted.svg"},
        {"SVG", "Upper.SVG", "Upper.SVG"},
        {"PDF", "Sheet", "Sheet.pdf"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        exportAs(QString::fromLatin1(r.kind), QString::fromLatin1(r.typed));
        EXPECT_FALSE(bytes(QString::fromLatin1(r.written)).isEmpty());
        if (QLatin1String(r.typed) != QLatin1String(r.written)) {
            EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QString::fromLatin1(r.typed))));
        }
    }
}

TEST_F(NetPictureFiles, TheSvgHoldsTheNodeTextsOfTheNetOrOfItsSelection) {
    exportAs(QStringLiteral("SVG"), QStringLiteral("all.svg"));
    EXPECT_EQ(svgTexts(QStringLiteral("all.svg")), QStringList({"Alpha", "Beta", "Gamma"}));
    const fw::XmlDocument svg(bytes(QStringLiteral("all.svg")));
    // The document is the net's own size, in the net's own units.
    EXPECT_EQ(svg.documentElement().getAttribute(QStringLiteral("width")), QString::number(net->width));
    EXPECT_EQ(svg.documentElement().getAttribute(QStringLiteral("height")), QString::number(net->height));

    // With a node selected the user is asked, and says which is meant.
    click(middle(b));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(2, &seen);   // Selection
    exportAs(QStringLiteral("SVG"), QStringLiteral("beta.svg"));
    EXPECT_EQ(seen.heading, QStringLiteral("Export the whole net or the selection?"));
    EXPECT_TRUE(seen.description.startsWith(QStringLiteral("1 of the net's 3 nodes is selected.")));
    EXPECT_EQ(svgTexts(QStringLiteral("beta.svg")), QStringList({"Beta"}));
    tvtest::answerMessage(1);   // Whole Net
    exportAs(QStringLiteral("SVG"), QStringLiteral("whole.svg"));
    EXPECT_EQ(svgTexts(QStringLiteral("whole.svg")), QStringList({"Alpha", "Beta", "Gamma"}));
    // Cancel asks for no file and writes none.
    tvtest::answerMessage(0);
    contextMenu(empty(), QStringLiteral("Export image SVG"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3);
    // Exporting changed nothing of the net.
    EXPECT_TRUE(canvas->UndoData.isEmpty());
}

// The export's chooser and a print that can only write a PDF propose one
// place, the one a document's print proposes: beside the net's file, or in
// Documents for a net without one; never the folder chosen last for
// something else (a script saved in its folder).
TEST_F(NetPictureFiles, TheExportAndThePrintProposeBesideTheNetsFileOrInDocuments) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("GridScripts")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("nets")));
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    App().PageSetupStr = letter.setupString();
    fw::PrintDialogHooks::printersInstalled = [] { return false; };
    const auto restore = qScopeGuard([this] {
        net->itsFile = fw::FolderItem();
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
    });
    QString printed;
    fw::PrintDialogHooks::print = [&printed](QPrinter& p) {
        printed = p.outputFileName();
        return false;
    };
    const struct {
        const char* name;
        const char* file;   // the net's own, in the test's folder; "" for none
        QString folder;
    } rows[] = {
        {"a net without a file", "", fw::Folders::documents().nativePath()},
        {"a net with a file", "nets/plan.tnet", QDir(dir_.path()).filePath(QStringLiteral("nets"))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        net->itsFile = *r.file ? fw::FolderItem::fromNativePath(dir_.filePath(QString::fromLatin1(r.file)))
                               : fw::FolderItem();
        // The last choice was a script saved among the scripts.
        fw::TestHooks::answerFileDialog(
            [this](const fw::FileDialogRequest&) { return dir_.filePath(QStringLiteral("GridScripts/s.tscript")); });
        ASSERT_FALSE(fw::Dialogs::saveFile({}, QStringLiteral("s.tscript")).isEmpty());

        exportAs(QStringLiteral("PNG"), QString());
        EXPECT_EQ(QDir::cleanPath(asked_.folder), QDir::cleanPath(r.folder));
        EXPECT_EQ(QFileInfo(asked_.suggestedName).fileName(), QStringLiteral("Plan.png"));

        printed.clear();
        ASSERT_TRUE(choose("FilePrint"));
        EXPECT_EQ(QDir::cleanPath(printed), QDir::cleanPath(r.folder + QStringLiteral("/Plan.pdf")));
    }
}

// Nodes typed in one after another: the newest stays selected, and the net's
// menu still exports the whole net once the user says so.
TEST_F(NetPictureFiles, TypedNodesExportAsTheWholeNet) {
    net->EmptyMap();
    window->SplitPosition(3, false);
    activate();
    typeLabel(QStringLiteral("Delta"));
    typeLabel(QStringLiteral("Epsilon"));
    ASSERT_EQ(net->CountNodes(), 2);
    ASSERT_EQ(net->GetSelectedNodes(nullptr).count(), 1);
    window->LabelField()->setText(QString());
    for (const char* kind : {"SVG", "PNG"}) {
        SCOPED_TRACE(kind);
        const QString name = QStringLiteral("typed.") + QString::fromLatin1(kind).toLower();
        tvtest::SeenDialog seen;
        tvtest::answerMessage(1, &seen);   // Whole Net
        exportAs(QString::fromLatin1(kind), name);
        EXPECT_TRUE(seen.description.startsWith(QStringLiteral("1 of the net's 2 nodes is selected.")));
        if (QString::fromLatin1(kind) == QLatin1String("SVG")) {
            EXPECT_EQ(svgTexts(name), QStringList({"Delta", "Epsilon"}));
        } else {
            net->SurroundRect(nullptr, false);
            EXPECT_EQ(QImage::fromData(bytes(name), "PNG").size(), QSize(int(net->width), int(net->height)));
        }
        EXPECT_EQ(window->LabelField()->text(), QString());
    }
    EXPECT_EQ(net->CountNodes(), 2);
}

TEST_F(NetPictureFiles, CancellingWritesNothingAndAFailedWriteSaysSo) {
    exportAs(QStringLiteral("SVG"), QString());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());

    // A folder that is not there: an alert, and no file.
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    exportAs(QStringLiteral("SVG"), QStringLiteral("missing/plan.svg"));
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, QStringLiteral("The picture could not be written"));
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("missing/plan.svg"))));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);

    // A file that is there is replaced whole, once the user said so.
    tvtest::writeFile(dir_.path(), QStringLiteral("old.svg"), QByteArray(100000, 'x'));
    tvtest::SeenDialog replace;
    tvtest::answerMessage(1, &replace);
    exportAs(QStringLiteral("SVG"), QStringLiteral("old.svg"));
    EXPECT_EQ(replace.heading, QStringLiteral("Replace \"old.svg\"?"));
    EXPECT_TRUE(bytes(QStringLiteral("old.svg")).contains("<svg"));
    EXPECT_FALSE(bytes(QStringLiteral("old.svg")).contains("xxxx"));
}

// An export that fails with anything but a file error (here from the file
// dialog's side, after which nothing is written) ends in an alert in words
// too: nothing reaches the event loop and no file is left.
TEST_F(NetPictureFiles, AnExportThatThrowsAnythingElseAlertsAndLeavesNoFile) {
    const struct {
        const char* name;
        const char* kind;
        std::function<void()> fail;
        const char* says;
    } rows[] = {
        {"ours, not a file error", "PNG x2", [] { throw fw::InvalidArgumentException(QStringLiteral("No room left")); },
         "No room left"},
        {"not ours", "SVG", [] { throw std::runtime_error("bad state"); }, "bad state"},
        {"not ours, PDF", "PDF", [] { throw std::runtime_error("no pages"); }, "no pages"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = dir_.filePath(QStringLiteral("failed.") + QString::fromLatin1(r.kind).left(3).toLower());
        fw::TestHooks::answerFileDialog([&r, path](const fw::FileDialogRequest&) -> QString {
            r.fail();
            return path;
        });
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        contextMenu(empty(), QStringLiteral("Export image ") + QString::fromLatin1(r.kind));
        EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
        EXPECT_EQ(seen.heading, QStringLiteral("The picture could not be written"));
        EXPECT_EQ(seen.description, QString::fromLatin1(r.says));
        EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << qPrintable(QDir(dir_.path()).entryList().join(u' '));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// A disk that does not answer as the net's picture or its Save As is
// written: the box with Stop shows, Stop gives the write up, the alert says
// so, and once the disk answers nothing of the write is there.
TEST_F(NetPictureFiles, AWriteHeldByItsDiskIsStoppedInTheBoxAndLeavesNothing) {
    const struct {
        const char* name;
        const char* file;
        std::function<void()> write;
        const char* heading;
    } rows[] = {
        {"SVG", "plan.svg", [this] { contextMenu(empty(), QStringLiteral("Export image SVG")); },
         "The picture could not be written"},
        {"PNG", "plan.png", [this] { contextMenu(empty(), QStringLiteral("Export image PNG")); },
         "The picture could not be written"},
        {"PDF", "plan.pdf", [this] { contextMenu(empty(), QStringLiteral("Export image PDF")); },
         "The picture could not be written"},
        {"Save As", "plan.tnet",
         [this] { fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), window); },
         "The net could not be saved"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir_.filePath(QString::fromLatin1(row.file));
        fw::TestHooks::answerFileDialog(path);
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        QStringList boxes;
        const tvtest::HeldWrites held;
        {
            // The box shows at its time: the canvas's clock of the test stands still.
            const auto started = std::chrono::steady_clock::now();
            const fw::Clock::Override running{{[started] {
                                                   return double(std::chrono::duration_cast<std::chrono::microseconds>(
                                                                     std::chrono::steady_clock::now() - started)
                                                                     .count());
                                               },
                                               {}}};
            fw::DiskWaitBox::install([] { return 50; });
            {
                const tvtest::StopClicker clicker(tvtest::StopClicker::By::Escape);
                row.write();
                boxes = clicker.texts();
            }
            fw::DiskWaitBox::uninstall();
        }
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Saving \u201C%1\u201D\u2026").arg(QString::fromLatin1(row.file))});
        EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
        EXPECT_EQ(seen.heading, QString::fromLatin1(row.heading));
        EXPECT_TRUE(seen.description.contains(QStringLiteral("stopped"))) << qPrintable(seen.description);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        // The worker, let go, leaves nothing.
        held.release();
        EXPECT_SOON(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

} // namespace

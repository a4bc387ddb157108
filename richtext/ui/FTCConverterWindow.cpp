#include "richtext/ui/FTCConverterWindow.h"

#include <memory>

#include <QTextBlock>
#include <QTextDocument>

#include "framework/gui/TextArea.h"
#include "richtext/ui/LeastFormattedText.h"

namespace tv {

FTCConverterWindow::FTCConverterWindow() : fw::Window(fw::WindowKind::Document, 300, 300) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setTitle(QStringLiteral("FTC Converter"));
    setMenuBarVisible(false);
    auto* target = add<LeastFormattedText>(QStringLiteral("Target"), 20, 14, 260, 103);
    target->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    target->Mode = 2;   // the edit view
    target->UndoLimit = 128;
    target->DefaultTabStop = 0.5;
    auto* area = add<fw::TextArea>(QStringLiteral("TargetTextArea"), 100, 154, 100, 100);
    area->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    open();
}

LeastFormattedText* FTCConverterWindow::Target() const {
    return dynamic_cast<LeastFormattedText*>(findControl(QStringLiteral("Target")));
}

fw::TextArea* FTCConverterWindow::TargetTextArea() const {
    return dynamic_cast<fw::TextArea*>(findControl(QStringLiteral("TargetTextArea")));
}

QString FTCConverterWindow::plainText() const {
    QStringList paragraphs;
    for (QTextBlock b = Target()->qt()->document()->begin(); b.isValid(); b = b.next())
        paragraphs << b.text().replace(QChar::LineSeparator, QChar(11));
    return paragraphs.join(QChar(13));
}

namespace {

// One window per conversion, gone when it ends, also after a reading error.
template <typename Load>
QString convert(const Load& load) {
    const auto window = std::make_unique<FTCConverterWindow>();
    load(*window->Target());
    return window->plainText();
}

} // namespace

QString FTUtilities::convertRTFToText(const QString& rtf) {
    // An empty text holds no RTF header, and no text either.
    if (rtf.trimmed().isEmpty())
        return QString();
    return convert([&](LeastFormattedText& target) { target.setRTF(rtf); });
}

QString FTUtilities::convertXMLToText(const QString& xml) {
    return convert([&](LeastFormattedText& target) { target.setXML(xml); });
}

} // namespace tv

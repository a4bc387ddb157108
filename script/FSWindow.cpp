// The script window and its script field.
#include "script/FSWindow.h"

#include <QFont>
#include <QPointer>
#include <QRegularExpression>

#include "util/FileTypes.h"
#include "util/StringU.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

namespace {

// The first word of a trimmed line, and the second, without letter case.
QStringList leadingWords(const QString& line) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = line.toLower().split(blanks, Qt::SkipEmptyParts);
    for (QString& w : words)
        if (w.endsWith(QLatin1Char('(')))
            w.chop(1);
    return words.mid(0, 2);
}

// A block If ends its line with Then (a comment may follow).
bool isBlockIf(const QString& line) {
    QString code = line;
    const qsizetype quote = code.indexOf(QLatin1Char('\''));
    if (quote >= 0 && code.count(QLatin1Char('"'), Qt::CaseSensitive) % 2 == 0)
        code.truncate(quote);
    return code.trimmed().endsWith(QLatin1String("then"), Qt::CaseInsensitive);
}

} // namespace

FTTavroScriptField::FTTavroScriptField(QWidget* parent, const QString& name, int index)
    : fw::TextArea(parent, name, index) {
    qt()->setLineWrapMode(QTextEdit::NoWrap);
    qt()->setFont(QFont(QStringLiteral("monospace"), 11));
}

QString FTTavroScriptField::Indented(const QString& script) {
    QString text = script;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    int depth = 0;
    for (QString& line : lines) {
        line.remove(QLatin1Char('\t'));
        line = line.trimmed();
        const QStringList w = leadingWords(line);
        const QString first = w.value(0);
        const QString second = w.value(1);
        const bool modifier = first == QLatin1String("private") || first == QLatin1String("public")
                           || first == QLatin1String("protected") || first == QLatin1String("shared");
        const QString head = modifier ? second : first;
        const bool closes = first == QLatin1String("end") || first == QLatin1String("next")
                         || first == QLatin1String("wend") || first == QLatin1String("loop");
        const bool middle = first == QLatin1String("else") || first == QLatin1String("elseif")
                         || first == QLatin1String("case") || first == QLatin1String("catch")
                         || first == QLatin1String("finally");
        const bool opens = (head == QLatin1String("if") && isBlockIf(line)) || head == QLatin1String("for")
                        || head == QLatin1String("while") || head == QLatin1String("do")
                        || head == QLatin1String("select") || head == QLatin1String("sub")
                        || head == QLatin1String("function") || head == QLatin1String("try")
                        || head == QLatin1String("class") || head == QLatin1String("enum")
                        || head == QLatin1String("module");
        if (closes)
            depth = qMax(0, depth - 1);
        const int level = middle ? qMax(0, depth - 1) : depth;
        if (!line.isEmpty())
            line.prepend(QString(2 * level, QLatin1Char(' ')));
        if (opens)
            ++depth;
    }
    return lines.join(QLatin1Char('\n'));
}

void FTTavroScriptField::setText(const QString& script) { qt()->setPlainText(Indented(script)); }

QString FTTavroScriptField::script() const { return qt()->toPlainText(); }

void FSPane::DoSave() {
    if (itsFile.isNull()) {
        DoSaveAs();
        return;
    }
    // A script is a plain text file: LF line ends, no byte-order mark (the
    // reader takes any line ends and a leading mark).
    if (WriteDocument(StringU::ReplaceLineEnds(text(), QStringLiteral("\n")), itsFile, false, trueWindow()))
        HoldText();
}

void FSPane::DoSaveAs() {
    const fw::FolderItem file = ChooseSaveAs(trueWindow(), FileTypes::TavroScript().Name);
    if (file.isNull())
        return;
    itsFile = file;
    DoSave();
}

bool FSPane::CheckClose() {
    if (!Changed())
        return false;
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave();
        return !Changed();
    });
}

FSWindow::FSWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    ftc_ = add<FSPane>(QStringLiteral("ftc"), 0, 0, 600, 500);
    ftc_->setAnchors(fw::AnchorAll);
    setChangedQuery([pane = QPointer<FSPane>(ftc_)] { return pane && pane->Changed(); });
    addMenuHandler(QStringLiteral("FileSave"), &FSWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &FSWindow::_FileSaveAs_Action);
    showWindow();
}

bool FSWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return ftc_->CheckClose();
}

void FSWindow::Event_EnableMenuItems() { EnableSaveItems(ftc_->Changed()); }

bool FSWindow::_FileSave_Action() {
    ftc_->DoSave();
    return true;
}

bool FSWindow::_FileSaveAs_Action() {
    ftc_->DoSaveAs();
    return true;
}

} // namespace tv

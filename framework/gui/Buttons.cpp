// Push and bevel buttons.
#include <QKeyEvent>
#include <QMouseEvent>

#include "framework/gui/BevelButton.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Window.h"

namespace fw {

PushButton::PushButton(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    qt()->setAutoDefault(false);
    QObject::connect(qt(), &QPushButton::clicked, this, [this] { dispatch([this] { Action(); }); });
}

void PushButton::setDefault(bool on) {
    default_ = on;
    qt()->setDefault(on);
}

QString PushButton::caption() const { return MenuBar::withoutMnemonic(qt()->text()); }

void PushButton::setCaption(const QString& c) {
    qt()->setText(c);
    refitText(*this);
    if (lettered_ && MenuBar::mnemonicOf(c).isNull())
        if (Window* w = trueWindow())
            w->giveButtonsMnemonics(this);
}

QString PushButton::mnemonicCaption() const { return qt()->text(); }

void PushButton::showMnemonic(const QString& marked) {
    lettered_ = true;
    qt()->setText(marked);
    refitText(*this);
}

void PushButton::push() {
    fromCode([this] { qt()->click(); });
}

namespace {

// Hands presses to the bevel button before QToolButton acts on them.
class BevelWidget : public QToolButton {
public:
    explicit BevelWidget(BevelButton* owner) : owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            QToolButton::mousePressEvent(e);
            return;
        }
        const QPoint p = mapTo(owner_, e->position().toPoint());
        dispatch([&] { owner_->press(p.x(), p.y()); });
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    // The keys that open a menu press its arrow, as the mouse does.
    void keyPressEvent(QKeyEvent* e) override {
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        const bool opens = (e->key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier)) ||
                           (e->key() == Qt::Key_F4 && mods == Qt::NoModifier);
        if (!opens || !owner_->menuKeys()) {
            QToolButton::keyPressEvent(e);
            return;
        }
        e->accept();
        dispatch([this] { owner_->press(owner_->width() - 1, owner_->height() / 2); });
    }

private:
    BevelButton* owner_;
};

} // namespace

BevelButton::BevelButton(QWidget* parent, const QString& name, int index)
    : QtControl(parent, name, index, std::make_unique<BevelWidget>(this)), menu_(std::make_unique<MenuItem>(name)) {
    qt()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A mouse press is taken before Qt's button acts on it: a click comes
    // only from the keyboard (Space) or a screen reader's press, and does
    // what a press on the caption does.
    QObject::connect(qt(), &QToolButton::clicked, this, [this] { dispatch([this] { press(0, height() / 2); }); });
}

void BevelButton::setIcon(const QImage& picture) { qt()->setIcon(QIcon(QPixmap::fromImage(picture))); }

void BevelButton::addRow(const QString& text) {
    MenuItem* row = menu_->append(QStringLiteral("Row"), text);
    // An item without text takes its name as its text; a row's text stands
    // as given, so that an empty row shows and chooses "".
    row->setText(text);
    row->setIndex(menu_->count() - 1);
    row->setAutoEnabled(true);
}

void BevelButton::deleteAllRows() { menu_->removeAll(); }

void BevelButton::press(int x, int y) {
    if (MouseDown(x, y))
        return;
    if (menu_->count() == 0) {
        Action();
        return;
    }
    menu_->forEach([](MenuItem& m) { m.setEnabled(true); });
    MenuItem* chosen = MenuBar::popUp(*menu_, mapToGlobal(QPoint(0, height())));
    if (!chosen)
        return;
    menuValue_ = menu_->items().indexOf(chosen);
    Action();
}

} // namespace fw

#pragma once
// A static text: font by the system's names (72 dpi sizes), alignment,
// colour, one line or wrapped. A press raises MouseDown (in the label's own
// coordinates); when that answers false the press goes on to the parent.
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include "framework/core/Fonts.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/QtControl.h"
#include "framework/gui/TextFit.h"

namespace fw {

class Label : public QtControl<QLabel> {
public:
    Label(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->setTextFormat(Qt::PlainText);
        qt()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The text as set; "&&" in it shows as one "&", as in menu captions.
    QString text() const { return text_; }
    void setText(const QString& t) {
        const bool changed = t != text_;
        text_ = t;
        qt()->setText(QString(t).replace(QStringLiteral("&&"), QStringLiteral("&")));
        refitText(*this);
        if (labelled_ && labelled_->spokenName() == given_)
            labelField(labelled_);
        if (changed && !described_.isEmpty())
            tellDescribed(true);
    }
    // Ties the label to a control whose state it tells (a status line over
    // a group's buttons: "Analyze 28 grids"): a screen reader reads the
    // label's text before the control's help as its description, and hears
    // each change of the text while the label shows.
    void describes(Control* control);
    // Names the field for a screen reader by this label's text as shown,
    // now and whenever the text changes; a field named otherwise since
    // keeps its name.
    void labelField(Control* field) {
        labelled_ = field;
        // The text as shown, each "&" in it a plain one.
        field->setSpokenName(qt()->text().replace(QStringLiteral("&"), QStringLiteral("&&")));
        given_ = field->spokenName();
        heads(field);
    }
    // Ties the label to a control it names or heads (a row's or a group's
    // controls), for a screen reader: the label reads as the label of each.
    void heads(Control* control) {
        if (control && !headed_.contains(control))
            headed_.append(control);
    }
    // Ties the label to a window it is the text of (an alert's heading and
    // explanation, which the alert's name and description say already): a
    // screen reader reads it as the window's label, not as more of its text.
    // (Qt's tie, a buddy, would take an "&" in the text for a key's mark.)
    void tieTo(QWidget* window) { tiedTo_ = window; }
    QWidget* tiedTo() const { return tiedTo_; }
    // The controls the label names or heads, those still there.
    QList<Control*> headed() const {
        QList<Control*> out;
        for (const QPointer<Control>& c : headed_)
            if (c)
                out.append(c.data());
        return out;
    }
    void setFont(const QString& name, double size, bool bold = false, bool italic = false, bool underline = false) {
        qt()->setFont(makeFont(name, size, bold, italic, underline));
        refitText(*this);
    }
    void setAlignment(Qt::Alignment a) { qt()->setAlignment(a); }
    void setMultiline(bool on) { qt()->setWordWrap(on); }
    void setTextColor(const QColor& c) {
        QPalette p = qt()->palette();
        p.setColor(QPalette::WindowText, c);
        qt()->setPalette(p);
    }

    Event<bool(int, int)> MouseDown{this};

private:
    QString text_;
    QPointer<Control> labelled_;
    QList<QPointer<Control>> headed_;
    QList<QPointer<Control>> described_;
    QPointer<QWidget> tiedTo_;
    // Gives the described controls the text in their descriptions, and
    // tells a change of it (changed) while the label shows.
    void tellDescribed(bool changed);
    // The name the label last gave that field.
    QString given_;

protected:
    // The inner QLabel leaves presses on plain text to its parent, this control.
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        bool taken = false;
        dispatch([&] { taken = MouseDown(pos.x(), pos.y()); });
        if (!taken)
            e->ignore();
    }
};

} // namespace fw

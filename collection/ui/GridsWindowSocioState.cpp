// The SOCIO analysis's settings as a small dictionary a script keeps and
// hands back: the kind of the finished analysis (its mode letter), the
// counts it was taken on, the power, the identifier flags, the decimal
// places and the title. Restoring touches only what differs, so a snapshot
// applied to the window it came from changes nothing.
#include <cmath>

#include "analysis/GridSOCIO.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"

namespace tv {

QString GridsWindow::GetSocioState() const {
    if (itsSOCIO.isNil())
        return QString();
    if (itsSOCIO->mExchange)
        return QStringLiteral("X");
    return itsSOCIO->esame ? QStringLiteral("E") : QStringLiteral("C");
}

QString GridsWindow::GetSocioState(const fw::Ref<fw::Dictionary>& state) const {
    fw::Dictionary& d = *state;   // a nil dictionary fails before anything is written
    const QString letter = GetSocioState();
    d.setValue(QStringLiteral("State"), letter);
    d.setValue(QStringLiteral("NG"), std::int64_t(ngrids));
    d.setValue(QStringLiteral("NE"), std::int64_t(mCommonE));
    d.setValue(QStringLiteral("NC"), std::int64_t(mCommonC));
    d.setValue(QStringLiteral("Power"), mPower);
    d.setValue(QStringLiteral("ID"), IDFlags());
    d.setValue(QStringLiteral("DP"), DPA->text());
    d.setValue(QStringLiteral("Title"), GetTitleStr(QString(), QString(), true));
    return letter;
}

void GridsWindow::SetSocioState(const fw::Ref<fw::Dictionary>& state) {
    if (state.isNil())
        return;
    const fw::Dictionary& d = *state;
    if (d.hasKey(QStringLiteral("State"))) {
        const QString letter = d.lookup(QStringLiteral("State"), fw::Variant()).toString();
        if (!fw::sameText(letter, GetSocioState())) {
            if (letter.isEmpty())
                MarkChanged();
            else if (fw::sameText(letter, QStringLiteral("E")))
                Same[0]->setValue(true);
            else if (fw::sameText(letter, QStringLiteral("C")))
                Same[1]->setValue(true);
            else if (fw::sameText(letter, QStringLiteral("X")))
                Same[2]->setValue(true);
            ClearComputations();
        }
    }
    if (d.hasKey(QStringLiteral("Power"))) {
        const QString text = d.lookup(QStringLiteral("Power"), fw::Variant()).toString();
        if (std::abs(fw::val(text) - mPower) > 1e-7) {
            PowerTxt->setText(text);
            PowerChanged();
        }
    }
    if (d.hasKey(QStringLiteral("ID"))) {
        const std::int64_t flags = d.lookup(QStringLiteral("ID"), fw::Variant()).toInt64();
        if (flags != IDFlags())
            setIDFlags(flags);
    }
    if (d.hasKey(QStringLiteral("DP"))) {
        const QString places = d.lookup(QStringLiteral("DP"), fw::Variant()).toString();
        if (!fw::sameText(places, DPA->text()))
            DPA->setText(places);
    }
    if (d.hasKey(QStringLiteral("Title"))) {
        QString title = d.lookup(QStringLiteral("Title"), fw::Variant()).toString();
        if (!fw::sameText(title, GetTitleStr(QString(), QString(), true))) {
            // The stored title carries the class selected when it was taken;
            // with that class selected now, the field takes the title alone,
            // or every restore would add the class once more.
            const QString classPart = QLatin1Char(' ') + mClassLabel;
            if (!mClassLabel.isEmpty() && title.endsWith(classPart, Qt::CaseInsensitive))
                title.chop(classPart.size());
            DataTitle->setText(title);
        }
    }
}

} // namespace tv

#pragma once
// The frame of the analysis option dialogs. A dialog is a sheet over the grid
// window that shows an analysis's parameter strings in its controls; the
// opener goes on at once. OK builds the strings from the controls, stores
// them in the grid window's grid as one undo step (kept only when a string
// changed, which also marks the window changed), hands them to the grid the
// analysis runs on, runs the analysis and closes. Cancel, and closing the
// window by other means, store and run nothing. Return presses OK, also in a
// text field; Escape presses Cancel. The dialog opens with its first field
// focused, and its buttons have Alt mnemonics.
//
// OK is all or nothing: when storing or the run fails, every string is put
// back as it was in both grids, the undo step and the changed flag too, the
// dialog stays open and the error goes on to the caller.
//
// While the controls are filled from the strings their change handlers do
// nothing (Filling); a dialog with live rules applies them once afterwards.
#include <functional>

#include <QList>
#include <QRect>
#include <QString>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class Label;
class PushButton;
class RadioButton;
class TextField;
} // namespace fw

namespace tv {

class Grid;
class GridWindow;

class AnalysisDialog : public fw::Window {
public:
    // A parameter string as a dialog writes it.
    struct Param {
        QString key;
        QString text;
    };

    // The sheet's settings shared by every dialog.
    struct Frame {
        QString title;
        int width = 0, height = 0;
        QString okCaption, okTip;
        int buttonsTop = 0;
        int cancelLeft = 0, okLeft = 0;
        QString headingPrefix;
        int headingLeft = 5, headingWidth = 570, headingHeight = 20;
        // The heading counts the elements alone.
        bool elementsOnly = false;
        // The grid window stays usable while the dialog is open (the window
        // keeps one such dialog of a kind and raises it when asked again).
        bool modeless = false;
    };

    fw::Label* DMessage = nullptr;
    fw::PushButton* OKBut = nullptr;
    fw::PushButton* CloseBut = nullptr;

    // The grid window that opened the dialog.
    fw::Ref<GridWindow> itsGridWindow;

    // DoOK, then closes.
    void OKBut_Action();
    void CloseBut_Action();
    // SetParam, then the run.
    virtual void DoOK();
    // Whether the boxes hold what may be stored; a dialog with number boxes
    // refuses the first one out of its bounds (an alert, the box focused)
    // and OK then leaves the dialog open with nothing stored.
    virtual bool CheckFields() { return true; }
    // Builds the strings from the controls and stores them (store()).
    virtual void SetParam() = 0;

    // The undo step of every dialog's OK.
    static QString undoCaption(const QString& title);
    // The field takes one number as it is typed, a fraction taken by OK:
    // TABs, line ends and other characters that cannot be part of a number
    // are refused, a typed comma is the point.
    static void acceptNumberOnly(fw::TextField& field);
    // Reads every number field of the dialog as OK takes it (a comma as the
    // point, written so); false, the field focused and refused in words,
    // for the first that holds two decimal marks.
    static bool readNumberFields(fw::Window& dialog);

protected:
    // Builds the window, the heading and the two buttons; the subclass adds
    // its controls, fills them and then calls open().
    AnalysisDialog(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                   std::function<void()> run, const Frame& frame);

    // Places the sheet over the grid window and shows it.
    void openSheet();

    // The grid window's grid, where the strings are read and stored.
    Grid& windowGrid() const;
    // The grid the analysis runs on: the window's grid or a copy of it.
    const fw::Ref<Grid>& analysisGrid() const { return analysisGrid_; }

    // Stores the texts in the window's grid, as one undo step kept only when
    // a text changed, and then, unless the analysis takes them itself, in the
    // analysis's grid; used by SetParam.
    void store(const QList<Param>& params, bool inAnalysisGrid = true);

    // The controls, as every dialog makes them: the system font at 12
    // points, tooltips, design values left to the filling.
    fw::Label* label(QWidget* parent, const QString& name, QRect r, const QString& text, bool bold = true,
                     Qt::Alignment align = Qt::AlignRight);
    fw::CheckBox* checkBox(QWidget* parent, const QString& name, QRect r, const QString& caption,
                           const QString& tip, bool bold = false);
    fw::RadioButton* radio(QWidget* parent, const QString& name, int index, QRect r, const QString& caption,
                           const QString& tip);
    // A field of one number: commas, TABs, line ends and other characters
    // that cannot be part of a number are refused as they are typed.
    fw::TextField* numberField(QWidget* parent, const QString& name, QRect r, const QString& tip,
                               Qt::Alignment align = Qt::AlignLeft);
    // A field of several values separated by commas: TABs and line ends refused.
    fw::TextField* listField(QWidget* parent, const QString& name, QRect r, const QString& tip);

    // The map's size and the margins of a map or plot (one number for both
    // directions, or two separated by a comma; with `voronoiMark` a "V" may
    // follow), checked as CheckFields does.
    bool checkScale(fw::TextField& scale);
    bool checkMargins(fw::TextField& margins, bool voronoiMark);
    // The two tree scales ("70,150"), and a histogram's spacing of up to
    // `most` whole numbers, each part checked in its range.
    bool checkScales(fw::TextField& scales);
    bool checkSpacing(fw::TextField& spacing, int most);
    // A list box's text as the user left it, for the list `stored` it was
    // filled from: that list itself while the box shows it as it was shown
    // (NumberListShown), so that OK with no change writes it unchanged.
    static QString listAsLeft(const fw::TextField& list, const QString& stored);

    // The radio button of a group by its index; null for another index.
    fw::RadioButton* radioAt(const QString& group, int index) const;
    // The group "RatCat" of the ratings' form, buttons 2 down to 0 ("Category",
    // "Numeric", "Specified") at their left edges, on the window, at `top`.
    void ratingsForm(int top, int specifiedLeft, int numericLeft, int categoryLeft);

    // The index of the radio button of the group that is on (the last one on
    // when several are), or `none`.
    int chosen(const QString& group, int count, int none = -1) const;
    // Switches on the button of that index; one outside the group leaves
    // every button off.
    void choose(const QString& group, int count, int index);

    // True while the controls are filled from the strings.
    bool filling() const { return filling_ > 0; }
    class Filling {
    public:
        explicit Filling(AnalysisDialog& dialog) : dialog_(dialog) { ++dialog_.filling_; }
        ~Filling() { --dialog_.filling_; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        AnalysisDialog& dialog_;
    };

private:
    fw::Ref<Grid> analysisGrid_;
    std::function<void()> run_;
    QString title_;
    int filling_ = 0;
    // What store() found before it changed a grid, put back when OK fails.
    struct Kept {
        fw::Ref<Grid> grid;
        QString key;
        bool own;
        fw::Variant value;
    };
    QList<Kept> kept_;
    void keep(const fw::Ref<Grid>& grid, const QList<Param>& params);
    void putBack();
};

} // namespace tv

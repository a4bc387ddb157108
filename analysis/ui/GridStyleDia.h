#pragma once
// The style of a grid's analyses: its "Style" value in 64 controls (diagram
// and report fonts and sizes, 22 colour swatches, the identifier switches,
// the background and monochrome switches). It opens showing the grid's
// style; a grid file dropped on it loads that file's style into the
// controls (a file that is no grid is said in an alert and loads nothing);
// OK stores the style as the undo step "Change Style" when it changed and
// closes; Cancel closes. Return presses OK, Escape Cancel. Nothing is
// redrawn: analyses read the style when they next run.
//
// Sizes take numbers only and font names with a comma are not offered, so
// the stored value keeps its 28 fields.
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class GroupBox;
class Label;
class PopupMenu;
class PushButton;
class TextField;
} // namespace fw

namespace tv {

class GridWindow;
class Swatch;

class GridStyleDia : public fw::Window {
public:
    explicit GridStyleDia(const fw::Ref<GridWindow>& gridWindow);

    fw::GroupBox* TextGB = nullptr;
    fw::Label* ETextT = nullptr;
    fw::Label* CTextT = nullptr;
    Swatch* TitleC = nullptr;
    fw::Label* TitleST = nullptr;
    fw::Label* ValuesT = nullptr;
    fw::PopupMenu* FontMenu = nullptr;
    Swatch* ETextC = nullptr;
    Swatch* ValuesC = nullptr;
    Swatch* CTextC = nullptr;
    fw::TextField* FontSize = nullptr;
    fw::CheckBox* BackChk = nullptr;
    Swatch* BackC = nullptr;
    fw::Label* BackST = nullptr;
    fw::GroupBox* DisplayGB = nullptr;
    fw::Label* LowST = nullptr;
    fw::Label* HighST = nullptr;
    Swatch* HighC = nullptr;
    Swatch* LowC = nullptr;
    Swatch* LinesC = nullptr;
    fw::Label* LinesST = nullptr;
    Swatch* MidC = nullptr;
    fw::Label* MidST = nullptr;
    fw::PushButton* CancelBut = nullptr;
    fw::PushButton* OKBut = nullptr;
    fw::GroupBox* RidiRereGB = nullptr;
    fw::Label* DimST = nullptr;
    Swatch* DimC = nullptr;
    fw::Label* AxesST = nullptr;
    Swatch* PlaneC = nullptr;
    fw::Label* PlaneST = nullptr;
    Swatch* AxesC = nullptr;
    Swatch* LinksC = nullptr;
    fw::Label* LinksST = nullptr;
    fw::Label* LinksST1 = nullptr;
    Swatch* VorC = nullptr;
    fw::GroupBox* IDGB = nullptr;
    fw::CheckBox* IDID = nullptr;
    fw::CheckBox* IDName = nullptr;
    fw::CheckBox* IDNote = nullptr;
    fw::CheckBox* IDDate = nullptr;
    fw::CheckBox* IDTime = nullptr;
    fw::GroupBox* ScreeGB = nullptr;
    fw::Label* NumST = nullptr;
    Swatch* NumC = nullptr;
    Swatch* ScreeC = nullptr;
    fw::Label* ScreeST = nullptr;
    Swatch* ScalesC = nullptr;
    fw::Label* RandST = nullptr;
    Swatch* RandC = nullptr;
    fw::Label* ScaleST = nullptr;
    fw::GroupBox* ScreeGB1 = nullptr;
    fw::Label* LogicalT = nullptr;
    Swatch* LogicalC = nullptr;
    Swatch* ClassC = nullptr;
    fw::Label* ClassT = nullptr;
    Swatch* ValuesLC = nullptr;
    fw::Label* SemanticT = nullptr;
    Swatch* SemanticC = nullptr;
    fw::Label* ScaleST1 = nullptr;
    fw::GroupBox* GroupBox1 = nullptr;
    fw::PopupMenu* FontMenuT = nullptr;
    fw::TextField* FontSizeT = nullptr;
    fw::CheckBox* BWChk = nullptr;

    // The grid window whose grid's style is edited; nil once closed.
    fw::Ref<GridWindow> itsGridWindow;

    void CancelBut_Action();
    void OKBut_Action();
    void Event_Close() override;
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;

    // Stores the controls' style (one undo step when it changed) and closes.
    void DoOK();
    // The identifier flags of the five switches (1 ID, 2 name, 4 note,
    // 8 date, 16 time).
    std::int64_t GetIDFlags() const;
    void SetIDFlags(std::int64_t flags);
    // Loads the style of every grid file the drag carries, the last one's
    // showing; files that are no grid are said in one alert.
    void DoDrop(fw::DragItem& item);
    // Loads a "Style" value into the controls.
    void Init(const QString& style);
    // The "Style" value the controls show.
    QString Style() const;
};

} // namespace tv

#pragma once
// The grid window's frame and the controls of its six pages, as the window's
// frame and pages make them (GridWindowFrame.cpp, GridWindowPages.cpp,
// GridWindowClasses.cpp, GridWindowControls.cpp); the window reads and
// fills them through its own code. None is owned here: each is a child of
// the window's widgets.
#include <array>

namespace fw {
class Canvas;
class CheckBox;
class GroupBox;
class ImageWell;
class Label;
class ListBox;
class PagePanel;
class PopupMenu;
class RadioButton;
class Rectangle;
class TextArea;
class TextField;
} // namespace fw

namespace tv {

class FPane;
class FTScrollbar;
class KBase;
class KClick;
class cMetavalue;

struct GridWindowPageControls {
    // The frame.
    fw::Canvas* AnalysisRect = nullptr;
    std::array<KClick*, 8> AKC{};
    KClick* NBKC = nullptr;
    fw::Label* NBLab = nullptr;
    fw::PagePanel* EditPanel = nullptr;
    // The Options page.
    fw::GroupBox* GBDescription = nullptr;
    fw::TextField* SName = nullptr;
    fw::Label* STName = nullptr;
    fw::TextField* SNote = nullptr;
    fw::Label* STNote = nullptr;
    fw::TextField* SContext = nullptr;
    fw::Label* STPurpose = nullptr;
    fw::ImageWell* ImageWell1 = nullptr;
    fw::GroupBox* GBAnnotation = nullptr;
    fw::TextArea* SAnnotation = nullptr;
    fw::GroupBox* GBTerminology = nullptr;
    fw::TextField* SElement = nullptr;
    fw::Label* STElement = nullptr;
    fw::TextField* SElements = nullptr;
    fw::Label* STElements = nullptr;
    fw::TextField* SConstruct = nullptr;
    fw::Label* STConstruct = nullptr;
    fw::TextField* SConstructs = nullptr;
    fw::Label* StConstructs = nullptr;
    fw::TextField* SRMin = nullptr;
    fw::Label* STScale = nullptr;
    fw::TextField* SRMax = nullptr;
    fw::Label* STTo = nullptr;
    fw::Label* STMeta = nullptr;
    fw::Label* STTypes = nullptr;
    std::array<fw::CheckBox*, 4> STypes{};
    cMetavalue* SMOpen = nullptr;
    cMetavalue* SMNone = nullptr;
    cMetavalue* SMInapplicable = nullptr;
    cMetavalue* SMUnknown = nullptr;
    cMetavalue* SMAny = nullptr;
    // The Elements page.
    fw::ListBox* LElements = nullptr;
    fw::Label* NamEElements = nullptr;
    fw::Label* NamCElements = nullptr;
    fw::PopupMenu* MCElements = nullptr;
    fw::Canvas* ElementsRect = nullptr;
    fw::Label* LabAnalyseE = nullptr;
    fw::Label* LabShowE = nullptr;
    KClick* ESorter = nullptr;
    fw::CheckBox* ShowValE = nullptr;
    fw::CheckBox* ShowWtE = nullptr;
    fw::CheckBox* ShowNtE = nullptr;
    fw::CheckBox* SelE = nullptr;
    fw::CheckBox* WtE = nullptr;
    KClick* EDelete = nullptr;
    KClick* EAdder = nullptr;
    // The Constructs page.
    fw::Canvas* ConstructsRect = nullptr;
    KClick* CAdder = nullptr;
    KClick* CFlip = nullptr;
    fw::CheckBox* ShowOutC = nullptr;
    fw::CheckBox* ShowLevC = nullptr;
    fw::CheckBox* ShowValC = nullptr;
    fw::CheckBox* ShowWtC = nullptr;
    fw::CheckBox* WtC = nullptr;
    fw::CheckBox* ShowNtC = nullptr;
    fw::CheckBox* ShowNamC = nullptr;
    fw::CheckBox* SelC = nullptr;
    fw::Label* LabAnalyseC = nullptr;
    fw::Label* LabShowC = nullptr;
    fw::Label* CAdderTxt = nullptr;
    KClick* CDelete = nullptr;
    KClick* CSorter = nullptr;
    fw::ListBox* LConstructs = nullptr;
    fw::PopupMenu* MEConstructs = nullptr;
    fw::Label* NamEConstructs = nullptr;
    fw::Label* NamCConstructs = nullptr;
    // The Classes, Items and Scripts pages.
    fw::Label* ScriptMessage = nullptr;
    fw::ListBox* LItems = nullptr;
    KClick* IAdder = nullptr;
    KClick* Idelete = nullptr;
    fw::Label* LabelClasses = nullptr;
    fw::ListBox* LClasses = nullptr;
    fw::Canvas* ClassesRect = nullptr;
    fw::Label* LabAnalyseX = nullptr;
    fw::Label* LabShowX = nullptr;
    // The console and the tab strip (GridWindowControls.cpp makes them).
    FPane* EText = nullptr;
    FTScrollbar* ScrollBarV = nullptr;
    KClick* ScriptsKC = nullptr;
    // The tabs: member i shows page i of EditPanel.
    std::array<KBase*, 6> Pane{};
    fw::Rectangle* BackRect = nullptr;
    fw::Rectangle* BottomRect = nullptr;
    // The Classes page's switch and strip (GridWindowClasses.cpp makes them).
    fw::Label* LabModeX = nullptr;
    // 0 "Case", 1 "Rule": the class commands read only whether "Rule" is on.
    std::array<fw::RadioButton*, 2> ClassCaseRule{};
    fw::CheckBox* ShowCountX = nullptr;
    fw::CheckBox* ShowX = nullptr;
    fw::CheckBox* ShowNtX = nullptr;
    KClick* XAdder = nullptr;
    fw::CheckBox* IncludeX = nullptr;
    fw::CheckBox* SelX = nullptr;
    KClick* XAddToGrid = nullptr;
    KClick* XSorter = nullptr;
    KClick* XDeleter = nullptr;
    fw::Label* LabMatchX = nullptr;
    // The meta values that match any value when classes are worked out.
    fw::TextField* ClassMeta = nullptr;
    fw::Label* STMeta11 = nullptr;
    fw::CheckBox* ClassX = nullptr;
    fw::CheckBox* ConX = nullptr;
    fw::CheckBox* EleX = nullptr;
    KClick* ClassClassify = nullptr;
    KClick* ClassList = nullptr;
};

} // namespace tv

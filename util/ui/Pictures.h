#pragma once
// The pictures stored with the application: forty cursor pictures from which
// CursorU makes the program's own mouse cursors, the product's logo and a
// heading picture for the manager window. Each has an accessor of its name
// that opens the picture on first use and returns the same picture for the
// rest of the run; a picture that cannot be opened gives null and is tried
// again at the next call.
//
//   auto logo = tv::Tavrola();          // opened now
//   logo == tv::Tavrola();              // true: the same object
#include <functional>
#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

namespace tv {

using PictureRef = std::shared_ptr<const QImage>;

// Opens the picture stored with the application under that name; null for a
// name that is not one of them. Goes through gPictureOpener when it is set
// (tests take resources away or count the openings).
PictureRef OpenPictureResource(const QString& name);
inline std::function<PictureRef(const QString&)> gPictureOpener;
// The pictures as the application stores them, without any opener in between.
PictureRef DrawPictureResource(const QString& name);
// The names of all 42 pictures.
const QStringList& PictureResourceNames();
// Empties every accessor's slot, so the next call opens its picture again.
void ForgetPictures();

// Cursor pictures (16 by 16, the hot spots are CursorU's).
PictureRef PArrow2();
PictureRef PArrow22H();
PictureRef PArrowL();
PictureRef PArrowR();
PictureRef PArrowR2H();
PictureRef PArrowRThick();
PictureRef PBigStar();
PictureRef PBlob();
PictureRef PBotLeft();
PictureRef PBotRight();
PictureRef PButton();
PictureRef PButtonMid();
PictureRef PButtonSmall();
PictureRef PDiamond2();
PictureRef PDiamondR();
PictureRef PDoubArrow();
PictureRef PDoubArrow2H();
PictureRef PDoubDiamond();
PictureRef PEraze();
PictureRef PHand();
PictureRef PHandPM();
PictureRef PLine();
PictureRef PLine2();
PictureRef PNegArrowL();
PictureRef PNegArrowR();
PictureRef PNegArrowR2H();
PictureRef PNegDiamondR();
PictureRef PNegDoubArrow();
PictureRef PNegDoubArrow2H();
PictureRef PNegDoubDiamond();
PictureRef PNegLine();
PictureRef PNormal();
PictureRef PNormalPM();
PictureRef PSplitterH();
PictureRef PSplitterV();
PictureRef PStar();
PictureRef PStarPM();
PictureRef PTopLeft();
PictureRef PTopRight();
PictureRef PX();

// The product's logo (80 by 80), shown by the message dialogs, the About box,
// the grid and collection windows.
PictureRef Tavrola();
// The heading of the manager window.
PictureRef TavrolaHeadingBrioso();

} // namespace tv

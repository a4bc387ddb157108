#pragma once
// The movie test window: a player with its controller, "Open Movie", and a
// field that follows the player's position every 10 ms ("   1.250" for 1.25
// seconds) and moves the player to what is typed into it; with "Log Time"
// ticked every new position is also written to the Log window. A file that
// is no movie beeps. Making one opens it.
#include "tools/DeveloperWindow.h"

namespace fw {
class CheckBox;
class FolderItem;
class MoviePlayer;
class PushButton;
class TextField;
class Timer;
} // namespace fw

namespace tv {

class MovieWindow : public DeveloperWindow {
public:
    MovieWindow();
    ~MovieWindow() override;

    fw::MoviePlayer* MP;
    fw::PushButton* PBOpenMovie;
    fw::Timer* MTimer;
    fw::TextField* EFTime;
    fw::CheckBox* CBLogTime;

    void DoOpen();
    void OpenMovie(const fw::FolderItem& file);
    void DoTimer();
    void DoTimeSet();

    // The position last written to EFTime.
    double mTime = 0;
    // Set while DoTimer writes EFTime, so that its own change moves nothing.
    bool mHold = false;
};

} // namespace tv

#pragma once
// Work done on the main loop for nobody at the screen: a web request, or a
// script run by a context that has no user. While such work runs it changes
// no state of the desktop user's: a file it saves does not join the recent
// files (TavroApp::RecentUpdate asks `now()`), and it opens no window (the
// script context refuses those commands itself).
//
//   {
//       tv::NobodyAtScreen during;
//       grid->Save(file);   // written, but not put into Open Recent
//   }
//
// Scopes nest; they are for the main loop only.
namespace tv {

class NobodyAtScreen {
public:
    NobodyAtScreen() { ++depth_; }
    ~NobodyAtScreen() { --depth_; }
    NobodyAtScreen(const NobodyAtScreen&) = delete;
    NobodyAtScreen& operator=(const NobodyAtScreen&) = delete;

    // Whether such work is running now.
    static bool now() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace tv

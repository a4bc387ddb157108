#pragma once
// What work that opens many windows asks before it opens them all (a
// collection's batch, an open of many files): the first windows are opened
// and drawn, what they took tells what all would take, in the program and
// as much again in the display server, beside what the machine has free.
//
//   tv::ManyWindows::Measure measure;             // before the first windows open
//   ... the first file opened
//   const auto each = measure.eachWindowBytes();  // once they are drawn
//   const auto cost = tv::ManyWindows::CostOf(2000, each, fw::memoryRoom());
//   if (!cost.words.isEmpty()) ... explanation += cost.words;
#include <cstdint>
#include <optional>

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

namespace fw {
class Window;
}

namespace tv::ManyWindows {

// How long the first windows (or documents) are waited for to be on the
// screen before what they take is measured.
constexpr int kMeasuredWithinMs = 2000;

// What `windows` windows would take in words (" One takes about 2.0 MB here
// and as much in the display server: the 404 would take about 1.6 GB, and
// the machine has 19.0 GB free."; the machine's part left out when not
// known, all of it when nothing was measured), and whether that is more
// than the machine has. `limited`: the free bytes are what the process's own
// limit (its address space, its control group's) leaves it, and are said so.
struct Cost {
    QString words;
    bool pastMemory = false;
};
Cost CostOf(qsizetype windows, std::optional<std::int64_t> windowBytes, std::optional<std::int64_t> freeBytes,
            bool limited = false);

// Bytes in words, in binary units as the system counts memory: "2.1 MB",
// "31.4 GB".
QString BytesInWords(double bytes);

// Closes the windows and deletes them now, not at the loop's next turn
// (which long work does not give back to until it ends): what comes next
// may need their memory.
void CloseAtOnce(const QList<QPointer<fw::Window>>& windows);

// While one lives, the document windows that show stay off the screen:
// shown as far as the program goes (laid out, their show events sent), never
// mapped on the display, so that windows made only to be measured, which
// may go again, are not seen. Dialogs and alerts show as ever.
class OffScreen {
public:
    OffScreen();
    ~OffScreen();
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;

    // From here on windows show on the screen again; those kept off it stay
    // off until bringOn.
    void end();
    // The windows kept off the screen so far.
    QList<QPointer<fw::Window>> windows() const { return kept_; }
    // Each window kept off the screen drawn into a picture of its size, as
    // the screen's copy of it would hold it: what a window takes drawn is
    // measured with the pictures held, then they go.
    static QList<QImage> draw(const QList<QPointer<fw::Window>>& windows);
    // The windows kept off the screen, shown on it: those still shown
    // appear, hidden ones appear when next shown.
    void bringOn();

private:
    class Watch;
    Watch* watch_ = nullptr;
    QList<fw::Window*> before_;
    QList<QPointer<fw::Window>> kept_;
};

// The windows opened from its making, and the memory they took each.
class Measure {
public:
    // Off the screen, the windows opened are measured without showing on
    // it (OffScreen), drawn as they would be there.
    enum class Where { OnScreen, OffScreen };
    explicit Measure(Where where = Where::OnScreen);
    // Once the windows opened are on the screen (waited for up to two
    // seconds), or drawn off it: the resident growth of the process over
    // their count; nullopt when none opened or nothing grew.
    std::optional<std::int64_t> eachWindowBytes();
    // Closes the windows opened since, and deletes them at once: what comes
    // next may need their memory.
    void closeOpened();
    // How many windows opened since.
    qsizetype openedCount();
    // Hides the windows opened since, or shows them again (on the screen,
    // also those measured off it).
    void showOpened(bool shown);

private:
    QList<fw::Window*> before_;
    std::optional<std::int64_t> residentBefore_;
    QList<QPointer<fw::Window>> opened_;
    std::optional<OffScreen> offScreen_;
    bool taken_ = false;
    void take();
};

} // namespace tv::ManyWindows

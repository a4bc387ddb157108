#pragma once
// While one lives, a question (a modal window shown by Window::showModal)
// that its answer closes stays on the screen until the hold ends:
// showModal returns with the answer at once, and what the answer opens
// shows while the question is still up. A document window shown meanwhile
// is let past the question (it takes input and the activation, which the
// question would keep until it went), so that the activation goes straight
// from the question to that window. Closed at its answer, the question left
// the activation to another window of the program (the start window) while
// the answer's work went on, and a screen reader that saw that window come
// and go could pass over the new one when it came.
//
// At the end of the last hold the question closes, once the last document
// window shown under the hold is on the screen and active (waited for a few
// seconds at most, letting through no input). A question or alert asked
// before then closes it as soon as it is active itself; the user's own
// close of the question (a button pushed again, its close box) closes it
// too. Without a hold every question closes at its answer, as before.
//
//   const fw::QuestionStaysUp staysUp;
//   if (SaveDlg::Run(...) == 1)
//       openTheWindow();        // active while the question is still up
//   // the question closes here
namespace fw {

class QuestionStaysUp {
public:
    QuestionStaysUp();
    ~QuestionStaysUp();
    QuestionStaysUp(const QuestionStaysUp&) = delete;
    QuestionStaysUp& operator=(const QuestionStaysUp&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace fw

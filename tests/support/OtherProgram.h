#pragma once
// A second program beside the test: a child process forked from the test
// that runs its work and ends with the status the work answers (through
// _exit: nothing of the test's runs in it after). The two speak over pipes,
// a byte at a time, so that the test waits on what the other program has
// done, never on a time: the child tells the test it reached a point
// (tell) and waits for the test's word (wait); the test hears the one and
// says the other. A program still running when the test lets go of it is
// killed (SIGKILL) and waited for.
//
//   tvtest::OtherProgram other([&](tvtest::OtherProgram::Talk& talk) {
//       auto lock = fw::EditLock::take(path);
//       talk.tell('t');
//       talk.wait();
//       return lock ? 0 : 1;
//   });
//   ASSERT_EQ(other.heard(), 't');
//   other.kill();   // a kill -9 at the point the test chose
#include <functional>

#include <cerrno>
#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tvtest {

class OtherProgram {
public:
    // What the child's work has of the pipes.
    class Talk {
    public:
        // Tells the test a byte.
        void tell(char c) { [[maybe_unused]] const ssize_t n = ::write(up_, &c, 1); }
        // The test's next byte; 0 once the test has gone.
        char wait() {
            char c = 0;
            while (::read(down_, &c, 1) < 0 && errno == EINTR) {
            }
            return c;
        }

    private:
        friend class OtherProgram;
        int up_ = -1;
        int down_ = -1;
    };

    explicit OtherProgram(const std::function<int(Talk&)>& work) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid_ = id_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            Talk talk;
            talk.up_ = up[1];
            talk.down_ = down[0];
            ::_exit(work(talk));
        }
        ::close(up[1]);
        ::close(down[0]);
        up_ = up[0];
        down_ = down[1];
    }
    ~OtherProgram() {
        kill();
        if (up_ >= 0)
            ::close(up_);
        if (down_ >= 0)
            ::close(down_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Its process number, also once it has ended.
    pid_t pid() const { return id_; }
    bool started() const { return id_ > 0; }
    // The child's next byte; 0 once it has ended without one.
    char heard() {
        char c = 0;
        while (::read(up_, &c, 1) < 0 && errno == EINTR) {
        }
        return c;
    }
    // Tells the child a byte.
    void say(char c) { [[maybe_unused]] const ssize_t n = ::write(down_, &c, 1); }
    // Waits for the child's end: its exit status, or -1 when a signal ended it.
    int wait() {
        if (pid_ <= 0)
            return -1;
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Ends the child as a kill -9 does and waits for it.
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        wait();
    }

private:
    pid_t pid_ = 0;   // 0 once waited for
    pid_t id_ = 0;
    int up_ = -1;
    int down_ = -1;
};

} // namespace tvtest

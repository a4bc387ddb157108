// The calls of a write that may stall, made by a child process of the
// calling thread's own while the thread waits in a wait a signal ends.
#include "framework/core/CallsAside.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/statfs.h>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "framework/core/PrivateFile.h"

namespace fw {

namespace {

// realpath(3) of `path` into `into` (no NUL): its length, or -1 with errno
// (ENAMETOOLONG where it does not fit in `size`).
ssize_t realPathInto(const char* path, char* into, size_t size) {
    char* real = ::realpath(path, nullptr);
    if (!real)
        return -1;
    const size_t n = std::strlen(real);
    const bool fits = n <= size;
    if (fits)
        std::memcpy(into, real, n);
    std::free(real);
    if (!fits) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return ssize_t(n);
}

enum class Call : std::int32_t {
    Open,
    Close,
    Write,
    Pread,
    Fsync,
    Fchmod,
    Fchown,
    Fstat,
    Stat,
    Lstat,
    Statx,
    Faccessat,
    Rename,
    RenameNoReplace,
    Unlink,
    Mkdir,
    Link,
    Flock,
    Fcntl,
    Ftruncate,
    Lseek,
    Listxattr,
    Getxattr,
    Fsetxattr,
    Fremovexattr,
    Readlink,
    Realpath,
    Pathconf,
    Getdents64,
    Statfs,
    RemoveAtEnd,
    RemoveIfStill,
    End,
};

// One call: its numbers, then `first` bytes (a path or a name, its NUL
// among them) and `second` bytes (a second path, or the bytes written).
struct Ask {
    Call call;
    std::int32_t fd;
    std::int64_t a, b, c;
    std::uint32_t first, second;
    std::uint32_t most;   // the most bytes the answer may bring back
};
// Its answer, then `out` bytes (what was read, a status).
struct Answer {
    std::int64_t result;
    std::int32_t error;
    std::uint32_t out;
};

// The most bytes one call carries each way: a longer write is written a
// piece at a time, as a short write of the system's is.
constexpr std::uint32_t kPieceBytes = 1u << 20;
constexpr std::uint32_t kNameBytes = PATH_MAX + 1;

// The child's own rooms: in the parent they are never touched (no pages
// taken), in the child they are its copy, so that it allocates nothing.
char gFirst[kNameBytes];
char gSecond[kPieceBytes + 1];
char gOut[kPieceBytes];
// The new files of a save the child made and no call has placed or taken
// away yet.
constexpr int kMadeKept = 8;
char gMade[kMadeKept][kNameBytes];

// Moves every byte of a call or an answer, going on after a signal; false
// once the other end is gone.
bool moveWhole(int fd, char* at, size_t size, bool sending) {
    while (size > 0) {
        const ssize_t n = sending ? ::send(fd, at, size, MSG_NOSIGNAL) : ::read(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

bool readWhole(int fd, void* into, size_t size) { return moveWhole(fd, static_cast<char*>(into), size, false); }

bool sendWhole(int fd, const void* from, size_t size) {
    return moveWhole(fd, const_cast<char*>(static_cast<const char*>(from)), size, true);
}

// A new file of a save by its name's start, with no library call.
bool newFileOfASave(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/')
            base = p + 1;
    const char* prefix = PrivateFile::kNewNamePrefix;
    for (; *prefix; ++prefix, ++base)
        if (*base != *prefix)
            return false;
    return true;
}

void noteMade(const char* path) {
    if (!newFileOfASave(path))
        return;
    for (auto& slot : gMade)
        if (slot[0] == '\0') {
            const size_t length = ::strnlen(path, kNameBytes - 1);
            ::memcpy(slot, path, length);
            slot[length] = '\0';
            return;
        }
}

void forgetMade(const char* path) {
    for (auto& slot : gMade)
        if (slot[0] != '\0' && ::strncmp(slot, path, kNameBytes) == 0)
            slot[0] = '\0';
}

// The lock files the child holds open for its program, removed as it ends
// when the program did not let them go before.
constexpr int kLocksKept = 4;
struct KeptLock {
    int fd = -1;
    char path[kNameBytes];
};
KeptLock gLocks[kLocksKept];

bool keepLock(int fd, const char* path) {
    for (KeptLock& slot : gLocks)
        if (slot.fd < 0) {
            const size_t length = ::strnlen(path, kNameBytes - 1);
            ::memcpy(slot.path, path, length);
            slot.path[length] = '\0';
            slot.fd = fd;
            return true;
        }
    errno = ENOSPC;
    return false;
}

void forgetLock(int fd) {
    for (KeptLock& slot : gLocks)
        if (slot.fd == fd)
            slot.fd = -1;
}

// What the child does for one call; only calls the system allows after a
// fork in a program of threads (no allocation, no lock).
std::int64_t make(const Ask& ask, std::uint32_t& out) {
    out = 0;
    const int fd = ask.fd;
    switch (ask.call) {
    case Call::Open: {
        const int made = ::open(gFirst, int(ask.a), mode_t(ask.b));
        if (made >= 0 && (ask.a & O_CREAT) && (ask.a & O_EXCL))
            noteMade(gFirst);
        return made;
    }
    case Call::Close: return ::close(fd);
    case Call::Write: return ::write(fd, gSecond, ask.second);
    case Call::Pread: {
        const ssize_t n = ::pread(fd, gOut, std::min<std::uint64_t>(std::uint64_t(ask.a), ask.most), off_t(ask.b));
        out = n > 0 ? std::uint32_t(n) : 0;
        return n;
    }
    case Call::Fsync: return ::fsync(fd);
    case Call::Fchmod: return ::fchmod(fd, mode_t(ask.a));
    case Call::Fchown: return ::fchown(fd, uid_t(ask.a), gid_t(ask.b));
    case Call::Fstat:
    case Call::Stat:
    case Call::Lstat: {
        struct stat st {};
        const int r = ask.call == Call::Fstat ? ::fstat(fd, &st)
            : ask.call == Call::Stat          ? ::stat(gFirst, &st)
                                              : ::lstat(gFirst, &st);
        if (r == 0) {
            ::memcpy(gOut, &st, sizeof st);
            out = sizeof st;
        }
        return r;
    }
    case Call::Statx: {
        struct statx stx {};
        const int r = ::statx(AT_FDCWD, gFirst, int(ask.a), unsigned(ask.b), &stx);
        if (r == 0) {
            ::memcpy(gOut, &stx, sizeof stx);
            out = sizeof stx;
        }
        return r;
    }
    case Call::Faccessat: return ::faccessat(AT_FDCWD, gFirst, int(ask.a), int(ask.b));
    case Call::Rename: {
        const int r = ::rename(gFirst, gSecond);
        if (r == 0)
            forgetMade(gFirst);
        return r;
    }
    case Call::RenameNoReplace: {
        const int r = ::renameat2(AT_FDCWD, gFirst, AT_FDCWD, gSecond, RENAME_NOREPLACE);
        if (r == 0)
            forgetMade(gFirst);
        return r;
    }
    case Call::Unlink: {
        const int r = ::unlink(gFirst);
        if (r == 0)
            forgetMade(gFirst);
        return r;
    }
    case Call::Link: return ::link(gFirst, gSecond);
    case Call::Mkdir: return ::mkdir(gFirst, mode_t(ask.a));
    case Call::Flock: return ::flock(fd, int(ask.a));
    case Call::Fcntl: return ::fcntl(fd, int(ask.a), int(ask.b));
    case Call::Ftruncate: return ::ftruncate(fd, off_t(ask.a));
    case Call::Lseek: return ::lseek(fd, off_t(ask.a), int(ask.b));
    case Call::Listxattr:
    case Call::Getxattr:
    case Call::Readlink: {
        const size_t room = std::min<std::uint64_t>(std::uint64_t(ask.a), ask.most);
        const ssize_t n = ask.call == Call::Listxattr ? ::listxattr(gFirst, room ? gOut : nullptr, room)
            : ask.call == Call::Getxattr              ? ::getxattr(gFirst, gSecond, room ? gOut : nullptr, room)
                                                      : ::readlink(gFirst, gOut, room);
        out = n > 0 && room > 0 ? std::uint32_t(n) : 0;
        return n;
    }
    case Call::Realpath: {
        const ssize_t n = realPathInto(gFirst, gOut, std::min<std::uint64_t>(std::uint64_t(ask.a), ask.most));
        out = n > 0 ? std::uint32_t(n) : 0;
        return n;
    }
    case Call::Fsetxattr: return ::fsetxattr(fd, gFirst, gSecond, ask.second, int(ask.a));
    case Call::Fremovexattr: return ::fremovexattr(fd, gFirst);
    case Call::Pathconf: return ::pathconf(gFirst, int(ask.a));
    case Call::Getdents64: {
        const ssize_t n = ::getdents64(fd, gOut, std::min<std::uint64_t>(std::uint64_t(ask.a), ask.most));
        out = n > 0 ? std::uint32_t(n) : 0;
        return n;
    }
    case Call::Statfs: {
        struct statfs fs {};
        const int r = ::statfs(gFirst, &fs);
        if (r == 0) {
            ::memcpy(gOut, &fs, sizeof fs);
            out = sizeof fs;
        }
        return r;
    }
    case Call::RemoveAtEnd: return keepLock(fd, gFirst) ? 0 : -1;
    case Call::RemoveIfStill:
        forgetLock(fd);
        return CallsAside::removeIfStillHere(fd, gFirst);
    case Call::End: return 0;
    }
    errno = ENOSYS;
    return -1;
}

// The program is done with the child, or gone: a new file of a save that
// never took its name goes, so that nothing is left beside the file, and
// so does a lock file it held that is still its own.
void takeAwayWhatWasMade() {
    for (auto& slot : gMade)
        if (slot[0] != '\0') {
            ::unlink(slot);
            slot[0] = '\0';
        }
    for (KeptLock& slot : gLocks)
        if (slot.fd >= 0)
            (void)CallsAside::removeIfStillHere(std::exchange(slot.fd, -1), slot.path);
}

[[noreturn]] void serve(int sock) {
    for (;;) {
        Ask ask{};
        if (!readWhole(sock, &ask, sizeof ask) || ask.first >= kNameBytes || ask.second > kPieceBytes
            || ask.most > kPieceBytes)
            break;
        if (!readWhole(sock, gFirst, ask.first) || !readWhole(sock, gSecond, ask.second))
            break;
        gFirst[ask.first] = '\0';
        gSecond[ask.second] = '\0';
        errno = 0;
        std::uint32_t out = 0;
        const std::int64_t result = make(ask, out);
        if (ask.call == Call::End)
            takeAwayWhatWasMade();
        const Answer answer{result, result < 0 ? errno : 0, out};
        if (!sendWhole(sock, &answer, sizeof answer) || !sendWhole(sock, gOut, out) || ask.call == Call::End)
            break;
    }
    takeAwayWhatWasMade();
    ::_exit(0);
}

} // namespace

// A child as the program holds it (named outside the file's own names, as
// CallsAside::Kept holds one).
namespace asidechild {
struct Child {
    int sock = -1;
    pid_t pid = 0;
    bool broken = false;
    std::mutex calling;   // a kept child's calls come from one thread at a time
};
} // namespace asidechild

namespace {

using asidechild::Child;

thread_local Child* tChild = nullptr;

// The program's own signal handlers are not a child's (a SIGTERM's keep of
// the windows' work), and a program gone must not end one by SIGPIPE.
void plainSignals(bool reapChildren) {
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) {
            struct sigaction plain {};
            plain.sa_handler = sig == SIGPIPE || (reapChildren && sig == SIGCHLD) ? SIG_IGN : SIG_DFL;
            ::sigaction(sig, &plain, nullptr);
        }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void closeAllBut(int keep, int highest) {
#ifdef SYS_close_range
    const bool ranged = (keep == 0 || ::syscall(SYS_close_range, 0u, unsigned(keep - 1), 0u) == 0)
        && ::syscall(SYS_close_range, unsigned(keep + 1), ~0u, 0u) == 0;
#else
    const bool ranged = false;
#endif
    if (!ranged)
        for (int fd = 0; fd <= highest; ++fd)
            if (fd != keep)
                ::close(fd);
}

// The maker of the children: a process of its own, forked as the program
// starts, before the program holds anything open on a disk that may stall.
// A child forked from the program itself would inherit its descriptors,
// and its close of one on a disk that does not answer (a FUSE flush) would
// hold it before its first call; the maker's children inherit nothing but
// their socket. The maker only forks, and ends once the program is gone.
//
// Its children count against the user's limit of processes as the
// program's own threads do: were every open file's lock to keep a child up
// to that limit, the program could start no thread of its own (a worker
// under the box, a pool's), and no new program of the user's could start.
// A child is asked for only while a reserve is left below the limit; once
// the maker found no process to be had (the user's other processes count
// too, and so does the system's table of them), only while the same
// reserve is left below the children living then, for a while: the
// processes that filled the limit may end, and a program left without
// children for good would be held by the first disk that stops answering.
constexpr long kProcessReserve = 96;
constexpr auto kFewerChildrenFor = std::chrono::seconds(10);

struct Maker {
    std::mutex lock;
    int sock = -1;
    pid_t program = 0;   // a fork of the program (a test's) has none
    long children = 0;                    // those whose socket is open here
    long most = -1;                       // lowered once no process could be had,
    std::chrono::steady_clock::time_point mostUntil;   // until then
};

Maker& maker() {
    static Maker* m = new Maker;
    return *m;
}

// The highest descriptor a process may have inherited, looked up before a
// fork (not a call a child of a program of threads may make).
int highestDescriptor() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return int(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
    return 1 << 16;
}

// What a child takes of the program as it is when the child is asked for:
// the most a file may grow to, and whether a write past it fails (EFBIG)
// rather than ending the process, so that a save through the child fails
// as one made here would.
struct Likeness {
    rlimit fileSize;
    std::int32_t pastSizeFails;
    std::int32_t unused;   // no byte of it goes unset
};

Likeness programNow() {
    Likeness like{};
    like.fileSize = {RLIM_INFINITY, RLIM_INFINITY};
    ::getrlimit(RLIMIT_FSIZE, &like.fileSize);
    struct sigaction now {};
    like.pastSizeFails = ::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_IGN ? 1 : 0;
    return like;
}

void becomeLike(const Likeness& like) {
    ::setrlimit(RLIMIT_FSIZE, &like.fileSize);
    if (like.pastSizeFails) {
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignored, nullptr);
    }
}

// Receives a child's socket from the program, with what the child takes of
// it; -1 once the program is gone.
int receiveSocket(int sock, Likeness& like) {
    iovec part{&like, sizeof like};
    alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = room;
    message.msg_controllen = sizeof room;
    for (;;) {
        const ssize_t n = ::recvmsg(sock, &message, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        if (size_t(n) != sizeof like)
            return -2;
        break;
    }
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
        return -2;
    int fd = -1;
    ::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    return fd;
}

[[noreturn]] void beMaker(int sock, int highest) {
    plainSignals(true);
    closeAllBut(sock, highest);
    for (;;) {
        Likeness like{};
        const int child = receiveSocket(sock, like);
        if (child == -1)
            break;
        std::int32_t answer = -EBADF;
        if (child >= 0) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(sock);
                plainSignals(false);
                becomeLike(like);
                serve(child);
            }
            answer = pid > 0 ? std::int32_t(pid) : -errno;
            ::close(child);
        }
        if (!sendWhole(sock, &answer, sizeof answer))
            break;
    }
    ::_exit(0);
}

void startMaker() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return;
    const int highest = highestDescriptor();
    const pid_t pid = ::fork();
    if (pid == 0)
        beMaker(pair[1], highest);
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        return;
    }
    Maker& m = maker();
    m.sock = pair[0];
    m.program = ::getpid();
}

// Started before main, while the program holds nothing of its own open.
const bool gMakerStarted = (startMaker(), true);

// The most children the program may have now (kProcessReserve).
long mostChildren(const Maker& m) {
    struct rlimit limit {};
    long most = m.most >= 0 && std::chrono::steady_clock::now() < m.mostUntil ? m.most : LONG_MAX;
    if (::getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && limit.rlim_cur < rlim_t(LONG_MAX))
        most = std::min(most, long(limit.rlim_cur) - kProcessReserve);
    return std::max(most, 0L);
}

// A child's socket closed: its process ends once its call returns.
void childGone(Child& child) {
    if (child.sock < 0)
        return;
    ::close(std::exchange(child.sock, -1));
    Maker& m = maker();
    const std::lock_guard<std::mutex> guard(m.lock);
    --m.children;
}

// A child of the maker's for this thread, talking on `child.sock`.
bool startChild(Child& child) {
    Maker& m = maker();
    const std::lock_guard<std::mutex> guard(m.lock);
    if (m.sock < 0 || m.program != ::getpid() || m.children >= mostChildren(m))
        return false;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    Likeness like = programNow();
    iovec part{&like, sizeof like};
    alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = room;
    message.msg_controllen = sizeof room;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    ::memcpy(CMSG_DATA(header), &pair[1], sizeof(int));
    ssize_t sent = -1;
    while ((sent = ::sendmsg(m.sock, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    ::close(pair[1]);
    std::int32_t pid = 0;
    if (sent != ssize_t(sizeof like) || !readWhole(m.sock, &pid, sizeof pid)) {
        // The maker is gone: the calls are made here from now on.
        ::close(m.sock);
        m.sock = -1;
        ::close(pair[0]);
        return false;
    }
    if (pid <= 0) {
        // No process to be had: from now on the reserve stays free below
        // the children living now.
        if (pid == -EAGAIN) {
            m.most = std::max(m.children - kProcessReserve, 0L);
            m.mostUntil = std::chrono::steady_clock::now() + kFewerChildrenFor;
        }
        ::close(pair[0]);
        return false;
    }
    child.sock = pair[0];
    child.pid = pid;
    ++m.children;
    return true;
}

// One call through the child; -1 with EIO where it cannot be reached.
std::int64_t ask(Child& child, Ask ask, const void* first, const void* second, void* out = nullptr) {
    const auto unreached = [&child] {
        child.broken = true;
        errno = EIO;
        return std::int64_t(-1);
    };
    const std::lock_guard<std::mutex> one(child.calling);
    if (child.broken)
        return unreached();
    if (!sendWhole(child.sock, &ask, sizeof ask) || !sendWhole(child.sock, first, ask.first)
        || !sendWhole(child.sock, second, ask.second))
        return unreached();
    // read() on a socket is a wait that a signal ends: a program that ends
    // meanwhile is never held by it.
    Answer answer{};
    if (!readWhole(child.sock, &answer, sizeof answer) || answer.out > ask.most)
        return unreached();
    if (answer.out > 0 && !readWhole(child.sock, out, answer.out))
        return unreached();
    // A call that succeeds leaves errno as it was, as the system's do.
    if (answer.result < 0)
        errno = answer.error;
    return answer.result;
}

std::uint32_t nameSize(const char* path) { return std::uint32_t(::strnlen(path, kNameBytes - 1)); }

// A call with one path or name, if it fits (else ENAMETOOLONG, as the system
// says of a longer path).
std::int64_t withName(Call call, int fd, const char* name, std::int64_t a = 0, std::int64_t b = 0,
                      const char* second = nullptr, std::uint32_t secondSize = 0, void* out = nullptr,
                      std::uint32_t most = 0) {
    if (::strnlen(name, kNameBytes) >= kNameBytes - 1) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return ask(*tChild, Ask{call, fd, a, b, 0, nameSize(name), secondSize, most}, name, second, out);
}

std::int64_t withTwoNames(Call call, const char* from, const char* to) {
    if (::strnlen(to, kNameBytes) >= kNameBytes - 1) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return withName(call, -1, from, 0, 0, to, nameSize(to));
}

std::int64_t onDescriptor(Call call, int fd, std::int64_t a = 0, std::int64_t b = 0) {
    return ask(*tChild, Ask{call, fd, a, b, 0, 0, 0, 0}, nullptr, nullptr);
}

int statInto(Call call, int fd, const char* path, struct stat* st) {
    struct stat got {};
    const std::int64_t r = path ? withName(call, fd, path, 0, 0, nullptr, 0, &got, sizeof got)
                                : ask(*tChild, Ask{call, fd, 0, 0, 0, 0, 0, sizeof got}, nullptr, nullptr, &got);
    if (r == 0)
        *st = got;
    return int(r);
}

} // namespace

class CallsAside::Kept {
public:
    Child child;
    // Its socket closed, the child ends once its call returns, and what it
    // holds open goes with it.
    ~Kept() { childGone(child); }
};

std::shared_ptr<CallsAside::Kept> CallsAside::keep() {
    auto kept = std::make_shared<Kept>();
    if (!startChild(kept->child))
        return nullptr;
    return kept;
}

CallsAside::CallsAside(std::shared_ptr<Kept> kept) {
    if (!kept)
        return;
    kept_ = std::move(kept);
    before_ = std::exchange(tChild, &kept_->child);
}

CallsAside::CallsAside() {
    if (tChild)
        return;
    auto* child = new Child;
    if (!startChild(*child)) {
        // No child (a process limit, no memory): the calls are made here.
        delete child;
        return;
    }
    tChild = child;
    own_ = true;
}

CallsAside::~CallsAside() {
    if (kept_) {
        tChild = static_cast<Child*>(before_);
        return;
    }
    if (!own_)
        return;
    // Told to end, the child takes away what it made and no call placed,
    // and answers; one that cannot be reached ends once its call returns.
    (void)onDescriptor(Call::End, -1);
    Child* child = std::exchange(tChild, nullptr);
    childGone(*child);
    delete child;
}

CallsHere::CallsHere() : aside_(std::exchange(tChild, nullptr)) {}

CallsHere::~CallsHere() { tChild = static_cast<Child*>(aside_); }

bool CallsAside::active() { return tChild != nullptr; }

int CallsAside::removeIfStillHere(int fd, const char* path) {
    struct stat mine {}, there {};
    int result = 0;
    if (::fstat(fd, &mine) == 0 && ::lstat(path, &there) == 0 && mine.st_dev == there.st_dev
        && mine.st_ino == there.st_ino)
        result = ::unlink(path);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

int CallsAside::removeAtEnd(int fd, const char* path) {
    return tChild ? int(withName(Call::RemoveAtEnd, fd, path)) : 0;
}

int CallsAside::removeIfStill(int fd, const char* path) {
    return tChild ? int(withName(Call::RemoveIfStill, fd, path)) : removeIfStillHere(fd, path);
}

pid_t CallsAside::childOfThisThread() { return tChild ? tChild->pid : 0; }

namespace sys {

int open(const char* path, int flags, mode_t mode) {
    return tChild ? int(withName(Call::Open, -1, path, flags, mode)) : ::open(path, flags, mode);
}
int close(int fd) { return tChild ? int(onDescriptor(Call::Close, fd)) : ::close(fd); }
ssize_t write(int fd, const void* bytes, size_t size) {
    if (!tChild)
        return ::write(fd, bytes, size);
    const auto piece = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(ask(*tChild, Ask{Call::Write, fd, 0, 0, 0, 0, piece, 0}, nullptr, bytes));
}
ssize_t pread(int fd, void* into, size_t size, off_t at) {
    if (!tChild)
        return ::pread(fd, into, size, at);
    const auto piece = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(ask(*tChild, Ask{Call::Pread, fd, piece, at, 0, 0, 0, piece}, nullptr, nullptr, into));
}
ssize_t getdents64(int fd, void* into, size_t size) {
    if (!tChild)
        return ::getdents64(fd, into, size);
    const auto piece = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(ask(*tChild, Ask{Call::Getdents64, fd, piece, 0, 0, 0, 0, piece}, nullptr, nullptr, into));
}
int fsync(int fd) { return tChild ? int(onDescriptor(Call::Fsync, fd)) : ::fsync(fd); }
int fchmod(int fd, mode_t mode) { return tChild ? int(onDescriptor(Call::Fchmod, fd, mode)) : ::fchmod(fd, mode); }
int fchown(int fd, uid_t owner, gid_t group) {
    return tChild ? int(onDescriptor(Call::Fchown, fd, owner, group)) : ::fchown(fd, owner, group);
}
int fstat(int fd, struct stat* st) { return tChild ? statInto(Call::Fstat, fd, nullptr, st) : ::fstat(fd, st); }
int stat(const char* path, struct stat* st) {
    return tChild ? statInto(Call::Stat, -1, path, st) : ::stat(path, st);
}
int lstat(const char* path, struct stat* st) {
    return tChild ? statInto(Call::Lstat, -1, path, st) : ::lstat(path, st);
}
int statx(const char* path, int flags, unsigned mask, struct statx* into) {
    if (!tChild)
        return ::statx(AT_FDCWD, path, flags, mask, into);
    struct statx got {};
    const std::int64_t r = withName(Call::Statx, -1, path, flags, mask, nullptr, 0, &got, sizeof got);
    if (r == 0)
        *into = got;
    return int(r);
}
int faccessat(int at, const char* path, int mode, int flags) {
    if (!tChild || at != AT_FDCWD)
        return ::faccessat(at, path, mode, flags);
    return int(withName(Call::Faccessat, -1, path, mode, flags));
}
int rename(const char* from, const char* to) {
    return tChild ? int(withTwoNames(Call::Rename, from, to)) : ::rename(from, to);
}
int renameNoReplace(const char* from, const char* to) {
    return tChild ? int(withTwoNames(Call::RenameNoReplace, from, to))
                  : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int unlink(const char* path) { return tChild ? int(withName(Call::Unlink, -1, path)) : ::unlink(path); }
int mkdir(const char* path, mode_t mode) {
    return tChild ? int(withName(Call::Mkdir, -1, path, std::int64_t(mode))) : ::mkdir(path, mode);
}
int link(const char* from, const char* to) {
    return tChild ? int(withTwoNames(Call::Link, from, to)) : ::link(from, to);
}
int flock(int fd, int operation) {
    return tChild ? int(onDescriptor(Call::Flock, fd, operation)) : ::flock(fd, operation);
}
int fcntl(int fd, int command, int arg) {
    return tChild ? int(onDescriptor(Call::Fcntl, fd, command, arg)) : ::fcntl(fd, command, arg);
}
int ftruncate(int fd, off_t size) {
    return tChild ? int(onDescriptor(Call::Ftruncate, fd, size)) : ::ftruncate(fd, size);
}
off_t lseek(int fd, off_t offset, int whence) {
    return tChild ? off_t(onDescriptor(Call::Lseek, fd, offset, whence)) : ::lseek(fd, offset, whence);
}
ssize_t listxattr(const char* path, char* names, size_t size) {
    if (!tChild)
        return ::listxattr(path, names, size);
    const auto most = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(withName(Call::Listxattr, -1, path, most, 0, nullptr, 0, names, most));
}
ssize_t getxattr(const char* path, const char* name, void* value, size_t size) {
    if (!tChild)
        return ::getxattr(path, name, value, size);
    const auto most = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    if (::strnlen(name, kNameBytes) >= kNameBytes - 1) {
        errno = ERANGE;
        return -1;
    }
    return ssize_t(withName(Call::Getxattr, -1, path, most, 0, name, nameSize(name), value, most));
}
int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    if (!tChild)
        return ::fsetxattr(fd, name, value, size, flags);
    if (size > kPieceBytes) {
        errno = E2BIG;
        return -1;
    }
    return int(withName(Call::Fsetxattr, fd, name, flags, 0, static_cast<const char*>(value), std::uint32_t(size)));
}
int fremovexattr(int fd, const char* name) {
    return tChild ? int(withName(Call::Fremovexattr, fd, name)) : ::fremovexattr(fd, name);
}
ssize_t readlink(const char* path, char* into, size_t size) {
    if (!tChild)
        return ::readlink(path, into, size);
    const auto most = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(withName(Call::Readlink, -1, path, most, 0, nullptr, 0, into, most));
}
ssize_t realpath(const char* path, char* into, size_t size) {
    if (!tChild)
        return realPathInto(path, into, size);
    const auto most = std::uint32_t(std::min<size_t>(size, kPieceBytes));
    return ssize_t(withName(Call::Realpath, -1, path, most, 0, nullptr, 0, into, most));
}
int statfs(const char* path, struct statfs* fs) {
    if (!tChild)
        return ::statfs(path, fs);
    struct statfs got {};
    const auto r = int(withName(Call::Statfs, -1, path, 0, 0, nullptr, 0, &got, sizeof got));
    if (r == 0)
        *fs = got;
    return r;
}
long pathconf(const char* path, int name) {
    return tChild ? long(withName(Call::Pathconf, -1, path, name)) : ::pathconf(path, name);
}

} // namespace sys

} // namespace fw

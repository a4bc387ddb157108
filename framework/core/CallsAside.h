#pragma once
// A disk that stops answering (a network share whose server hangs) holds a
// call in the kernel, and once a FUSE request has gone to its server the
// kernel waits for the answer even after a fatal signal: a thread held so
// holds the whole process's exit with it, its X connection and its flocks,
// until the disk answers. So that a program that ends is gone at once, the
// calls of fw::sys made on a thread while a CallsAside lives there are made
// by a child process of that thread's own, which the thread waits for in a
// wait that a signal ends; the child, held in the kernel, is left behind
// and ends alone once the disk answers. Elsewhere they are the system's
// own calls, and where the system gives no child (a process limit, no
// memory, no descriptor for its socket) they are made here as before: a
// write is never lost for it. The children stop short of the user's limit
// of processes, which counts them and the program's threads alike, so
// that the program can still start threads of its own.
//
// The child only makes the calls it is told, one at a time; a program that
// ends mid-write never has its new file renamed into place by it, and the
// new files of a save (PrivateFile::kNewNamePrefix) it made and no call
// placed or took away go once it hears that its program is gone, so that
// the file is left either as it was or whole new; so does a lock file it
// holds for the program (removeAtEnd), where it is still that lock.
//
// The descriptors fw::sys gives while a CallsAside lives are the child's:
// every call on one goes through fw::sys on the same thread before the
// CallsAside goes.
//
//   fw::CallsAside aside;   // on a worker that writes to a disk that may stall
//   const int fd = fw::sys::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
//   ... fw::sys::write(fd, ...); fw::sys::fsync(fd); fw::sys::close(fd);
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

struct statfs;

namespace fw {

class CallsAside {
public:
    // A child that outlives a thread: what it holds open (a lock's
    // descriptor) stays its own from one worker to the next, one thread
    // calling through it at a time. It ends once the last hold of it goes.
    class Kept;
    // A new one; null where no child can be had (calls are then made here).
    static std::shared_ptr<Kept> keep();

    // Starts the child, unless one lives on this thread already.
    CallsAside();
    // This thread's calls go to `kept` while this lives (made here where it
    // is null).
    explicit CallsAside(std::shared_ptr<Kept> kept);
    // The child ends once its last call has returned.
    ~CallsAside();
    CallsAside(const CallsAside&) = delete;
    CallsAside& operator=(const CallsAside&) = delete;
    // Whether this thread's fw::sys calls go to a child.
    static bool active();
    // The child's process id; 0 where none.
    static pid_t childOfThisThread();

    // A file the program holds open as `fd` (given by fw::sys) at `path`
    // that goes with it, as a lock file does: this thread's child removes
    // it, if it is still the file open as `fd`, once the program is done
    // with the child or gone (a kill -9 too: the child hears its socket
    // close), when the program did not let it go before. Nothing where
    // the calls are made here.
    static int removeAtEnd(int fd, const char* path);
    // Removes the file at `path` if it is still the file open as `fd`
    // (another's in its place stays), and closes `fd`: in one call of the
    // child, where this thread's calls go to one. 0 unless the unlink
    // fails (its errno then).
    static int removeIfStill(int fd, const char* path);
    // The same, made by the system's calls here.
    static int removeIfStillHere(int fd, const char* path);

private:
    bool own_ = false;
    std::shared_ptr<Kept> kept_;
    void* before_ = nullptr;   // the thread's child before a kept one
};

// While one lives, this thread's fw::sys calls are the system's own again:
// around code that makes descriptors with calls of its own (the records of
// a write in place), so that none of its descriptors is taken for the
// child's.
class CallsHere {
public:
    CallsHere();
    ~CallsHere();
    CallsHere(const CallsHere&) = delete;
    CallsHere& operator=(const CallsHere&) = delete;

private:
    void* aside_;
};

// The system's calls of the same names (faccessat only at AT_FDCWD),
// errno set as they set it; a child that can no longer be reached fails
// each with EIO.
namespace sys {
int open(const char* path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t write(int fd, const void* bytes, size_t size);
ssize_t pread(int fd, void* into, size_t size, off_t at);
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
// statx(2) at AT_FDCWD: what stat gives, and the file's birth where the
// disk keeps it.
int statx(const char* path, int flags, unsigned mask, struct statx* into);
int faccessat(int at, const char* path, int mode, int flags);
int rename(const char* from, const char* to);
// rename that replaces nothing (RENAME_NOREPLACE).
int renameNoReplace(const char* from, const char* to);
int unlink(const char* path);
int mkdir(const char* path, mode_t mode);
int link(const char* from, const char* to);
int flock(int fd, int operation);
int fcntl(int fd, int command, int arg = 0);
int ftruncate(int fd, off_t size);
off_t lseek(int fd, off_t offset, int whence);
ssize_t listxattr(const char* path, char* names, size_t size);
ssize_t getxattr(const char* path, const char* name, void* value, size_t size);
int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);
int fremovexattr(int fd, const char* name);
ssize_t readlink(const char* path, char* into, size_t size);
// The path with every link followed, as realpath(3) gives it, into `into`
// (no NUL): its length, or -1 with errno.
ssize_t realpath(const char* path, char* into, size_t size);
long pathconf(const char* path, int name);
// statfs(2): what the file system that holds the path tells of itself.
int statfs(const char* path, struct statfs* fs);
// The entries of the folder open as `fd` (O_DIRECTORY), as many as fit in
// `size` (linux_dirent64 records): bytes given, 0 at the end, -1 with errno.
ssize_t getdents64(int fd, void* into, size_t size);
} // namespace sys

} // namespace fw

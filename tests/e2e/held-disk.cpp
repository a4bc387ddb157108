/* A disk whose answers a test can hold: a FUSE file system that passes every
 * call through to a folder, except that while the file named by the third
 * argument exists, every call waits for it to go, as a network share waits
 * on a server that has stopped (or, while that file holds a piece of a
 * path, every call on a path that holds it). Interrupts are not heard, so a call held
 * here is held as sshfs holds it.
 *
 *   held-disk BACKING MOUNTPOINT HOLDFILE [fuse options...]
 */
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static char backing[PATH_MAX];
static char holdFile[PATH_MAX];

/* Whether the call of the function `op` ("heldRead": "read") on `path` (NULL for one on
 * an open file that names none) is held: while the hold file is there and
 * empty, every call is; while it holds a piece of a path, the calls whose
 * path holds that piece are (the looks at one file, while the disk answers
 * the others); while it holds "OP PIECE", those of them that are OP. */
static int heldNow(const char* op, const char* path) {
    FILE* f = fopen(holdFile, "r");
    if (!f)
        return 0;
    char only[PATH_MAX];
    size_t n = fread(only, 1, sizeof only - 1, f);
    fclose(f);
    only[n] = 0;
    while (n > 0 && (only[n - 1] == '\n' || only[n - 1] == '\r'))
        only[--n] = 0;
    if (n == 0)
        return 1;
    const char* piece = only;
    char* space = strchr(only, ' ');
    if (space) {
        /* The call's function, "heldRead", is the operation "read". */
        const char* name = strncmp(op, "held", 4) == 0 ? op + 4 : op;
        *space = 0;
        if (strcasecmp(only, name) != 0)
            return 0;
        piece = space + 1;
    }
    return path && strstr(path, piece) != NULL;
}

/* Waits while the call is held. */
static void waitWhileHeld(const char* op, const char* path) {
    while (heldNow(op, path)) {
        struct timespec t = {0, 20 * 1000 * 1000};
        nanosleep(&t, NULL);
    }
}

static void real(char out[PATH_MAX], const char* path) { snprintf(out, PATH_MAX, "%s%s", backing, path); }

#define REAL(name, path) \
    char name[PATH_MAX]; \
    waitWhileHeld(__func__, path); \
    real(name, path)

static int heldGetattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    REAL(p, path);
    return lstat(p, st) == 0 ? 0 : -errno;
}

static int heldReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t off, struct fuse_file_info* fi,
                       enum fuse_readdir_flags flags) {
    (void)off;
    (void)fi;
    (void)flags;
    REAL(p, path);
    DIR* d = opendir(p);
    if (!d)
        return -errno;
    struct dirent* e;
    while ((e = readdir(d)) != NULL) {
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = e->d_ino;
        st.st_mode = (mode_t)e->d_type << 12;
        if (fill(buf, e->d_name, &st, 0, (enum fuse_fill_dir_flags)0))
            break;
    }
    closedir(d);
    return 0;
}

static int heldOpen(const char* path, struct fuse_file_info* fi) {
    REAL(p, path);
    const int fd = open(p, fi->flags & ~O_NOFOLLOW);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int heldCreate(const char* path, mode_t mode, struct fuse_file_info* fi) {
    REAL(p, path);
    const int fd = open(p, fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int heldRead(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    waitWhileHeld(__func__, path);
    const ssize_t n = pread((int)fi->fh, buf, size, off);
    return n < 0 ? -errno : (int)n;
}

static int heldWrite(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    (void)path;
    waitWhileHeld(__func__, path);
    const ssize_t n = pwrite((int)fi->fh, buf, size, off);
    return n < 0 ? -errno : (int)n;
}

static int heldRelease(const char* path, struct fuse_file_info* fi) {
    (void)path;
    waitWhileHeld(__func__, path);
    close((int)fi->fh);
    return 0;
}

static int heldFlush(const char* path, struct fuse_file_info* fi) {
    (void)path;
    (void)fi;
    waitWhileHeld(__func__, path);
    return 0;
}

static int heldFsync(const char* path, int dataOnly, struct fuse_file_info* fi) {
    (void)path;
    waitWhileHeld(__func__, path);
    return (dataOnly ? fdatasync((int)fi->fh) : fsync((int)fi->fh)) == 0 ? 0 : -errno;
}

static int heldTruncate(const char* path, off_t size, struct fuse_file_info* fi) {
    waitWhileHeld(__func__, path);
    if (fi)
        return ftruncate((int)fi->fh, size) == 0 ? 0 : -errno;
    char p[PATH_MAX];
    real(p, path);
    return truncate(p, size) == 0 ? 0 : -errno;
}

static int heldRename(const char* from, const char* to, unsigned int flags) {
    if (flags)
        return -EINVAL;
    REAL(a, from);
    char b[PATH_MAX];
    real(b, to);
    return rename(a, b) == 0 ? 0 : -errno;
}

static int heldLink(const char* from, const char* to) {
    REAL(a, from);
    char b[PATH_MAX];
    real(b, to);
    return link(a, b) == 0 ? 0 : -errno;
}

static int heldUnlink(const char* path) {
    REAL(p, path);
    return unlink(p) == 0 ? 0 : -errno;
}

static int heldMkdir(const char* path, mode_t mode) {
    REAL(p, path);
    return mkdir(p, mode) == 0 ? 0 : -errno;
}

static int heldRmdir(const char* path) {
    REAL(p, path);
    return rmdir(p) == 0 ? 0 : -errno;
}

static int heldChmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
    waitWhileHeld(__func__, path);
    if (fi)
        return fchmod((int)fi->fh, mode) == 0 ? 0 : -errno;
    char p[PATH_MAX];
    real(p, path);
    return chmod(p, mode) == 0 ? 0 : -errno;
}

static int heldChown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    waitWhileHeld(__func__, path);
    if (fi)
        return fchown((int)fi->fh, uid, gid) == 0 ? 0 : -errno;
    char p[PATH_MAX];
    real(p, path);
    return lchown(p, uid, gid) == 0 ? 0 : -errno;
}

static int heldUtimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
    waitWhileHeld(__func__, path);
    if (fi)
        return futimens((int)fi->fh, tv) == 0 ? 0 : -errno;
    char p[PATH_MAX];
    real(p, path);
    return utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

static int heldStatfs(const char* path, struct statvfs* st) {
    REAL(p, path);
    return statvfs(p, st) == 0 ? 0 : -errno;
}

static int heldAccess(const char* path, int mask) {
    REAL(p, path);
    return access(p, mask) == 0 ? 0 : -errno;
}

static int heldLock(const char* path, struct fuse_file_info* fi, int cmd, struct flock* lock) {
    (void)path;
    waitWhileHeld(__func__, path);
    return fcntl((int)fi->fh, cmd, lock) == 0 ? 0 : -errno;
}

static int heldFlock(const char* path, struct fuse_file_info* fi, int op) {
    (void)path;
    waitWhileHeld(__func__, path);
    return ::flock((int)fi->fh, op) == 0 ? 0 : -errno;
}

static void* heldInit(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    /* Every look goes to the file system: none is answered from a cache. */
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->use_ino = 1;
    return NULL;
}

static struct fuse_operations heldOperations(void) {
    struct fuse_operations o;
    memset(&o, 0, sizeof o);
    o.getattr = heldGetattr;
    o.mkdir = heldMkdir;
    o.unlink = heldUnlink;
    o.rmdir = heldRmdir;
    o.rename = heldRename;
    o.link = heldLink;
    o.chmod = heldChmod;
    o.chown = heldChown;
    o.truncate = heldTruncate;
    o.open = heldOpen;
    o.read = heldRead;
    o.write = heldWrite;
    o.statfs = heldStatfs;
    o.flush = heldFlush;
    o.release = heldRelease;
    o.fsync = heldFsync;
    o.readdir = heldReaddir;
    o.init = heldInit;
    o.access = heldAccess;
    o.create = heldCreate;
    o.lock = heldLock;
    o.utimens = heldUtimens;
    o.flock = heldFlock;
    return o;
}

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s BACKING MOUNTPOINT HOLDFILE [fuse options...]\n", argv[0]);
        return 2;
    }
    if (!realpath(argv[1], backing)) {
        perror(argv[1]);
        return 2;
    }
    snprintf(holdFile, sizeof holdFile, "%s", argv[3]);
    /* fuse_main takes the program's name, the mount point and the options. */
    char* args[64];
    int n = 0;
    args[n++] = argv[0];
    args[n++] = argv[2];
    for (int i = 4; i < argc && n < 62; ++i)
        args[n++] = argv[i];
    args[n] = NULL;
    const struct fuse_operations operations = heldOperations();
    return fuse_main(n, args, &operations, NULL);
}

// The process's open files against the system's limit of them.
#include "framework/core/FileHandles.h"

#include <algorithm>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QLocale>

namespace fw::FileHandles {

void raiseLimit() {
    struct rlimit r {};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == r.rlim_max)
        return;
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
}

long limit() {
    struct rlimit r {};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY || r.rlim_cur > rlim_t(LONG_MAX))
        return LONG_MAX;
    return long(r.rlim_cur);
}

long inUse() {
    // The entries of the process's table of descriptors, less the one the
    // look itself holds.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        // Without the table: the descriptors that answer, to the limit.
        const long top = std::min(limit(), long(65536));
        long open = 0;
        for (long fd = 0; fd < top; ++fd)
            if (::fcntl(int(fd), F_GETFD) != -1)
                ++open;
        return open;
    }
    long entries = 0;
    while (const struct dirent* e = ::readdir(dir))
        if (e->d_name[0] != '.')
            ++entries;
    ::closedir(dir);
    return entries - 1;
}

bool roomForAWindow(long reserve) {
    const long most = limit();
    return most == LONG_MAX || inUse() + reserve < most;
}

QString refusal() {
    return QStringLiteral("Tavro has as many files open as this computer lets one program have (%1), each window "
                          "of a file holding some, and keeps the last of them for the windows it shows and the "
                          "work it saves. Close some windows, then open it again.")
        .arg(QLocale().toString(qlonglong(limit())));
}

} // namespace fw::FileHandles

#pragma once
// A full disk for tests: a file system of its own (a tmpfs of a few hundred
// kilobytes) mounted at a folder, which the test fills to the last byte and
// empties again; where it cannot be mounted (only root mounts one), every
// write into the folder is refused as a full disk refuses it (ENOSPC,
// fw::WriteRefusal) while it is full. mounted() says which it is.
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "framework/core/FolderItem.h"

namespace tvtest {

class SmallDisk {
public:
    SmallDisk(const QString& path, int kilobytes) : path_(path) {
        QDir().mkpath(path);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        empty();
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // No byte is left: a filler takes what there was.
    void fill() {
        if (!mounted_) {
            refusal_ = std::make_unique<fw::WriteRefusal>(ENOSPC, fw::FolderItem::fromNativePath(path_));
            return;
        }
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (;;) {
            const ssize_t n = ::write(fd, block, sizeof block);
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        // The last bytes of a block.
        while (::write(fd, block, 1) == 1) {
        }
        ::close(fd);
    }
    // Room again.
    void empty() {
        refusal_.reset();
        QFile::remove(filler());
    }

private:
    QString filler() const { return path_ + QStringLiteral("/.filler"); }

    QString path_;
    bool mounted_ = false;
    std::unique_ptr<fw::WriteRefusal> refusal_;
};

} // namespace tvtest

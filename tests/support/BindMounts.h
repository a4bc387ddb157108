#pragma once
// One folder mounted at other folders through bindfs, a file system through
// FUSE as sshfs is: each mount is a file system of its own (its own device,
// its own flocks) over the same files. Only root mounts them here, and only
// where bindfs and /dev/fuse are; `skipped()` says why not otherwise, for
// GTEST_SKIP. What is still mounted when the value goes is unmounted.
// `drop` unmounts one as a dropped connection leaves it: the mount point is
// again the empty folder of the disk under it.
//
//   tvtest::BindMounts mounts(source, {a, b});
//   if (!mounts.skipped().isEmpty()) GTEST_SKIP() << qPrintable(mounts.skipped());
//   mounts.drop(a);
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace tvtest {

class BindMounts {
public:
    BindMounts(const QString& source, const QStringList& points) {
        if (::geteuid() != 0) {
            skipped_ = QStringLiteral("only root mounts a FUSE file system here");
            return;
        }
        bindfs_ = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (fusermount_.isEmpty())
            fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (bindfs_.isEmpty() || fusermount_.isEmpty()) {
            skipped_ = QStringLiteral("bindfs or fusermount is not installed (dev/install-deps installs them)");
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skipped_ = QStringLiteral("/dev/fuse cannot be opened here");
            return;
        }
        for (const QString& point : points) {
            QDir().mkpath(point);
            QString said;
            if (run(bindfs_, {source, point}, &said) != 0 || !isMountPoint(point)) {
                skipped_ = QStringLiteral("bindfs could not mount %1: %2").arg(point, said);
                return;
            }
            mounted_ << point;
        }
    }
    ~BindMounts() {
        for (const QString& point : QStringList(mounted_))
            drop(point);
    }
    BindMounts(const BindMounts&) = delete;
    BindMounts& operator=(const BindMounts&) = delete;

    // Why nothing is mounted; "" when all are.
    const QString& skipped() const { return skipped_; }

    // Unmounts the mount at `point`: true when it is gone.
    bool drop(const QString& point) {
        if (!mounted_.contains(point))
            return false;
        run(fusermount_, {QStringLiteral("-u"), point});
        if (isMountPoint(point))
            run(fusermount_, {QStringLiteral("-uz"), point});
        mounted_.removeAll(point);
        return !isMountPoint(point);
    }

private:
    // A folder whose device is not its parent's.
    static bool isMountPoint(const QString& point) {
        struct stat here {}, above {};
        return ::stat(QFile::encodeName(point).constData(), &here) == 0 &&
               ::stat(QFile::encodeName(point + QStringLiteral("/..")).constData(), &above) == 0 &&
               here.st_dev != above.st_dev;
    }
    static int run(const QString& program, const QStringList& args, QString* said = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForStarted(-1) || !p.waitForFinished(-1))
            return -1;
        if (said)
            *said = QString::fromLocal8Bit(p.readAll()).trimmed();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString skipped_;
    QString bindfs_;
    QString fusermount_;
    QStringList mounted_;
};

} // namespace tvtest

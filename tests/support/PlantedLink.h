#pragma once
// A symbolic link that another user made in a folder every user may write
// (sticky, as the system's temporary folder is), leading to a file of the
// user's own. Only root can give a link another owner: elsewhere a test
// skips, saying so.
//
//   if (!tvtest::canPlantLinks())
//       GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
//   tvtest::sharedFolder(folder);
//   tvtest::plantLink(folder + "/report.tgrid", precious);
#include <QDir>
#include <QFile>
#include <QString>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tvtest {

// A user with no name on this machine (from 12345 on): the one who plants
// the links, whom the words call by number.
inline uid_t linkPlanterUid() {
    static const uid_t uid = [] {
        uid_t at = 12345;
        while (::getpwuid(at) != nullptr)
            ++at;
        return at;
    }();
    return uid;
}

inline constexpr const char* kWhyNoPlantedLinks = "only root can make a link that another user owns";

inline bool canPlantLinks() { return ::geteuid() == 0; }

// The folder made (if need be) and opened to every user, sticky.
inline void sharedFolder(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
}

// The link at `link` to `target`, owned by `owner` (another user unless told).
inline void plantLink(const QString& link, const QString& target, uid_t owner = linkPlanterUid()) {
    const QByteArray at = QFile::encodeName(link);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), at.constData()), 0);
    if (owner != ::geteuid()) {
        ASSERT_EQ(::lchown(at.constData(), owner, owner), 0);
    }
}

// The words a write gives for such a link (fw::writtenPath); in a sticky
// folder that not every user may write (`everyUserWrites` false), the
// folder is called a shared one.
inline QString plantedLinkWords(const QString& link, const QString& target, bool everyUserWrites = true) {
    const QString folder = link.left(link.lastIndexOf(QLatin1Char('/')));
    return QStringLiteral("\u201C%1\u201D is a link to \u201C%2\u201D that another user (number %3) made %4; Tavro "
                          "follows no other user's link in such a folder")
        .arg(link, target)
        .arg(linkPlanterUid())
        .arg(everyUserWrites ? QStringLiteral("in \u201C%1\u201D, a folder every user may write").arg(folder)
                             : QStringLiteral("in the shared folder \u201C%1\u201D").arg(folder));
}

} // namespace tvtest

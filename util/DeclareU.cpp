// Network identity, names and the screenshot.
#include "util/DeclareU.h"

#include <pwd.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QImage>
#include <QNetworkInterface>
#include <QPixmap>
#include <QBuffer>
#include <QScreen>
#include <QSysInfo>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "util/cRect.h"
#include "util/SharedDialogs.h"
#include "framework/core/FolderItem.h"

namespace tv::DeclareU {

namespace {

// True also for an empty text, since no character speaks against it. "00:00:00:00:00:00" passes; a
// single other digit or letter ends the loop with false.
bool isZeroAddress(const QString& hw) {
    for (QChar c : hw)
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return false;
    return true;
}

QString lineEndsRemoved(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

QList<NetInterface> NetInterfaces() {
    QList<NetInterface> result;
    for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
        NetInterface n;
        n.up = ni.flags().testFlag(QNetworkInterface::IsUp);
        // Either sign is enough: the flag or the interface's type.
        n.loopback = ni.flags().testFlag(QNetworkInterface::IsLoopBack)
            || ni.type() == QNetworkInterface::Loopback;
        n.hardwareAddress = ni.hardwareAddress();
        // Remembers the first IPv6 address while the loop looks for an IPv4 one. The first IPv4
        // address ends the loop, so the order of the entries does not matter between the two
        // families.
        QString v6;
        for (const QNetworkAddressEntry& e : ni.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                n.ipAddress = a.toString();
                break;
            }
            if (v6.isEmpty() && a.protocol() == QAbstractSocket::IPv6Protocol)
                v6 = a.toString();
        }
        if (n.ipAddress.isEmpty())
            n.ipAddress = v6;
        result.append(n);
    }
    return result;
}

// The result is a position in the very list passed in, so it must not be used with a list fetched
// at another time.
int FirstInterface(const QList<NetInterface>& interfaces) {
    for (int i = 0; i < interfaces.size(); ++i) {
        const NetInterface& n = interfaces[i];
        if (n.up && !n.loopback && !n.hardwareAddress.isEmpty() && !isZeroAddress(n.hardwareAddress))
            return i;
    }
    return -1;
}

QString GetMACAddress() {
    // One snapshot serves both the choice and the lookup; a second call could list the interfaces
    // differently and make the index point elsewhere.
    const QList<NetInterface> all = NetInterfaces();
    const int i = FirstInterface(all);
    return i < 0 ? QStringLiteral("none") : all[i].hardwareAddress;
}

QString CleanMachineName(const QString& hostName) {
    return fw::replaceAll(lineEndsRemoved(hostName), QStringLiteral(".local"), QString());
}

QString GetMachineName() { return CleanMachineName(QSysInfo::machineHostName()); }

QString GetUserName() {
    // The user database, not the environment: USER can be set to anything.
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, and then 16384 bytes are used. The strings
    // of pw lie inside this buffer, so the name is copied into a QString before the buffer goes.
    QByteArray buffer(size > 0 ? int(size) : 16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // tested. Without an entry, or on an error, the name is empty.
    if (getpwuid_r(geteuid(), &pw, buffer.data(), size_t(buffer.size()), &found) == 0 && found)
        return lineEndsRemoved(QString::fromLocal8Bit(found->pw_name));
    return QString();
}

void setApp_AllowsAutomaticWindowTabbing(bool on) { (void)on; }

void DisableAutocorrect(QWidget* textControl) { (void)textControl; }

void ScreenShot(const cRect& rect, const QString& name) {
    const cRect r(rect);  // the caller's rectangle stays as it is
    QScreen* screen = QGuiApplication::screenAt(QPoint(int(r.left), int(r.top)));
    if (!screen || r.width <= 0 || r.height <= 0)
        return;
    // The grab counts from the screen's own corner, while the rectangle is in global coordinates.
    // On a screen whose left edge is at 1920, a rectangle at 2000 is grabbed from 80.
    const QRect geometry = screen->geometry();
    const QPixmap shot = screen->grabWindow(0, int(r.left) - geometry.left(), int(r.top) - geometry.top(),
                                            int(r.width), int(r.height));
    if (shot.isNull())
        return;
    const QImage picture = shot.toImage().convertToFormat(QImage::Format_ARGB32);
    // Done before the file chooser opens, so a cancelled save still leaves the picture on the
    // clipboard.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
    const QString path = ChooseSaveFile(QStringLiteral("Tavro png Image"), name + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    // The PNG is made in memory first, so a failed encoding never touches the chosen file.
    QByteArray bytes;
    QBuffer file(&bytes);
    QString why;
    // Either step can set the reason: the encoding here, or the write through its last argument. A
    // successful write returns, so the exception below is reached on failure alone.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG"))
        why = QStringLiteral("the picture could not be made into PNG");
    else if (fw::writeFileAtomically(path, bytes, false, why))
        return;
    throw fw::IOException(QStringLiteral("Cannot save the screenshot \"%1\": %2").arg(path, why));
}

} // namespace tv::DeclareU

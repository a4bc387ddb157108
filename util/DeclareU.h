#pragma once
// The few calls that reach past the framework into the operating system: the
// machine's network identity, host and user names, a screenshot of a screen
// area, and two switches of the macOS window toolkit, which have no Linux
// counterpart and do nothing here.
#include <QList>
#include <QString>

class QWidget;

namespace tv {
class cRect;
}

namespace tv::DeclareU {

// What the choice of "the first network interface" looks at.
struct NetInterface {
    bool up = false;
    bool loopback = false;
    QString hardwareAddress;  // "AA:BB:CC:DD:EE:FF"; "" or all zeros when none
    QString ipAddress;        // the first IPv4 address, else the first IPv6; "" when none
};

// The machine's interfaces in the system's order.
QList<NetInterface> NetInterfaces();
// The index of the machine's first interface: the first one that is up, is
// not loopback and has a non-zero hardware address; -1 when there is none.
int FirstInterface(const QList<NetInterface>& interfaces);

// The hardware address of the first interface, or "none".
QString GetMACAddress();
// The machine's host name without line ends and without ".local".
QString GetMachineName();
// MachineName's cleaning of a host name text ("office.local\n" gives "office").
QString CleanMachineName(const QString& hostName);
// The login name of the user running the program (from the user database).
QString GetUserName();

// macOS toolkit switches: nothing to switch on Linux.
void setApp_AllowsAutomaticWindowTabbing(bool on);
void DisableAutocorrect(QWidget* textControl);

// Captures the area `rect` (global coordinates) of the screen that holds its
// top-left corner, puts it on the clipboard and offers to save it as
// "<name>.png". Does nothing when no screen holds the corner.
void ScreenShot(const cRect& rect, const QString& name);

} // namespace tv::DeclareU

#pragma once
// The exception kinds the system raises and catches. Every kind derives from
// RuntimeException, which carries a message, an error number and the call stack
// captured where it was constructed. kind() names the kind as scripts and error
// reports show it ("NilObjectException").
#include <exception>

#include <QString>
#include <QStringList>

namespace fw {

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0);
    ~RuntimeException() override = default;

    const QString& message() const { return message_; }
    void setMessage(const QString& m);
    int errorNumber() const { return errorNumber_; }
    void setErrorNumber(int n) { errorNumber_ = n; }
    // The call stack at construction, innermost frame first, one frame a line.
    const QStringList& stack() const { return stack_; }

    virtual QString kind() const { return QStringLiteral("RuntimeException"); }
    // True when this exception is of the named kind or derives from it; scripts
    // catch by kind name.
    virtual bool isKind(const QString& name) const;

    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    int errorNumber_ = 0;
    QStringList stack_;
    QByteArray what_;
};

// Declares a kind of exception derived from Base, with its kind name.
#define FW_DECLARE_EXCEPTION(Name, Base)                                            \
    class Name : public Base {                                                      \
        using BaseKind = Base;                                                      \
                                                                                    \
    public:                                                                         \
        using BaseKind::BaseKind;                                                   \
        QString kind() const override { return QStringLiteral(#Name); }             \
        bool isKind(const QString& name) const override {                           \
            return name.compare(QLatin1String(#Name), Qt::CaseInsensitive) == 0     \
                || BaseKind::isKind(name);                                          \
        }                                                                           \
    };

FW_DECLARE_EXCEPTION(NilObjectException, RuntimeException)
FW_DECLARE_EXCEPTION(OutOfBoundsException, RuntimeException)
FW_DECLARE_EXCEPTION(TypeMismatchException, RuntimeException)
FW_DECLARE_EXCEPTION(IllegalCastException, RuntimeException)
FW_DECLARE_EXCEPTION(KeyNotFoundException, RuntimeException)
FW_DECLARE_EXCEPTION(IOException, RuntimeException)
FW_DECLARE_EXCEPTION(XMLException, RuntimeException)
FW_DECLARE_EXCEPTION(RegExException, RuntimeException)
FW_DECLARE_EXCEPTION(UnsupportedFormatException, RuntimeException)
FW_DECLARE_EXCEPTION(InvalidArgumentException, RuntimeException)
// Raised by a base-class operation that every subclass must override.
FW_DECLARE_EXCEPTION(OverrideException, RuntimeException)

// The current call stack as text frames, innermost first, skipping `skip` frames
// of the caller's own.
QStringList captureStack(int skip = 0);

} // namespace fw

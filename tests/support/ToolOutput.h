#pragma once
// What a helper program (pdftotext, pdfinfo…) writes on its standard
// output, the program run with fork and exec rather than QProcess: Qt's
// process start makes its child by a clone that ThreadSanitizer does not
// see, after which the sanitizer takes the test's own correct locking for
// races (a test that reads a PDF back and then writes on a worker thread
// would report them). toolOutput: nothing when the program cannot be run or
// does not end with status 0; waited for as long as it takes. runTool: the
// same run with a time limit (killed past it), in a folder and with
// variables of the environment set for it.
#include <optional>
#include <vector>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace tvtest {

struct ToolRun {
    bool finished = false;   // ended by itself within the time limit
    int status = -1;         // its exit status, when it exited
    QByteArray output;       // what it wrote on its standard output
};

// `environment`: "NAME=value" entries set over the test's own environment;
// `seconds` < 0: no time limit.
inline ToolRun runTool(const QString& program, const QStringList& arguments, int seconds = -1,
                       const QString& folder = {}, const QList<QByteArray>& environment = {}) {
    ToolRun run;
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Made before the fork: the child of a threaded program may only make
    // calls that are safe in a signal's handler.
    std::vector<QByteArray> variables(environment.begin(), environment.end());
    for (char** e = environ; *e; ++e) {
        const char* equals = std::strchr(*e, '=');
        const QByteArray name(*e, equals ? equals - *e + 1 : qsizetype(std::strlen(*e)));
        bool replaced = false;
        for (const QByteArray& given : environment)
            replaced = replaced || given.startsWith(name);
        if (!replaced)
            variables.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (QByteArray& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const QByteArray place = QFile::encodeName(folder);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (!place.isEmpty() && ::chdir(place.constData()) != 0)
            ::_exit(127);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[65536];
    bool late = false;
    for (;;) {
        int wait = -1;
        if (seconds >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = int(std::max<std::int64_t>(0, left.count()));
        }
        pollfd readable{out[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            late = true;
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    if (late)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.finished = !late && WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::optional<QByteArray> toolOutput(const QString& program, const QStringList& arguments) {
    ToolRun run = runTool(program, arguments);
    if (!run.finished || run.status != 0)
        return std::nullopt;
    return std::move(run.output);
}

} // namespace tvtest

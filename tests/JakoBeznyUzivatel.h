#pragma once
// Runs a piece of a test as an ordinary user (uid 65534), for whom file
// permissions count: root passes them all, and access() asks about the real
// user. The piece runs in a child process that gives up root for good and
// hands back a text. Gives no value when the test does not run as root.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr int BeznyUzivatel = 65534;

inline std::optional<QString> JakoBeznyUzivatel(const std::function<QString()> &akce)
{
    if (geteuid() != 0)
        return std::nullopt;
    int roura[2];
    if (pipe(roura) != 0)
        return std::nullopt;
    const pid_t dite = fork();
    if (dite == 0) {
        ::close(roura[0]);
        if (setgid(BeznyUzivatel) != 0 || setuid(BeznyUzivatel) != 0)
            _exit(2);
        const QByteArray zprava = akce().toUtf8();
        [[maybe_unused]] const auto zapsano = ::write(roura[1], zprava.constData(), size_t(zprava.size()));
        _exit(0);
    }
    ::close(roura[1]);
    QByteArray zprava;
    char blok[4096];
    for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;)
        zprava.append(blok, n);
    ::close(roura[0]);
    int stav = 0;
    waitpid(dite, &stav, 0);
    if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
        return QStringLiteral("(dítě skončilo se stavem %1)").arg(stav);
    return QString::fromUtf8(zprava);
}

/*
 * Generates a throwaway self-signed EC certificate and key by running the openssl executable into
 * a temporary folder, then loads both PEM files into Qt types. Any failure along the way returns
 * an object whose Platny() is false, so a caller can skip instead of fail.
 */
#pragma once
// A throwaway self-signed certificate for 127.0.0.1, made by openssl when the
// test runs and dropped with it: a test fixture, no secret of anyone's.

#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>

struct CertifikatTestu
{
    QSslCertificate certifikat;
    QSslKey klic;

    bool Platny() const { return !certifikat.isNull() && !klic.isNull(); }

    // Each failed step returns c with null members: no openssl on the PATH, no temporary folder,
    // the process not ending within 30 s or exiting nonzero, or an unreadable file. The folder and
    // both PEM files vanish when slozka goes out of scope, which is after they are read.
    static CertifikatTestu Vytvor(const QString &jmeno = QStringLiteral("127.0.0.1"))
    {
        CertifikatTestu c;
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        QTemporaryDir slozka;
        if (openssl.isEmpty() || !slozka.isValid())
            return c;
        QProcess proces;
        // jmeno goes into the subject CN and into subjectAltName as an IP entry, so it must be an
        // IP literal. -nodes leaves the key unencrypted, which lets QSslKey read it without a
        // passphrase.
        proces.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                               "-nodes", "-days", "1", "-subj", "/CN=" + jmeno, "-addext",
                               "subjectAltName=IP:" + jmeno, "-keyout", slozka.filePath("klic.pem"), "-out",
                               slozka.filePath("certifikat.pem")});
        if (!proces.waitForFinished(30000) || proces.exitCode() != 0)
            return c;
        QFile cert(slozka.filePath("certifikat.pem")), klic(slozka.filePath("klic.pem"));
        if (!cert.open(QIODevice::ReadOnly) || !klic.open(QIODevice::ReadOnly))
            return c;
        c.certifikat = QSslCertificate(cert.readAll(), QSsl::Pem);
        c.klic = QSslKey(klic.readAll(), QSsl::Ec, QSsl::Pem);
        return c;
    }
};

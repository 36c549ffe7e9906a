#pragma once
#include <QAbstractSocket>
#include <QList>
#include <QSslError>
#include <QString>

// Socket and certificate failures in our own Czech words: Qt's texts are
// English wherever its translation is not loaded (the command line).
QString TextChybySoketu(QAbstractSocket::SocketError chyba);
QString TextChybyCertifikatu(QSslError::SslError chyba);
// The distinct texts of the errors, joined by "; ".
QString TextChybCertifikatu(const QList<QSslError> &chyby);

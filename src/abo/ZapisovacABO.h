#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

class QIODevice;

// Streams ABO lines into a device in code page 1250 with CR LF, in chunks, so
// a large batch never sits in memory whole. Write errors throw VelmoraChyba
// naming the file.
class ZapisovacABO
{
public:
    // `nazev` names the target in messages; empty takes the device's file
    // name where it has one.
    explicit ZapisovacABO(QIODevice &zarizeni, const QString &nazev = {});
    ZapisovacABO(const ZapisovacABO &) = delete;
    ZapisovacABO &operator=(const ZapisovacABO &) = delete;

    // The line composed (NFC), in code page 1250, and CR LF.
    void ZapisRadek(QStringView radek);
    // Bytes already in the file's form (whole lines with their CR LF).
    void ZapisBajty(QByteArrayView bajty);
    // Writes what is still buffered. Without it the tail is dropped, which is
    // what a failed export wants.
    void Dokonci();

    // Sees every block once the device has taken it: the bytes actually
    // written, in order (a journal reads the batch from them).
    void NastavPozorovatele(std::function<void(QByteArrayView)> pozorovatel) { m_pozorovatel = std::move(pozorovatel); }

    qint64 ZapsanoBajtu() const { return m_zapsano + m_buffer.size(); }

private:
    void Vyprazdni();

    QIODevice &m_zarizeni;
    QString m_nazev;
    QByteArray m_buffer;
    qint64 m_zapsano = 0;
    std::function<void(QByteArrayView)> m_pozorovatel;
};

// Creates the file at `cesta` atomically (QSaveFile) and lets `plneni` write
// the lines: when it throws or a write fails, the old file stays whole and
// VelmoraChyba names the file and the reason.
void UlozABOAtomicky(const QString &cesta, const std::function<void(ZapisovacABO &)> &plneni);

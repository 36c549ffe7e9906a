/*
 * Keeps one recovery file per window. The constructor picks a new file name in the data folder and
 * holds a lock beside it. Each change restarts a single-shot timer whose timeout calls ZapisHned,
 * which writes the table with the payment date, or removes the file when the table is empty or
 * saved. The destructor removes the file unless Zachovej ran first. At start, NabidniObnovu asks
 * about files whose lock is free and passes the first one taken to the caller.
 */
#include "app/StrazObnovy.h"

#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "table/TabulkaPlateb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

namespace {
const QString Pripona = QStringLiteral(".obnova");

QString Zamek(const QString &soubor)
{
    // Expects a name ending in Pripona, as every caller gives: "davka-X.obnova" becomes
    // "davka-X.zamek".
    return soubor.chopped(Pripona.size()) + QStringLiteral(".zamek");
}

std::unique_ptr<QLockFile> VytvorZamek(const QString &soubor)
{
    auto zamek = std::make_unique<QLockFile>(Zamek(soubor));
    // Only a dead owner frees a lock, never its age.
    zamek->setStaleLockTime(0);
    return zamek;
}

QString Otazka(const SouborObnovy::Hlavicka &hlavicka)
{
    return QStringLiteral("Obnovit rozpracovanou dávku z %1 (%2 řádků)?")
        .arg(hlavicka.kdy.toLocalTime().toString(QStringLiteral("d. M. yyyy H:mm")))
        .arg(hlavicka.pocet);
}
} // namespace

StrazObnovy::StrazObnovy(TabulkaPlateb &tabulka, std::function<QDate()> datum, std::function<bool()> ulozeno,
                         QObject *parent)
    : QObject(parent), m_tabulka(tabulka), m_datum(std::move(datum)), m_ulozeno(std::move(ulozeno)),
      m_casovac(new QTimer(this))
{
    m_casovac->setSingleShot(true);
    // Zmena restarts the timer each time, so changes closer than ProdlevaMs apart give a single
    // write ProdlevaMs after the last one.
    m_casovac->setInterval(ProdlevaMs);
    connect(m_casovac, &QTimer::timeout, this, &StrazObnovy::ZapisHned);

    QDir().mkpath(Slozka());
    m_soubor = Slozka() + QStringLiteral("/davka-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + Pripona;
    m_zamek = VytvorZamek(m_soubor);
    // A zero timeout returns at once; a failure is only logged, and the window goes on.
    if (!m_zamek->tryLock(0))
        qWarning("Zámek souboru obnovy nelze vytvořit: %s", qPrintable(Zamek(m_soubor)));
}

StrazObnovy::~StrazObnovy()
{
    if (m_zachovat)
        return; // the lock goes with the object; the file stays
    QFile::remove(m_soubor);
}

QString StrazObnovy::Slozka()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/obnova");
}

void StrazObnovy::Zmena()
{
    m_casovac->start();
}

void StrazObnovy::ZapisHned()
{
    m_casovac->stop();
    // Both conditions are read at the moment of writing, not when the change happened.
    if (m_tabulka.PocetZaznamu() == 0 || m_ulozeno()) {
        QFile::remove(m_soubor);
        return;
    }
    try {
        SouborObnovy::Zapis(m_soubor, m_tabulka, m_datum());
    } catch (const VelmoraChyba &chyba) {
        // The table itself is whole; the next change tries again.
        qWarning("%s", qPrintable(chyba.Zprava()));
    }
}

void StrazObnovy::Zachovej()
{
    ZapisHned();
    m_zachovat = true;
}

bool StrazObnovy::NabidniObnovu(const std::function<void(SouborObnovy::Obsah &&)> &obnov)
{
    // QDir::Time sorts the newest first, so the latest dead window is offered first.
    QFileInfoList soubory = QDir(Slozka()).entryInfoList({QStringLiteral("*") + Pripona}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : soubory) {
        const QString soubor = info.absoluteFilePath();
        if (soubor == QFileInfo(m_soubor).absoluteFilePath())
            continue;
        const std::unique_ptr<QLockFile> zamek = VytvorZamek(soubor);
        // The lock holds until the end of this pass, so another start cannot offer the same file
        // meanwhile.
        if (!zamek->tryLock(0))
            continue; // its window is alive
        const std::optional<SouborObnovy::Hlavicka> hlavicka = SouborObnovy::CtiHlavicku(soubor);
        if (!hlavicka)
            continue; // damaged: left alone, never guessed at
        QMessageBox box(QMessageBox::Question, TitulekAplikace(), Otazka(*hlavicka), QMessageBox::Yes | QMessageBox::No,
                        qobject_cast<QWidget *>(parent()));
        box.setObjectName(QStringLiteral("OtazkaObnovy"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) {
            // A refused file is gone for good, and the next older file is asked about.
            QFile::remove(soubor);
            continue;
        }
        std::optional<SouborObnovy::Obsah> obsah = SouborObnovy::Cti(soubor);
        if (!obsah) {
            ZpravaChyba(QStringLiteral("Rozpracovanou dávku ze souboru „%1“ nelze přečíst: soubor je poškozený.")
                            .arg(QDir::toNativeSeparators(soubor)));
            // A file that cannot be read stays on disk.
            continue;
        }
        obnov(std::move(*obsah));
        QFile::remove(soubor);
        return true;
    }
    return false;
}

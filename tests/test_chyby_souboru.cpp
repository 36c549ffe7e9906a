// Why a file could not be read or written is told in Czech, for the settings
// file, the ABO file and the order files alike: never the system's or Qt's
// English words ("Permission denied", "Existing file ... is not writable").

#include "JakoBeznyUzivatel.h"
#include "PlnyDisk.h"
#include "PomocnikSouboru.h"
#include "abo/ZapisovacABO.h"
#include "common/DuvodChyby.h"
#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {
// English words of the system's and Qt's error texts.
const QRegularExpression Anglicky(
    QStringLiteral("\\b(Permission|denied|such|writable|Existing|space|device|directory|error|Unknown|file|"
                   "Read-only|too large|refers)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// Returns the Czech text of a thrown VelmoraChyba, or a fixed marker when nothing is thrown, so a
// save that wrongly succeeds fails the later contains checks. Other exception types are not
// caught.
QString Zprava(const std::function<void()> &akce)
{
    try {
        akce();
    } catch (const VelmoraChyba &chyba) {
        return chyba.Zprava();
    }
    return QStringLiteral("(žádná chyba)");
}
} // namespace

class TestChybySouboru : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test function, so each one gets its own empty directory, and reset
        // deletes the previous one.
        m_slozka.reset(new QTemporaryDir);
        QVERIFY(m_slozka->isValid());
        // Open to the ordinary user of the permission cases.
        QVERIFY(QFile::setPermissions(m_slozka->path(), QFileDevice::Permissions(0x7777)));
    }

    void cislaChyb_data()
    {
        QTest::addColumn<int>("cislo");
        QTest::addColumn<QString>("duvod");
        QTest::newRow("ENOENT") << ENOENT << "soubor neexistuje";
        QTest::newRow("EACCES") << EACCES << "přístup odepřen";
        QTest::newRow("EPERM") << EPERM << "přístup odepřen";
        QTest::newRow("EROFS") << EROFS << "disk je jen pro čtení";
        QTest::newRow("ENOSPC") << ENOSPC << "disk je plný";
        QTest::newRow("EISDIR") << EISDIR << "je to složka, ne soubor";
        // A number with no Czech wording falls back to a text that carries the number itself.
        QTest::newRow("neznama") << 99999 << "systémová chyba č. 99999";
    }

    void cislaChyb()
    {
        QFETCH(int, cislo);
        QFETCH(QString, duvod);
        QCOMPARE(DuvodZCislaChyby(cislo), duvod);
    }

    // Saving the settings and the ABO file where it cannot be done.
    void ulozeni_data()
    {
        QTest::addColumn<bool>("abo");
        QTest::newRow("nastaveni") << false;
        QTest::newRow("abo") << true;
    }

    void ulozeni()
    {
        QFETCH(bool, abo);
        const QString slozka = m_slozka->path() + u'/';
        // In the ABO case the file gets the settings file's name, so both rows fail on the same
        // path. The ABO writer is given a 200-character line so there is something to write.
        const auto uloz = [abo](const QString &slozka) {
            return Zprava([&] {
                if (abo)
                    UlozABOAtomicky(slozka + QLatin1String(NazevSouboruNastaveni),
                                    [](ZapisovacABO &z) { z.ZapisRadek(QString(200, u'x')); });
                else
                    UlozNastaveni(slozka, TINI{});
            });
        };
        const QString soubor = slozka + QLatin1String(NazevSouboruNastaveni);

        // The message must name the missing folder without its trailing slash, inside Czech
        // quotes.
        QString zprava = uloz(slozka + QStringLiteral("neni/"));
        QVERIFY2(zprava.contains(QStringLiteral("složka „%1neni“ neexistuje").arg(slozka)), qPrintable(zprava));
        QVERIFY2(!zprava.contains(Anglicky), qPrintable(zprava));

        // A directory now stands where the file should be. Saving the settings reads the old file
        // first, so that case fails while reading, and the ABO case fails while writing.
        QVERIFY(QDir().mkpath(soubor));
        zprava = uloz(slozka);
        // The settings are read again before they are written.
        QVERIFY2(zprava.contains(abo ? QStringLiteral("nelze uložit: na místě souboru je složka.")
                                     : QStringLiteral("nelze přečíst: není to obyčejný soubor.")),
                 qPrintable(zprava));
        QVERIFY(QDir().rmdir(soubor));

        {
            // The save runs only while plny is alive. The expected message is the size-limit one,
            // and afterwards the failed save must leave no file behind.
            PlnyDisk plny(64);
            QVERIFY(plny.Platny());
            zprava = uloz(slozka);
        }
        QVERIFY2(zprava.contains(QStringLiteral("soubor by překročil největší povolenou velikost")), qPrintable(zprava));
        QVERIFY(!QFile::exists(soubor));

        Zapis(soubor, "[Konfigurace]\n");
        QVERIFY(QFile::setPermissions(soubor, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        // The file becomes read-only and owned by another account, so the ordinary user can
        // neither write it nor change its permissions.
        QVERIFY(chown(QFile::encodeName(soubor).constData(), 65534, 65534) == 0);
        const std::optional<QString> jakoUzivatel = JakoBeznyUzivatel([&] { return uloz(slozka); });
        // JakoBeznyUzivatel returns no value when it cannot act as the ordinary user.
        if (!jakoUzivatel)
            QSKIP("needs root to act as an ordinary user");
        zprava = *jakoUzivatel;
        QVERIFY2(zprava.contains(QStringLiteral("nelze uložit: soubor je jen pro čtení.")), qPrintable(zprava));
        QVERIFY2(!zprava.contains(Anglicky), qPrintable(zprava));
        // The refused save must leave the old contents untouched.
        QCOMPARE(Precti(soubor), QByteArray("[Konfigurace]\n"));
    }

    // Reading: the settings file named by the user and the order files.
    void cteni()
    {
        const QString soubor = m_slozka->filePath(QStringLiteral("objednavka.csv"));
        QFile f;
        QString zprava = Zprava([&] { ChybaSouboru::OtevriProCteni(f, soubor); });
        // endsWith is used because the reason comes last in the message.
        QVERIFY2(zprava.endsWith(QStringLiteral("nelze otevřít pro čtení: soubor neexistuje.")), qPrintable(zprava));

        Zapis(soubor, "1\t2\t3\n");
        QVERIFY(QFile::setPermissions(soubor, QFileDevice::ReadOwner));
        const QString nastaveni = m_slozka->filePath(QStringLiteral("jine.ini"));
        Zapis(nastaveni, "[Konfigurace]\n");
        // Both files can be read only by their owner, so each read done as the ordinary user must
        // be refused with the Czech access-denied reason.
        QVERIFY(QFile::setPermissions(nastaveni, QFileDevice::ReadOwner));
        const std::optional<QString> objednavka = JakoBeznyUzivatel([&] {
            QFile g;
            return Zprava([&] { ChybaSouboru::OtevriProCteni(g, soubor); });
        });
        if (!objednavka)
            QSKIP("needs root to act as an ordinary user");
        zprava = *objednavka;
        const QString zpravaNastaveni =
            JakoBeznyUzivatel([&] { return Zprava([&] { NactiNastaveniZeSouboru(nastaveni); }); }).value_or(QString());
        QVERIFY2(zprava.endsWith(QStringLiteral("nelze otevřít pro čtení: přístup odepřen.")), qPrintable(zprava));
        QVERIFY2(zpravaNastaveni.endsWith(QStringLiteral("nelze přečíst: přístup odepřen.")), qPrintable(zpravaNastaveni));
        QVERIFY2(!zpravaNastaveni.contains(Anglicky), qPrintable(zpravaNastaveni));
    }

private:
    std::unique_ptr<QTemporaryDir> m_slozka;
};

// No application object is created, so these tests use only the file and process functions.
QTEST_APPLESS_MAIN(TestChybySouboru)
#include "test_chyby_souboru.moc"

// What the window shows after a paste: the pasted rows in view, and the
// counter and total of the table as it is while a load error is shown.
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikTabulky.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString Text(const Thlavni &okno, const char *nazev)
{
    return okno.findChild<QLabel *>(QLatin1String(nazev))->text();
}

bool Viditelny(Thlavni &okno, int radek)
{
    const QRect bunka = okno.Grid1()->visualRect(okno.Tabulka().index(radek - 1, 0));
    return okno.Grid1()->viewport()->rect().contains(bunka);
}
} // namespace

class TestVlozeniOkno : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // Below 200 rows, the first row current: the pasted rows come into view.
    void vlozeneNaOcich()
    {
        Thlavni okno(m_slozka.path());
        for (int r = 1; r <= 200; ++r)
            PridejPolozku(okno.Tabulka(), TPolozka{QString::number(r), QStringLiteral("0800"), QStringLiteral("1")});
        okno.ObnovPocitadlo();
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QVERIFY(Viditelny(okno, 1));
        QGuiApplication::clipboard()->setText(QStringLiteral("201\t0100\t5\n202\t0100\t6\n"));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 202);
        QVERIFY(Viditelny(okno, 201));
        QVERIFY(Viditelny(okno, 202));
    }

    // A line of eight fields ends the paste with an error; the rows read
    // (that line with its first seven fields) stay, and the counter and total say so while the message is open.
    void pocitadloPriChybe()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QGuiApplication::clipboard()->setText(QStringLiteral("123\t0100\t5\n456\t0100\t7\n1\t2\t3\t4\t5\t6\t7\t8\n"));
        QString pocitadlo;
        QString celkem;
        QString zprava;
        PriDalsimDialogu([&](QWidget *w) {
            pocitadlo = Text(okno, "La_Pocitadlo");
            celkem = Text(okno, "La_CastkaCelkem");
            if (auto *box = qobject_cast<QMessageBox *>(w))
                zprava = box->text();
            qobject_cast<QDialog *>(w)->reject();
        });
        okno.Akce_VlozitZeSchranky->trigger();
        QVERIFY(zprava.contains(QStringLiteral("víc než 7 polí")));
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3);
        QCOMPARE(pocitadlo, QStringLiteral("1 z 3"));
        QCOMPARE(celkem, QStringLiteral("Částka celkem: 15,00"));
    }
};

QTEST_MAIN(TestVlozeniOkno)
#include "test_vlozeni_okno.moc"

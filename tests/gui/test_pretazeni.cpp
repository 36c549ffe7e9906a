// An order file dropped on the main window opens as by "Otevřít soubor",
// the reader chosen by the extension; anything else gets a message and the
// table stays.
#include "PomocnikSouboru.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "import/PretazenySoubor.h"
#include "PomocnikTabulky.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Drags `soubory` onto the window and drops them, as the file manager does.
bool Pretahni(QWidget &okno, const QStringList &soubory)
{
    QMimeData data;
    QList<QUrl> adresy;
    for (const QString &s : soubory)
        adresy << (s.contains(QLatin1String("://")) ? QUrl(s) : QUrl::fromLocalFile(s));
    data.setUrls(adresy);
    data.setText(soubory.join(u'\n')); // file managers offer the path as text too
    // Qt delivers a drop only after the enter event was accepted, so a refusal here returns false
    // without dropping.
    QDragEnterEvent vstup(QPoint(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&okno, &vstup);
    if (!vstup.isAccepted())
        return false;
    QDropEvent pusteni(QPointF(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&okno, &pusteni);
    // A file that is then rejected still counts as an accepted drop: odmitne expects true here,
    // and a message afterwards.
    return pusteni.isAccepted();
}

// The text of the window's label whose object name is nazev.
QString Text(const Thlavni &okno, const char *nazev)
{
    return okno.findChild<QLabel *>(QLatin1String(nazev))->text();
}

// Three rows, "puvodni 1" to "puvodni 3", each with the amount 1,00, and the counter and the total
// refreshed. A load then has to replace them, and a refusal has to leave them with a total of
// 3,00.
void TriRadky(Thlavni &okno)
{
    for (int i = 1; i <= 3; ++i)
        PridejPolozku(okno.Tabulka(), 
            TPolozka{QStringLiteral("puvodni %1").arg(i), QStringLiteral("0100"), QStringLiteral("1,00")});
    okno.ObnovPocitadlo();
    okno.ObnovCastkuCelkem();
}
} // namespace

class TestPretazeni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

    // The same example bytes are written under a new name in the temporary folder, so only the
    // name and the extension vary; the full path is returned.
    QString Kopie(const QString &priklad, const QString &nazev)
    {
        const QString cil = m_slozka.filePath(nazev);
        Zapis(cil, Precti(QStringLiteral(VELMORA_EXAMPLES "/") + priklad));
        return cil;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // Each kind by its extension in any letter case: the table replaced,
    // counter and total refreshed.
    void nacteSoubor_data()
    {
        QTest::addColumn<QString>("priklad");
        QTest::addColumn<QString>("nazev");

        QTest::newRow("xml") << "objednavka.xml" << "davka.xml";
        QTest::newRow("XML velkymi") << "objednavka.xml" << "DAVKA.XML";
        QTest::newRow("json") << "objednavka.json" << "davka.Json";
        QTest::newRow("csv") << "objednavka.csv" << "davka.csv";
        // The .TSV and .txt cases reuse the CSV example's bytes, so those extensions must reach a
        // reader that takes that content.
        QTest::newRow("tsv") << "objednavka.csv" << "davka.TSV";
        QTest::newRow("txt") << "objednavka.csv" << "davka.txt";
        QTest::newRow("mezera a diakritika v cesta") << "objednavka.json" << "dávka ř.json";
    }

    void nacteSoubor()
    {
        QFETCH(QString, priklad);
        QFETCH(QString, nazev);
        const QString soubor = Kopie(priklad, nazev);
        Thlavni okno(m_slozka.path());
        TriRadky(okno);
        QVERIFY(Pretahni(okno, {soubor}));
        // QTRY_COMPARE retries, since the load may finish after the drop returns. Five and not
        // eight shows that the file replaced the three rows instead of adding to them.
        QTRY_COMPARE(okno.Tabulka().PocetZaznamu(), 5);
        QCOMPARE(okno.Tabulka().Bunka(1, 1), QStringLiteral("19-1803729684"));
        QCOMPARE(okno.Tabulka().Bunka(7, 5), QStringLiteral("Příspěvek na školení účetních"));
        // The counter restarts at the first of the five loaded rows.
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("1 z 5"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 33\u00A0130,40"));
    }

    // What cannot be opened: a message, and the three rows stay.
    void odmitne_data()
    {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("zprava");

        // The copies are made while the rows are set up, so the files exist when odmitne runs.
        const QString pdf = Kopie("objednavka.xml", "davka.pdf");
        const QString bez = Kopie("objednavka.xml", "davka");
        const QString a = Kopie("objednavka.xml", "a.xml");
        const QString b = Kopie("objednavka.json", "b.json");
        // A folder with an accepted extension, so that the folder check, not the extension check,
        // must be what refuses it.
        QDir(m_slozka.path()).mkdir(QStringLiteral("slozka.xml"));
        QTest::newRow("jina pripona")
            << QStringList{pdf}
            << "Soubor „davka.pdf“ nelze načíst: soubor s příkazy má příponu .xml, .json, .csv, .tsv nebo .txt.";
        QTest::newRow("bez pripony")
            << QStringList{bez}
            << "Soubor „davka“ nelze načíst: soubor s příkazy má příponu .xml, .json, .csv, .tsv nebo .txt.";
        QTest::newRow("dva soubory") << QStringList{a, b}
                                     << "Přetáhnout lze jen jeden soubor s příkazy najednou (přetaženo: 2).";
        QTest::newRow("slozka") << QStringList{m_slozka.filePath(QStringLiteral("slozka.xml"))}
                                << QStringLiteral("„%1“ je složka. Přetáhněte soubor s příkazy (XML, JSON nebo CSV).")
                                       .arg(QDir::toNativeSeparators(m_slozka.filePath(QStringLiteral("slozka.xml"))));
        // Pretahni keeps this as a URL, so the drop carries an address that is not a local file.
        QTest::newRow("webova adresa")
            << QStringList{"https://example.com/davka.xml"}
            << "„https://example.com/davka.xml“ není soubor na disku. Přetáhněte soubor s příkazy (XML, JSON nebo CSV).";
    }

    void odmitne()
    {
        QFETCH(QStringList, soubory);
        QFETCH(QString, zprava);
        Thlavni okno(m_slozka.path());
        TriRadky(okno);
        // The total is taken before the drop, to be compared after the refusal.
        const QString celkem = Text(okno, "La_CastkaCelkem");
        auto zachycena = ZachytZpravu();
        QVERIFY(Pretahni(okno, soubory));
        // Retried, as the message may appear after the drop has returned.
        QTRY_VERIFY(zachycena->zobrazena);
        QCOMPARE(zachycena->text, zprava);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3);
        // Column 1 of row 3 still holds the third original row.
        QCOMPARE(okno.Tabulka().Bunka(1, 3), QStringLiteral("puvodni 3"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), celkem);
    }

    // A broken file goes through the same guard as the open action: the
    // error shown, the rows read before it kept, counter and total agreeing.
    void chybaCteni()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("rozbity.csv"));
        // The first two lines carry amounts 5 and 7. The third has eight fields, one more than a
        // row holds.
        Zapis(soubor, "1\t0100\t5\n2\t0100\t7\n1\t2\t3\t4\t5\t6\t7\t8\n");
        Thlavni okno(m_slozka.path());
        TriRadky(okno);
        auto zachycena = ZachytZpravu();
        QVERIFY(Pretahni(okno, {soubor}));
        QTRY_VERIFY(zachycena->zobrazena);
        QCOMPARE(zachycena->ikona, QMessageBox::Critical);
        QVERIFY2(zachycena->text.contains(QStringLiteral("rozbity.csv")), qPrintable(zachycena->text));
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3); // the eighth field's line keeps its seven
        // The original rows are gone: the first row is now the file's first line.
        QCOMPARE(okno.Tabulka().Bunka(1, 1), QStringLiteral("1"));
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("1 z 3"));
        // The rows read give 5 + 7, plus 3 from the third field of the eight-field line, which
        // makes 15,00.
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 15,00"));
    }

    // Dropped on the grid, the status strip or a button: the window takes it.
    void naKteroukoliCast_data()
    {
        QTest::addColumn<QString>("cil");
        QTest::newRow("tabulka") << "Grid1";
        QTest::newRow("dolni panel") << "PanelDolni";
        QTest::newRow("tlacitko") << "Tl_ExportABO";
        QTest::newRow("datum") << "DT_Datum";
        QTest::newRow("pole data") << "DT_Datum_Text";
    }

    void naKteroukoliCast()
    {
        QFETCH(QString, cil);
        const QString soubor = Kopie(QStringLiteral("objednavka.csv"), QStringLiteral("na_cast.csv"));
        Thlavni okno(m_slozka.path());
        okno.show();
        QWidget *w = okno.findChild<QWidget *>(cil);
        QVERIFY(w);
        // A scroll area such as the grid gets its drag events on its viewport, so the drop is sent
        // there.
        if (auto *grid = qobject_cast<QAbstractScrollArea *>(w))
            w = grid->viewport();
        // The drop is sent to the child widget, not the window, so the load happens only if the
        // drop reaches the window's handling from there.
        QVERIFY(Pretahni(*w, {soubor}));
        QTRY_COMPARE(okno.Tabulka().PocetZaznamu(), 5);
    }

    void bezAdresNicNebere()
    {
        Thlavni okno(m_slozka.path());
        QMimeData data;
        // Text only, with no URLs; it looks like a table row that could be pasted.
        data.setText(QStringLiteral("123\t0100\t5"));
        QDragEnterEvent vstup(QPoint(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&okno, &vstup);
        // Without addresses the drag is refused at entry, so dropped text is never read as rows.
        QVERIFY(!vstup.isAccepted());
    }
};

QTEST_MAIN(TestPretazeni)
#include "test_pretazeni.moc"

// Qt's own texts in the windows are Czech: the file dialogs and the buttons
// of a question, whatever the system's language.
#include "app/Thlavni.h"
#include "common/PrekladQt.h"
#include "gui/PomocnikDialogu.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString BezMnemoniky(QString text)
{
    return text.remove(u'&');
}

// Texts of the buttons of the first button box in `w`, without mnemonics.
QStringList TlacitkaDialogu(QWidget *w)
{
    QStringList texty;
    if (auto *skupina = w->findChild<QDialogButtonBox *>())
        for (QAbstractButton *tl : skupina->buttons())
            texty << BezMnemoniky(tl->text());
    return texty;
}
} // namespace

class TestPreklad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QLocale::setDefault(QLocale(QLocale::English)); // a system that is not Czech
        QVERIFY(!NactiPrekladQt(*qApp).isEmpty());
    }

    void hledaVedleProgramu()
    {
        const QStringList slozky = SlozkyPrekladuQt();
        QCOMPARE(slozky.value(0), QCoreApplication::applicationDirPath());
        QVERIFY(slozky.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/translations")));
    }

    // The open action's own dialog, as the user meets it.
    void otevreniCesky()
    {
        QTemporaryDir slozka;
        Thlavni okno(slozka.path());
        QStringList tlacitka;
        QString popisek;
        PriDalsimDialogu([&](QWidget *w) {
            tlacitka = TlacitkaDialogu(w);
            if (auto *typ = w->findChild<QLabel *>(QStringLiteral("fileTypeLabel")))
                popisek = typ->text();
            qobject_cast<QDialog *>(w)->reject();
        });
        okno.Akce_Otevrit->trigger();
        QVERIFY2(tlacitka.contains(QStringLiteral("Otevřít")), qPrintable(tlacitka.join(u'|')));
        QVERIFY2(tlacitka.contains(QStringLiteral("Zrušit")), qPrintable(tlacitka.join(u'|')));
        QVERIFY2(!popisek.contains(QStringLiteral("Files of type")), qPrintable(popisek));
    }

    // The dialogs' type column: a folder is "Složka", which Qt's own Czech
    // translation lacks.
    void typSlozkyCesky()
    {
        QFileIconProvider poskytovatel;
        QCOMPARE(poskytovatel.type(QFileInfo(QDir::tempPath())), QStringLiteral("Složka"));
    }

    void ulozeniCesky()
    {
        QStringList tlacitka;
        PriDalsimDialogu([&](QWidget *w) {
            tlacitka = TlacitkaDialogu(w);
            qobject_cast<QDialog *>(w)->reject();
        });
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.exec();
        QVERIFY2(tlacitka.contains(QStringLiteral("Uložit")), qPrintable(tlacitka.join(u'|')));
    }

    void anoNe()
    {
        QStringList tlacitka;
        PriDalsimDialogu([&](QWidget *w) {
            tlacitka = TlacitkaDialogu(w);
            qobject_cast<QDialog *>(w)->reject();
        });
        QMessageBox::question(nullptr, QStringLiteral("Otázka"), QStringLiteral("Nahradit?"));
        tlacitka.sort();
        QCOMPARE(tlacitka, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    }
};

QTEST_MAIN(TestPreklad)
#include "test_preklad.moc"

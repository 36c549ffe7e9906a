#pragma once
// The settings dialog: edits the sender's details and the two export options
// of a TINI record. It validates nothing; three inputs limit what can be
// typed, and the five texts lose spaces and control characters at both ends
// when confirmed.

#include "settings/TINI.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class UlozisteTokenu;

class Tnastaveni : public QDialog
{
    Q_OBJECT

public:
    explicit Tnastaveni(QWidget *vlastnik = nullptr);

    // Shows the dialog for `ini` modally. "Uložit" stays disabled until an
    // input changes. On "Uložit" the inputs are copied into `ini` and true is
    // returned; otherwise `ini` is untouched. Saving the file is the
    // caller's part. A token typed into "Token pro API" goes to the secure
    // store (UlozisteTokenu::Vychozi()), or, where there is none, into this
    // session's memory; it never reaches `ini`. The dialog's tooltip names
    // `soubor`, the settings file in use.
    static bool Uprav(QWidget *vlastnik, const QString &titulek, TINI &ini, const QString &soubor = QString());

    void Napln(const TINI &ini);
    // The inputs as a record. A kind of data that is neither item stays as it
    // was in `puvodni` unless the user picked an item.
    TINI Hodnoty(const TINI &puvodni) const;

public slots:
    // Shared by every input: the first change enables "Uložit".
    void Ed_AdresaChange();
    // Removes the token from the secure store and this session.
    void Tl_OdebratTokenClick();

private:
    void FormCreate();
    // The order Tab walks the inputs in.
    void NastavPoradi();
    // The two kinds of data a batch can hold, as radio buttons.
    QGroupBox *VytvorDruhDat(QWidget *obsah);
    // The token's input, its state and where to get one.
    QVBoxLayout *VytvorToken(QWidget *obsah);
    // "Odebrat token", "Uložit" and "Zrušit".
    QHBoxLayout *VytvorTlacitka(QWidget *obsah);
    QLineEdit *Pole(QWidget *rodic, const char *nazev, int limit);
    // Shows whether a token is kept and where; false when there is no secure store.
    bool UkazStavTokenu(UlozisteTokenu &uloziste);
    void UlozToken(UlozisteTokenu &uloziste, bool dostupne);

    QLineEdit *m_nazevBanky = nullptr;
    QLineEdit *m_adresa = nullptr;
    QLineEdit *m_nazevKlienta = nullptr;
    QLineEdit *m_cisloUctu = nullptr;
    QLineEdit *m_smerovyKod = nullptr;
    QButtonGroup *m_druhDat = nullptr;
    QCheckBox *m_zprava = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_storno = nullptr;
    QLineEdit *m_token = nullptr;
    QLabel *m_stavTokenu = nullptr;
    QPushButton *m_odebratToken = nullptr;
    UlozisteTokenu *m_uloziste = nullptr;
    QHBoxLayout *m_tlacitka = nullptr; // the row of "Uložit" and "Zrušit"
};

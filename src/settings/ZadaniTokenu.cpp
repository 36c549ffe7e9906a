/*
 * Finds the token for a send in a fixed order: the session token, then the default store, then a
 * masked input dialog whose answer is kept as the session token.
 */
#include "settings/ZadaniTokenu.h"

#include "settings/UlozisteTokenu.h"

#include <QInputDialog>
#include <QLineEdit>

QString ZadaniTokenu::Ziskej(QWidget *vlastnik)
{
    QString &relace = UlozisteTokenu::TokenRelace();
    if (!relace.isEmpty())
        return relace;
    const UlozisteTokenu::Cteni cteni = UlozisteTokenu::Vychozi().Nacti();
    if (cteni.stav == UlozisteTokenu::Stav::Ok && !cteni.token.trimmed().isEmpty())
        return cteni.token.trimmed();

    // Only Nenalezeno points the user to saving in the settings; Nedostupne and Chyba both get the
    // no-store wording.
    const QString vyzva = cteni.stav == UlozisteTokenu::Stav::Nenalezeno
        ? QStringLiteral("Token pro API není uložen (uložit ho lze v Nastavení).\n"
                         "Zadejte ho; program si ho zapamatuje jen do ukončení.")
        : QStringLiteral("Úložiště hesel systému není dostupné, token proto nelze uložit.\n"
                         "Zadejte ho; program si ho zapamatuje jen do ukončení.");
    QInputDialog dialog(vlastnik);
    dialog.setObjectName(QStringLiteral("ZadaniTokenu"));
    dialog.setWindowTitle(QStringLiteral("Token pro API"));
    dialog.setLabelText(vyzva);
    dialog.setTextEchoMode(QLineEdit::Password);
    // These hints keep the typed token out of input-method prediction.
    dialog.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    dialog.setOkButtonText(QStringLiteral("Odeslat"));
    dialog.setCancelButtonText(QStringLiteral("Zrušit"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString token = dialog.textValue().trimmed();
    // An empty or whitespace-only answer comes back empty, as a cancel does, and is not
    // remembered.
    if (!token.isEmpty())
        relace = token;
    return token;
}

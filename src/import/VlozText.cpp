/*
 * Encodes the whole text as UTF-8 in one piece and feeds it to RadkyObjednavky as a clipboard
 * source. Dokonci ends the input before ZadnyRadek is asked.
 */
#include "import/VlozText.h"

#include "import/RadkyObjednavky.h"

#include <QStringEncoder>

bool VlozText(const QString &text, TabulkaPlateb &tabulka)
{
    RadkyObjednavky radky(tabulka, RadkyObjednavky::Zdroj::Schranka, QStringLiteral("Text ze schránky"));
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    radky.Pridej(QByteArray(koder.encode(text)));
    radky.Dokonci();
    return radky.ZadnyRadek();
}

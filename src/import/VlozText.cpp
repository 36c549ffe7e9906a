#include "import/VlozText.h"

#include "import/RadkyObjednavky.h"

bool VlozText(const QString &text, TabulkaPlateb &tabulka)
{
    RadkyObjednavky radky(tabulka, RadkyObjednavky::Zdroj::Schranka, QStringLiteral("Text ze schránky"));
    radky.Pridej(text);
    radky.Dokonci();
    return radky.ZadnyRadek();
}

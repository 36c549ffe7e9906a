#include "import/NactiJSON.h"

#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/CtenarJSON.h"
#include "import/ProudSouboru.h"

#include <QFile>

#include <istream>

void NactiJSON(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);

    // One pass, in order, on this thread. Not a DOM: it would cost about ten times the file.
    CtenarJSON ctenar(soubor);
    {
        ProudSouboru proud(f);
        std::istream vstup(&proud);
        const bool platny = nlohmann::json::sax_parse(vstup, &ctenar);
        if (proud.ChybaCteni())
            ChybaSouboru::NelzeCist(soubor, f);
        // The parser ends at a NUL byte as at the end of the text; whatever
        // follows it would be dropped without a word.
        if (platny && proud.PoziceNuly() >= 0)
            throw VelmoraChyba(QStringLiteral("%1 není platný JSON: za dokumentem následuje nulový bajt (bajt %2).")
                                   .arg(ChybaSouboru::Nazev(soubor))
                                   .arg(proud.PoziceNuly() + 1));
        if (!platny) {
            if (proud.JenMezery())
                return; // no value at all: nothing to load, nothing to say
            throw VelmoraChyba(QStringLiteral("%1 není platný JSON: %2")
                                   .arg(ChybaSouboru::Nazev(soubor), ChybaSouboru::Zkrat(ctenar.ChybaSyntaxe())));
        }
    }
    f.close();

    ctenar.Radky().PredejDo(tabulka);
    if (ctenar.ChybaZaznamu())
        throw VelmoraChyba(*ctenar.ChybaZaznamu());
}

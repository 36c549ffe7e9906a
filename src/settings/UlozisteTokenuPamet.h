#pragma once
#include "settings/UlozisteTokenu.h"

// A store in memory: what tests put in place of the system's store. It can
// pretend to be unavailable, like a machine without a secret service.
class UlozisteTokenuPamet : public UlozisteTokenu
{
public:
    explicit UlozisteTokenuPamet(bool dostupne = true) : m_dostupne(dostupne) {}

    Cteni Nacti() override
    {
        if (!m_dostupne)
            return {Stav::Nedostupne, {}, QStringLiteral("žádné úložiště")};
        return m_token.isEmpty() ? Cteni{Stav::Nenalezeno, {}, {}} : Cteni{Stav::Ok, m_token, {}};
    }
    Stav Uloz(const QString &token, QString &chyba) override
    {
        if (!m_dostupne) {
            chyba = QStringLiteral("žádné úložiště");
            return Stav::Nedostupne;
        }
        m_token = token;
        return Stav::Ok;
    }
    Stav Smaz(QString &chyba) override
    {
        if (!m_dostupne) {
            chyba = QStringLiteral("žádné úložiště");
            return Stav::Nedostupne;
        }
        m_token.clear();
        return Stav::Ok;
    }

    const QString &Token() const { return m_token; }

private:
    bool m_dostupne;
    QString m_token;
};

#include "import/JednobajtoveKodovani.h"

#include <QStringDecoder>

JednobajtoveKodovani::JednobajtoveKodovani(const char *nazev)
{
    const QString jmeno = QString::fromUtf8(nazev);
    if (!QStringDecoder(nazev).isValid()) {
        m_chyba = QStringLiteral("kódování „%1“ program nezná.").arg(jmeno);
        return;
    }
    const QString nelze = QStringLiteral("kódování „%1“ program neumí číst; čte UTF-8, UTF-16 a jednobajtová "
                                         "kódování (například windows-1250 nebo ISO-8859-2).")
                              .arg(jmeno);

    // Each byte alone must give one character or an error: a byte that
    // gives nothing yet begins a longer sequence, and one that gives two
    // units needs more than the table can hold.
    QByteArray platne;
    QString ocekavane;
    for (int b = 0; b < 256; ++b) {
        QStringDecoder dekoder(nazev);
        const char bajt = char(b);
        const QString znak = dekoder.decode(QByteArrayView(&bajt, 1));
        if (dekoder.hasError()) {
            m_znaky[std::size_t(b)] = -1;
            continue;
        }
        if (znak.size() != 1 || znak[0].isSurrogate()) {
            m_chyba = nelze;
            return;
        }
        m_znaky[std::size_t(b)] = znak[0].unicode();
        // The markup must read as in ASCII; the parser refuses any other table.
        if (b < 0x80 && m_znaky[std::size_t(b)] != b) {
            m_chyba = nelze;
            return;
        }
        platne += bajt;
        ocekavane += znak;
    }
    // A byte that switches the decoder's state (a stateful encoding) would
    // read differently within a text than alone.
    QStringDecoder cely(nazev);
    if (cely.decode(platne) != ocekavane || cely.hasError())
        m_chyba = nelze;
}

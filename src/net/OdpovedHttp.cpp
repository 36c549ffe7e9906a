/*
 * Decides, from the bytes received so far, whether they already hold a whole HTTP/1.x answer, need
 * more bytes, can never become one, were cut off, or grow past a size limit. RozeberOdpovedHttp
 * reads the status line and headers and loops past 1xx interim answers. It then takes the body by
 * Content-Length, by chunks through Kusy, or up to the connection's end. Radek, Oriznuty and
 * Ukazka serve both stages, and Konec chooses between waiting and an interrupted answer. No state
 * is kept, so the caller passes the whole buffer again each time bytes arrive.
 */
#include "net/OdpovedHttp.h"

namespace {
// Counted from the start of the current answer. When more than this arrives without the blank line
// that ends the headers, the answer is PrilisVelka at once instead of waiting for the time limit.
constexpr qsizetype NejvetsiHlavicky = 64 * 1024;
// A chunk-size line: at most 16 hex digits and a short extension.
constexpr qsizetype NejdelsiRadekKusu = 1024;

using Stav = OdpovedHttp::Stav;

// Every non-final result comes from here, so its `kod` stays 0 and its `telo` empty.
OdpovedHttp Vysledek(Stav stav, const QString &chyba = {})
{
    OdpovedHttp o;
    o.stav = stav;
    o.chyba = chyba;
    return o;
}

OdpovedHttp Chybna(const QString &text)
{
    return Vysledek(Stav::Chybna, text);
}

bool JeCislice(char c)
{
    return c >= '0' && c <= '9';
}

// -1 for any byte that is not a hex digit; Kusy rejects the chunk size on it.
int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The next line from `pozice`, without its CR LF; false while it is not
// complete. A line ending in a bare LF is `lf`.
bool Radek(QByteArrayView data, qsizetype pozice, QByteArrayView &radek, qsizetype &dalsi, bool &lf)
{
    // Searching from `pozice` with no end bound means a long unfinished line is rescanned on every
    // call; the callers cap how far that can grow.
    const qsizetype konec = data.indexOf('\n', pozice);
    if (konec < 0)
        return false;
    // `konec == pozice` is tested first, so an empty line never looks at the byte before `pozice`.
    // That byte belongs to the previous line, and at pozice 0 it would be index -1. Example:
    // "ab\r\n" from 0 gives konec 3, data[2] is CR, so lf is false, radek is "ab" and dalsi is 4.
    lf = konec == pozice || data[konec - 1] != '\r';
    radek = data.sliced(pozice, lf ? konec - pozice : konec - 1 - pozice);
    dalsi = konec + 1;
    return true;
}

QByteArrayView Oriznuty(QByteArrayView t)
{
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t'))
        t = t.sliced(1);
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t'))
        t.chop(1);
    return t;
}

bool StejneBezVelikosti(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Keeps error texts short and printable. It takes at most 40 bytes as Latin-1 and turns every
// character outside space to tilde into '?'.
QString Ukazka(QByteArrayView t)
{
    QString text = QString::fromLatin1(t.first(std::min<qsizetype>(t.size(), 40)));
    for (QChar &c : text)
        if (c < u' ' || c > u'~')
            c = u'?';
    return text;
}

// `data` is the whole buffer, not what is left of it. So the "no answer" text appears only when
// nothing at all came; any bytes received make it "interrupted".
OdpovedHttp Konec(QByteArrayView data, bool konecSpojeni)
{
    if (!konecSpojeni)
        return Vysledek(Stav::Neuplna);
    return Vysledek(Stav::Prerusena, data.isEmpty() ? QStringLiteral("server spojení ukončil bez odpovědi")
                                                                : QStringLiteral("odpověď byla přerušena"));
}

// Chunked body from `pozice`.
OdpovedHttp Kusy(QByteArrayView data, qsizetype pozice, bool konecSpojeni, qint64 nejvetsiTelo, OdpovedHttp o)
{
    for (;;) {
        QByteArrayView radek;
        qsizetype dalsi = 0;
        bool lf = false;
        if (!Radek(data, pozice, radek, dalsi, lf)) {
            // With no line feed in sight, more than 1024 pending bytes can no longer be a size
            // line, so this fails now instead of waiting.
            if (data.size() - pozice > NejdelsiRadekKusu)
                return Chybna(QStringLiteral("chybná délka části odpovědi"));
            return Konec(data, konecSpojeni);
        }
        if (lf)
            return Chybna(QStringLiteral("řádky odpovědi nekončí znaky CR LF"));
        // Chunk extensions after ';' are dropped before the size is read.
        if (const qsizetype strednik = radek.indexOf(';'); strednik >= 0)
            radek.truncate(strednik);
        radek = Oriznuty(radek);
        // Sixteen hex digits is the most a 64-bit size can need.
        if (radek.isEmpty() || radek.size() > 16)
            return Chybna(QStringLiteral("chybná délka části odpovědi „%1“").arg(Ukazka(radek)));
        qint64 velikost = 0;
        for (const char c : radek) {
            const int h = Hex(c);
            if (h < 0)
                return Chybna(QStringLiteral("chybná délka části odpovědi „%1“").arg(Ukazka(radek)));
            velikost = velikost * 16 + h;
            // Checked at every digit, so the number never overflows.
            if (velikost > nejvetsiTelo)
                return Vysledek(Stav::PrilisVelka);
        }
        pozice = dalsi;
        if (velikost == 0) {
            // Trailers are not needed: the connection is closed after the answer.
            o.stav = Stav::Hotova;
            return o;
        }
        // The running body plus this chunk must stay within the limit. Because each call rebuilds
        // `o.telo` from the start, this holds on every pass.
        if (o.telo.size() + velikost > nejvetsiTelo)
            return Vysledek(Stav::PrilisVelka);
        if (data.size() - pozice < velikost + 2) {
            // When the chunk's data is here but not yet its CR LF, the byte after the data is
            // still checked early. Example: velikost 5 and 6 bytes left. Then 6 < 7 means not
            // complete, but 6 > 5, so data[pozice+5] exists and must be CR.
            if (data.size() - pozice > velikost && data[pozice + velikost] != '\r')
                return Chybna(QStringLiteral("část odpovědi nekončí znaky CR LF"));
            return Konec(data, konecSpojeni);
        }
        if (data[pozice + velikost] != '\r' || data[pozice + velikost + 1] != '\n')
            return Chybna(QStringLiteral("část odpovědi nekončí znaky CR LF"));
        // The data is appended only once its closing CR LF is confirmed.
        o.telo += data.sliced(pozice, velikost);
        pozice += velikost + 2;
    }
}
} // namespace

// `pozice` is where the current answer starts; it moves only past a 1xx answer.
OdpovedHttp RozeberOdpovedHttp(QByteArrayView data, bool konecSpojeni, qint64 nejvetsiTelo)
{
    qsizetype pozice = 0;
    for (;;) {
        // The status line: "HTTP/1.x 200 reason". Bytes that cannot begin
        // one fail as soon as they arrive.
        constexpr QByteArrayView Zacatek("HTTP/1.");
        const QByteArrayView prvni = data.sliced(pozice, std::min(data.size() - pozice, Zacatek.size()));
        // This compares only as many bytes as have arrived. "HT" passes while the rest is missing,
        // "XY" fails at once, and an empty slice passes.
        if (!Zacatek.startsWith(prvni))
            return Chybna(QStringLiteral("server neodpověděl protokolem HTTP („%1“)").arg(Ukazka(data.sliced(pozice))));

        // The header block, line by line: every line ends with CR LF.
        qsizetype p = pozice;
        QByteArrayView stavovy;
        bool lf = false;
        qsizetype dalsi = 0;
        if (!Radek(data, p, stavovy, dalsi, lf)) {
            if (data.size() - pozice > NejvetsiHlavicky)
                return Vysledek(Stav::PrilisVelka);
            return Konec(data, konecSpojeni);
        }
        if (lf)
            return Chybna(QStringLiteral("řádky odpovědi nekončí znaky CR LF"));
        // "HTTP/1.1 200" and a reason, which may be empty.
        if (stavovy.size() < 12 || !JeCislice(stavovy[7]) || stavovy[8] != ' ' || !JeCislice(stavovy[9])
            || !JeCislice(stavovy[10]) || !JeCislice(stavovy[11]) || (stavovy.size() > 12 && stavovy[12] != ' '))
            return Chybna(QStringLiteral("chybný stavový řádek odpovědi „%1“").arg(Ukazka(stavovy)));
        // The three digits at 9 to 11. Example: "HTTP/1.1 404 Not Found" gives 4*100 + 0*10 + 4 =
        // 404. Byte 7, the minor version, may be any digit.
        const int kod = (stavovy[9] - '0') * 100 + (stavovy[10] - '0') * 10 + (stavovy[11] - '0');
        if (kod < 100 || kod > 599)
            return Chybna(QStringLiteral("neznámý stav odpovědi %1").arg(kod));
        p = dalsi;

        // -1 means no Content-Length was seen. Both values are reset for every answer, so an
        // interim answer's headers never carry over.
        qint64 delka = -1;
        bool kusy = false;
        for (;;) {
            QByteArrayView radek;
            if (!Radek(data, p, radek, dalsi, lf)) {
                if (data.size() - pozice > NejvetsiHlavicky)
                    return Vysledek(Stav::PrilisVelka);
                return Konec(data, konecSpojeni);
            }
            if (lf)
                return Chybna(QStringLiteral("řádky odpovědi nekončí znaky CR LF"));
            p = dalsi;
            // Checked after each line as well, so that a stream of short complete header lines
            // cannot grow without bound.
            if (p - pozice > NejvetsiHlavicky)
                return Vysledek(Stav::PrilisVelka);
            if (radek.isEmpty())
                break;
            const qsizetype dvojtecka = radek.indexOf(':');
            // A colon at position 0, or a line starting with a blank (a folded continuation), is
            // rejected.
            if (dvojtecka <= 0 || radek.front() == ' ' || radek.front() == '\t')
                return Chybna(QStringLiteral("chybná hlavička odpovědi „%1“").arg(Ukazka(radek)));
            const QByteArrayView nazev = radek.first(dvojtecka);
            const QByteArrayView hodnota = Oriznuty(radek.sliced(dvojtecka + 1));
            if (StejneBezVelikosti(nazev, "Content-Length")) {
                // At most 15 digits keeps `d` below 10^15, so the loop below cannot overflow.
                if (hodnota.isEmpty() || hodnota.size() > 15)
                    return Chybna(QStringLiteral("chybná délka odpovědi „%1“").arg(Ukazka(hodnota)));
                qint64 d = 0;
                for (const char c : hodnota) {
                    if (!JeCislice(c))
                        return Chybna(QStringLiteral("chybná délka odpovědi „%1“").arg(Ukazka(hodnota)));
                    d = d * 10 + (c - '0');
                }
                // A repeated Content-Length is accepted only with the same value.
                if (delka >= 0 && d != delka)
                    return Chybna(QStringLiteral("odpověď udává dvě různé délky"));
                delka = d;
            } else if (StejneBezVelikosti(nazev, "Transfer-Encoding")) {
                // Only the exact value "chunked" is accepted; a list such as "gzip, chunked" is
                // refused.
                if (!StejneBezVelikosti(hodnota, "chunked"))
                    return Chybna(QStringLiteral("nepodporované kódování odpovědi „%1“").arg(Ukazka(hodnota)));
                kusy = true;
            }
        }

        if (kod >= 100 && kod < 200) {
            // An interim answer has no body; the final one follows. A switch
            // of protocols was never asked for.
            if (kod == 101)
                return Chybna(QStringLiteral("server chce přejít na jiný protokol"));
            // The next answer is parsed from just after this one's blank line.
            pozice = p;
            continue;
        }

        OdpovedHttp o;
        o.kod = kod;
        // These codes have no body whatever their headers say.
        if (kod == 204 || kod == 304) {
            o.stav = Stav::Hotova;
            return o;
        }
        // Chunks win when both chunks and Content-Length are given.
        if (kusy)
            return Kusy(data, p, konecSpojeni, nejvetsiTelo, o);
        // A declared length over the limit fails before any body arrives.
        if (delka > nejvetsiTelo)
            return Vysledek(Stav::PrilisVelka);
        const qsizetype mame = data.size() - p;
        if (delka >= 0) {
            // Bytes beyond the declared length are ignored.
            if (mame < delka)
                return Konec(data, konecSpojeni);
            o.telo = data.sliced(p, delka).toByteArray();
            o.stav = Stav::Hotova;
            return o;
        }
        // Neither length nor chunks: the body ends with the connection.
        if (mame > nejvetsiTelo)
            return Vysledek(Stav::PrilisVelka);
        if (!konecSpojeni)
            return Vysledek(Stav::Neuplna);
        o.telo = data.sliced(p).toByteArray();
        o.stav = Stav::Hotova;
        return o;
    }
}

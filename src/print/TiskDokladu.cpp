/*
 * Draws the batch payment printout on a paged device (a PDF writer or a printer) in points. Strany
 * splits the orders into pages by height alone, using the same row heights that Kresli later draws
 * with; if the two disagreed, rows would run into the footer. Kresli scales the painter to points
 * and builds the fonts (Pisma) and a column drawer (Kreslic) that share that painter. It then
 * paints the header on the first page, the column titles and orders on each page, the total and
 * signature lines on the last page, and a footer on every page. Kreslic keeps a metrics pointer
 * that must match the font it last set.
 */
#include "print/TiskDokladu.h"

#include "common/VelmoraChyba.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPainter>
#include <QPen>

#include <array>

namespace {

// Sizes in points.
constexpr double Okraj = 28;
constexpr double Pismo = 8.5;
constexpr double PismoVarovani = 7.5;
constexpr double Radek = 12.5;        // one order
constexpr double RadekVarovani = 10.5; // each warning under its order
constexpr double Titulky = 17;        // the column titles
constexpr double Zapati = 18;
constexpr double RadekZahlavi = 14;
constexpr double Nadpis = 24;
constexpr double Soucet = 18;
constexpr double Podpisy = 100;
constexpr double Odsazeni = 4;        // inside each cell

// The column widths on A4 landscape; a narrower area shrinks them all alike.
enum Sloupec { Cislo, Znacka, Ucet, Banka, Castka, VS, KS, SS, Zprava, PocetSloupcu };
// The message column's 0 is a placeholder: Kreslic gives it whatever width is left. On exact A4
// landscape the others sum to 592, leaving 785.89 − 592 = 193.89 points for the message.
constexpr std::array<double, PocetSloupcu> Sirky = {38, 10, 124, 180, 84, 62, 32, 62, 0};
// A4 landscape width in points minus both margins: the area that the widths in Sirky were set for.
constexpr double SirkaVzoru = 841.89 - 2 * Okraj;

const std::array<QString, PocetSloupcu> &NazvySloupcu()
{
    // Built once on the first call and shared by every later call.
    static const std::array<QString, PocetSloupcu> nazvy = {
        QStringLiteral("Č."), QString(), QStringLiteral("Účet příjemce"),
        QStringLiteral("Banka příjemce"), QStringLiteral("Částka Kč"), QStringLiteral("VS"),
        QStringLiteral("KS"), QStringLiteral("SS"), QStringLiteral("Zpráva pro příjemce")};
    return nazvy;
}

QString Nazev()
{
    return QStringLiteral("Příkaz k úhradě – hromadný");
}

QString UcetPlatce(const DokladDavky &d)
{
    QString text = d.ucetPlatce + u'/' + d.kodBankyPlatce;
    if (!d.nazevBankyPlatce.isEmpty())
        text += QStringLiteral(" (%1)").arg(d.nazevBankyPlatce);
    return text;
}

QString PocetACelkem(const DokladDavky &d)
{
    return QStringLiteral("Počet příkazů: %1, celkem %2 Kč").arg(d.radky.size()).arg(CastkaCesky(d.celkemHalere));
}

double VyskaRadku(const RadekDokladu &r)
{
    // Each warning adds a line under its order, e.g. two warnings give 12.5 + 2 × 10.5 = 33.5
    // points.
    return Radek + RadekVarovani * double(r.varovani.size());
}

// Fonts given in points of the painter's scaled coordinates: Qt scales a
// point size by the device's resolution, and the painter scales again, so
// the size is divided by the same factor first.
class Pisma
{
public:
    // m_k is declared before the fonts, so it is initialised first and Vytvor can use it. At 1200
    // dpi m_k = 0.06, so an 8.5 pt font is created as 0.51 pt. Qt turns that into 8.5 pixels, and
    // the painter's 16.67× scale brings it back to 8.5 pt on paper. The metrics are made for the
    // device, so the widths they report come out in points.
    Pisma(const QPaintDevice &zarizeni)
        : m_k(72.0 / zarizeni.logicalDpiY()),
          zakladni(Vytvor(Pismo, false, false)),
          tucne(Vytvor(Pismo, true, false)),
          varovani(Vytvor(PismoVarovani, false, true)),
          nadpis(Vytvor(15, true, false)),
          zahlavi(Vytvor(10, false, false)),
          zahlaviTucne(Vytvor(10, true, false)),
          mereni(zakladni, &zarizeni),
          mereniTucne(tucne, &zarizeni),
          mereniVarovani(varovani, &zarizeni)
    {
    }

    QFont Vytvor(double body, bool tucne_, bool kurziva) const
    {
        QFont f;
        // Fonts with Czech letters on Linux and Windows; the style hint
        // finds another sans serif where none is installed.
        f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(body * m_k);
        f.setBold(tucne_);
        f.setItalic(kurziva);
        f.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns ligatures off, so that "ff" in a bank's
        // name stays two letters in the PDF's text (search, copy).
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
        return f;
    }

private:
    double m_k;

public:
    QFont zakladni, tucne, varovani, nadpis, zahlavi, zahlaviTucne;
    QFontMetricsF mereni, mereniTucne, mereniVarovani;
};

// One page in the making: the painter in points, the columns' left edges.
class Kreslic
{
public:
    Kreslic(QPainter &p, const Pisma &pisma, double sirka)
        : m_p(p), m_pisma(pisma), m_sirka(sirka), m_mereni(&pisma.mereni)
    {
        const double k = sirka / SirkaVzoru;
        double x = 0;
        for (int s = 0; s < PocetSloupcu; ++s) {
            m_x[s] = x;
            // The message column takes the rest of the width, so rounding in the scaled widths
            // never leaves a gap at the right edge.
            m_w[s] = s == Zprava ? sirka - x : Sirky[s] * k;
            x += m_w[s];
        }
    }

    // The font of the cells that follow, measured with its own metrics.
    void Pismo(bool tucne)
    {
        m_p.setFont(tucne ? m_pisma.tucne : m_pisma.zakladni);
        // Bunka measures with m_mereni, so it has to change together with the font, or narrowing
        // and eliding would use the wrong widths.
        m_mereni = tucne ? &m_pisma.mereniTucne : &m_pisma.mereni;
    }

    // How a text wider than its column is drawn: the bank's name is cut with
    // "…"; what the bank gets (account, amount, symbols, message) is never
    // cut but narrowed to fit.
    enum class Sirsi { Zkratit, Zuzit };

    // Text on the baseline of an order's line from `y`.
    void Bunka(int s, double y, const QString &text, bool vpravo = false, Sirsi sirsi = Sirsi::Zuzit)
    {
        // An empty cell, such as a missing symbol, draws nothing.
        if (text.isEmpty())
            return;
        const double sirka = m_w[s] - 2 * Odsazeni;
        const double zaklad = y + Zaklad(Radek);
        if (sirsi == Sirsi::Zkratit) {
            // Eliding always aligns left; `vpravo` is not used on this path.
            const QString t = m_mereni->elidedText(text, Qt::ElideRight, sirka);
            m_p.drawText(QPointF(m_x[s] + Odsazeni, zaklad), t);
            return;
        }
        const double delka = m_mereni->horizontalAdvance(text);
        if (delka <= sirka) {
            // Right alignment: in an 84-point amount column a 40-point text starts at 84 − 4 − 40
            // = 40 points from the column's edge.
            const double x = vpravo ? m_x[s] + m_w[s] - Odsazeni - delka : m_x[s] + Odsazeni;
            m_p.drawText(QPointF(x, zaklad), text);
            return;
        }
        m_p.save();
        m_p.translate(m_x[s] + Odsazeni, zaklad);
        // Text 120 points wide in a 100-point cell is drawn at 100/120 ≈ 0.83 of its width,
        // starting from the left padding even when `vpravo` is set.
        m_p.scale(sirka / delka, 1);
        m_p.drawText(QPointF(0, 0), text);
        m_p.restore();
    }

    // The baseline of a line `vyska` high: the text centred on it.
    double Zaklad(double vyska) const
    {
        const QFontMetricsF &m = m_pisma.mereni;
        // Always uses the regular font's metrics, so bold and regular cells on one line share a
        // baseline.
        return (vyska + m.ascent() - m.descent()) / 2;
    }

    void Titulky(double y)
    {
        Pismo(true);
        const auto &nazvy = NazvySloupcu();
        for (int s = 0; s < PocetSloupcu; ++s)
            Bunka(s, y + 1, nazvy[s], s == Castka, Sirsi::Zkratit);
        // `::Titulky` names the height constant, because this member function hides it.
        m_p.drawLine(QPointF(0, y + ::Titulky - 2), QPointF(m_sirka, y + ::Titulky - 2));
        Pismo(false);
    }

    void Polozka(double y, const RadekDokladu &r)
    {
        Bunka(Cislo, y, QString::number(r.cislo) + u'.', true);
        if (!r.varovani.isEmpty()) {
            Pismo(true);
            Bunka(Znacka, y, QStringLiteral("!"));
            Pismo(false);
        }
        // A row without a parsed form shows only its number and its warning mark.
        if (r.maTvar) {
            Bunka(Ucet, y, r.ucet + u'/' + r.kodBanky);
            Bunka(Banka, y, r.nazevBanky, false, Sirsi::Zkratit);
            Bunka(Castka, y, CastkaCesky(r.halere), true);
            Bunka(VS, y, r.variabilni);
            Bunka(KS, y, r.konstantni);
            Bunka(SS, y, r.specificky);
            Bunka(Zprava, y, r.zprava);
        }
        if (r.varovani.isEmpty())
            return;
        m_p.setFont(m_pisma.varovani);
        // Warnings start at the account column and may run to the right edge across the later
        // columns; only there are they cut with "…".
        const double x = m_x[Ucet] + Odsazeni;
        double yv = y + Radek;
        for (const QString &v : r.varovani) {
            const QString t = m_pisma.mereniVarovani.elidedText(QStringLiteral("! ") + v, Qt::ElideRight,
                                                                m_sirka - x);
            m_p.drawText(QPointF(x, yv + RadekVarovani - 3), t);
            yv += RadekVarovani;
        }
        // Goes back to the regular font and its metrics for the next order.
        Pismo(false);
    }

private:
    QPainter &m_p;
    const Pisma &m_pisma;
    double m_sirka;
    std::array<double, PocetSloupcu> m_x{};
    std::array<double, PocetSloupcu> m_w{};
    const QFontMetricsF *m_mereni;
};

} // namespace

TiskDokladu::TiskDokladu(const DokladDavky &doklad) : m_doklad(doklad) {}

QPageLayout TiskDokladu::RozvrzeniStrany()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(Okraj, Okraj, Okraj, Okraj),
                       QPageLayout::Point);
}

double TiskDokladu::VyskaZahlavi() const
{
    // Must match the first page of Kresli: the title, four header lines (payer, account, date,
    // count), one line per notice, and an 8-point gap.
    return Nadpis + 4 * RadekZahlavi + RadekZahlavi * double(m_doklad.upozorneni.size()) + 8;
}

QList<TiskDokladu::Strana> TiskDokladu::Strany(double vyska) const
{
    // The bottom band is kept free for the footer.
    const double dole = vyska - Zapati;
    QList<Strana> strany;
    Strana strana;
    // Later pages start below the column titles only.
    double y = VyskaZahlavi() + Titulky;
    for (qsizetype i = 0; i < m_doklad.radky.size(); ++i) {
        const double h = VyskaRadku(m_doklad.radky[i]);
        // A page holds at least one order, however many its warnings.
        if (y + h > dole && strana.po > strana.od) {
            strany.append(strana);
            strana = Strana{i, i, false};
            y = Titulky;
        }
        strana.po = i + 1;
        y += h;
    }
    // The total and signatures need 118 points. If they don't fit below the last rows, they move
    // to a final page with no rows. With no orders at all, the first page becomes the closing
    // page.
    if (y + Soucet + Podpisy > dole && strana.po > strana.od) {
        strany.append(strana);
        strana = Strana{strana.po, strana.po, false};
    }
    strana.zaver = true;
    strany.append(strana);
    return strany;
}

int TiskDokladu::PocetStran(const QSizeF &plocha) const
{
    // Only the height matters for the page count; the width affects columns, not page breaks.
    return int(Strany(plocha.height()).size());
}

void TiskDokladu::Kresli(QPagedPaintDevice &zarizeni) const
{
    // The printable area inside the margins, in points, whatever the device's resolution.
    const QSizeF plocha = zarizeni.pageLayout().paintRect(QPageLayout::Point).size();
    const QList<Strana> strany = Strany(plocha.height());

    QPainter p;
    if (!p.begin(&zarizeni))
        throw VelmoraChyba(QStringLiteral("Tisk nelze zahájit: tiskárnu nebo soubor PDF nelze otevřít."));
    // From here on, painter coordinates are in points, so the layout numbers hold on any device.
    p.scale(zarizeni.logicalDpiX() / 72.0, zarizeni.logicalDpiY() / 72.0);
    const Pisma pisma(zarizeni);
    Kreslic k(p, pisma, plocha.width());
    QPen tenke(Qt::black, 0.5);
    p.setPen(tenke);

    const QString zapati = QStringLiteral("%1, splatnost %2, účet plátce %3/%4")
                               .arg(Nazev(), DatumCesky(m_doklad.datum), m_doklad.ucetPlatce, m_doklad.kodBankyPlatce);
    for (qsizetype n = 0; n < strany.size(); ++n) {
        // The first page exists once begin() succeeds; each later page has to be requested.
        if (n > 0 && !zarizeni.newPage())
            throw VelmoraChyba(QStringLiteral("Další stranu tisku nelze začít."));
        double y = 0;
        if (n == 0) {
            p.setFont(pisma.nadpis);
            p.drawText(QPointF(0, 16), Nazev());
            y = Nadpis;
            const QStringList radky = {QStringLiteral("Plátce: %1").arg(m_doklad.nazevPlatce),
                                       QStringLiteral("Účet plátce: %1").arg(UcetPlatce(m_doklad)),
                                       QStringLiteral("Datum splatnosti: %1").arg(DatumCesky(m_doklad.datum))};
            p.setFont(pisma.zahlavi);
            for (const QString &r : radky) {
                p.drawText(QPointF(0, y + 10), r);
                y += RadekZahlavi;
            }
            p.setFont(pisma.zahlaviTucne);
            p.drawText(QPointF(0, y + 10), PocetACelkem(m_doklad));
            y += RadekZahlavi;
            for (const QString &u : m_doklad.upozorneni) {
                p.drawText(QPointF(0, y + 10), QStringLiteral("! ") + u);
                y += RadekZahlavi;
            }
            y += 8;
        }
        const Strana &s = strany[n];
        // Titles are skipped only on a closing page that holds no rows and is not the first page.
        if (s.po > s.od || !s.zaver || n == 0) {
            k.Titulky(y);
            y += Titulky;
        }
        k.Pismo(false);
        for (qsizetype i = s.od; i < s.po; ++i) {
            const RadekDokladu &r = m_doklad.radky[i];
            k.Polozka(y, r);
            y += VyskaRadku(r);
        }
        if (s.zaver) {
            p.drawLine(QPointF(0, y + 1), QPointF(plocha.width(), y + 1));
            k.Pismo(true);
            k.Bunka(Ucet, y + 3, QStringLiteral("Celkem (%1)").arg(m_doklad.radky.size()));
            k.Bunka(Castka, y + 3, CastkaCesky(m_doklad.celkemHalere), true);
            // The total takes 18 points and a 30-point gap follows; the two signature rows take 64
            // more. That is 112 points, within the 118 that Strany reserved.
            y += Soucet + 30;
            p.setFont(pisma.zahlavi);
            const double sirka = plocha.width();
            // Each label sits at a fixed fraction of the width (0, 0.45, 0.65), so the lines
            // stretch with the area.
            for (const QString &kdo : {QStringLiteral("Vyhotovil:"), QStringLiteral("Schválil:")}) {
                const double zaklad = y + 12;
                p.drawText(QPointF(0, zaklad), kdo);
                p.drawLine(QPointF(60, zaklad + 2), QPointF(sirka * 0.42, zaklad + 2));
                p.drawText(QPointF(sirka * 0.45, zaklad), QStringLiteral("Datum:"));
                p.drawLine(QPointF(sirka * 0.45 + 40, zaklad + 2), QPointF(sirka * 0.62, zaklad + 2));
                p.drawText(QPointF(sirka * 0.65, zaklad), QStringLiteral("Podpis:"));
                p.drawLine(QPointF(sirka * 0.65 + 44, zaklad + 2), QPointF(sirka, zaklad + 2));
                y += 32;
            }
        }
        p.setFont(pisma.varovani);
        // The footer's baseline is 4 points above the bottom, inside the 18-point band.
        const double zakladZapati = plocha.height() - 4;
        p.drawText(QPointF(0, zakladZapati), zapati);
        const QString strana = QStringLiteral("strana %1 z %2").arg(n + 1).arg(strany.size());
        // Right-aligned using the warning font's metrics, which match the font set just above.
        p.drawText(QPointF(plocha.width() - pisma.mereniVarovani.horizontalAdvance(strana), zakladZapati), strana);
    }
    // A failed end() means the output could not be completed, so it is reported rather than
    // treated as finished.
    if (!p.end())
        throw VelmoraChyba(QStringLiteral("Tisk nelze dokončit."));
}

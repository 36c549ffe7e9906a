#include "settings/IniSoubor.h"

#include "common/ObycejnySoubor.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {
enum class Druh { Prazdny, Komentar, Sekce, Klic, Jiny };

struct Rozbor
{
    Druh druh = Druh::Prazdny;
    QString nazev;   // section or key name
    QString hodnota; // value of a key line
};

bool VUvozovkach(const QString &text)
{
    return text.size() > 1 && text.front() == text.back()
           && (text.front() == u'"' || text.front() == u'\'');
}

Rozbor Rozeber(const QString &radek)
{
    Rozbor r;
    const QString text = Orizni(radek);
    if (text.isEmpty())
        return r;
    if (text.front() == u';' || text.front() == u'#') {
        r.druh = Druh::Komentar;
    } else if (text.front() == u'[' && text.back() == u']') {
        r.druh = Druh::Sekce;
        r.nazev = Orizni(text.mid(1, text.size() - 2));
    } else if (const qsizetype rovnitko = text.indexOf(u'='); rovnitko >= 0) {
        r.druh = Druh::Klic;
        r.nazev = Orizni(text.left(rovnitko));
        r.hodnota = Orizni(text.mid(rovnitko + 1));
        if (VUvozovkach(r.hodnota))
            r.hodnota = r.hodnota.mid(1, r.hodnota.size() - 2);
    } else {
        r.druh = Druh::Jiny;
    }
    return r;
}

// The same as Rozeber(QString::fromUtf8(...)) without decoding more than the
// names: the bytes below 33 and "=", "[", "]", ";", "#" never occur inside a
// multi-byte UTF-8 sequence.
Rozbor RozeberUtf8(const char *d, qsizetype delka, bool sHodnotou)
{
    Rozbor r;
    qsizetype a = 0;
    qsizetype b = delka;
    while (a < b && static_cast<unsigned char>(d[a]) < 33)
        ++a;
    while (b > a && static_cast<unsigned char>(d[b - 1]) < 33)
        --b;
    if (a == b)
        return r;
    if (d[a] == ';' || d[a] == '#') {
        r.druh = Druh::Komentar;
    } else if (d[a] == '[' && d[b - 1] == ']' && b - a > 1) {
        r.druh = Druh::Sekce;
        r.nazev = Orizni(QString::fromUtf8(d + a + 1, b - a - 2));
    } else if (const void *rovnitko = std::memchr(d + a, '=', size_t(b - a))) {
        const qsizetype r1 = static_cast<const char *>(rovnitko) - d;
        r.druh = Druh::Klic;
        r.nazev = Orizni(QString::fromUtf8(d + a, r1 - a));
        if (sHodnotou) {
            // Decoded from the "=": a U+FEFF that opens the value is a
            // character, and fromUtf8 would drop it as a byte-order mark.
            r.hodnota = Orizni(QString::fromUtf8(d + r1, b - r1).sliced(1));
            if (VUvozovkach(r.hodnota))
                r.hodnota = r.hodnota.mid(1, r.hodnota.size() - 2);
        }
    } else {
        r.druh = Druh::Jiny;
    }
    return r;
}

bool Shodne(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The value as it must stand in the file to be read back unchanged. A line
// break would split the line and could plant a foreign key, so it becomes a
// blank; a value that the reading rules would trim or unquote gets a pair of
// quotes of its own.
QString ZapisovanaHodnota(const QString &hodnota)
{
    QString text = hodnota;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (Orizni(text) != text || VUvozovkach(text))
        return u'"' + text + u'"';
    return text;
}

QString Duvod(const QFileDevice &soubor)
{
    QString duvod;
    switch (soubor.error()) {
    case QFileDevice::PermissionsError:
        duvod = QStringLiteral("přístup odepřen");
        break;
    case QFileDevice::ResourceError:
        duvod = QStringLiteral("nedostatek místa na disku nebo jiných prostředků");
        break;
    case QFileDevice::OpenError:
        duvod = QStringLiteral("soubor nelze otevřít");
        break;
    case QFileDevice::ReadError:
        duvod = QStringLiteral("čtení selhalo");
        break;
    case QFileDevice::WriteError:
        duvod = QStringLiteral("zápis selhal");
        break;
    case QFileDevice::RenameError:
        duvod = QStringLiteral("starý soubor nelze nahradit novým");
        break;
    default:
        duvod = QStringLiteral("chyba souboru");
        break;
    }
    const QString detail = soubor.errorString();
    return detail.isEmpty() ? duvod : duvod + QStringLiteral(" (") + detail + u')';
}

QString Nazev(const QString &cesta)
{
    return QStringLiteral("„") + cesta + QStringLiteral("“");
}
} // namespace

IniSoubor IniSoubor::ZObsahu(const QByteArray &obsah)
{
    IniSoubor ini;
    if (obsah.startsWith("\xEF\xBB\xBF")) {
        ini.m_znackaPoradi = true;
        ini.m_data = obsah.mid(3);
    } else if (obsah.startsWith("\xFF\xFE")) {
        ini.m_znackaPoradi = true;
        ini.m_kodovani = Kodovani::Utf16LE;
        ini.m_data = obsah.mid(2);
    } else if (obsah.startsWith("\xFE\xFF")) {
        ini.m_znackaPoradi = true;
        ini.m_kodovani = Kodovani::Utf16BE;
        ini.m_data = obsah.mid(2);
    } else {
        ini.m_data = obsah;
    }
    return ini;
}

IniSoubor IniSoubor::Nacti(const QString &cesta)
{
    const QFileInfo info(cesta);
    if (!info.exists())
        return {};
    if (info.size() > NejvetsiVelikost)
        throw VelmoraChyba(QStringLiteral("Soubor %1 nelze přečíst: je větší než %2 MB.")
                               .arg(Nazev(cesta))
                               .arg(NejvetsiVelikost / (1024 * 1024)));
    // A directory, pipe or device is never a settings file.
    QFile soubor;
    const QString duvod = OtevriObycejnySoubor(soubor, cesta);
    if (!duvod.isEmpty())
        throw VelmoraChyba(QStringLiteral("Soubor %1 nelze přečíst: %2.").arg(Nazev(cesta), duvod));
    // In blocks: read(limit) would allocate the whole limit for a small file.
    // The size may have grown since it was asked; never read past the limit.
    QByteArray obsah;
    obsah.reserve(qsizetype(info.size()));
    QByteArray blok(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 precteno = soubor.read(blok.data(), blok.size());
        if (precteno < 0)
            throw VelmoraChyba(QStringLiteral("Soubor %1 nelze přečíst: %2.").arg(Nazev(cesta), Duvod(soubor)));
        if (precteno == 0)
            break;
        obsah.append(blok.constData(), qsizetype(precteno));
        if (obsah.size() > NejvetsiVelikost)
            throw VelmoraChyba(QStringLiteral("Soubor %1 nelze přečíst: je větší než %2 MB.")
                                   .arg(Nazev(cesta))
                                   .arg(NejvetsiVelikost / (1024 * 1024)));
    }
    return ZObsahu(obsah);
}

QByteArray IniSoubor::Obsah() const
{
    if (!m_znackaPoradi)
        return m_data;
    switch (m_kodovani) {
    case Kodovani::Utf8:
        return QByteArray("\xEF\xBB\xBF") + m_data;
    case Kodovani::Utf16LE:
        return QByteArray("\xFF\xFE") + m_data;
    case Kodovani::Utf16BE:
        return QByteArray("\xFE\xFF") + m_data;
    }
    return m_data;
}

void IniSoubor::Uloz(const QString &cesta) const
{
    const QByteArray obsah = Obsah();
    QSaveFile soubor(cesta);
    // Unbuffered: a short write must be seen here. Qt's buffer flush inside
    // commit() does not report one and would replace the file with a part.
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw VelmoraChyba(QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nazev(cesta), Duvod(soubor)));
    const qint64 zapsano = soubor.write(obsah);
    if (zapsano != obsah.size()) {
        const QString duvod = soubor.error() != QFileDevice::NoError
                                  ? Duvod(soubor)
                                  : QStringLiteral("zápis se nepodařilo dokončit (zapsáno %1 z %2 bajtů)")
                                        .arg(qMax<qint64>(zapsano, 0))
                                        .arg(obsah.size());
        soubor.cancelWriting();
        throw VelmoraChyba(QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nazev(cesta), duvod));
    }
    if (!soubor.commit())
        throw VelmoraChyba(QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nazev(cesta), Duvod(soubor)));
}

bool IniSoubor::DalsiRadek(qsizetype od, Radek &radek) const
{
    const qsizetype velikost = m_data.size();
    if (od >= velikost)
        return false;
    const char *d = m_data.constData();
    radek = Radek{od, 0, 0};
    if (m_kodovani == Kodovani::Utf8) {
        qsizetype i = od;
        while (i < velikost && d[i] != '\n' && d[i] != '\r')
            ++i;
        radek.delka = i - od;
        if (i < velikost)
            radek.konec = (d[i] == '\r' && i + 1 < velikost && d[i + 1] == '\n') ? 2 : 1;
        return true;
    }
    const bool le = m_kodovani == Kodovani::Utf16LE;
    auto jednotka = [d, le](qsizetype i) -> char16_t {
        const auto a = static_cast<unsigned char>(d[i]);
        const auto b = static_cast<unsigned char>(d[i + 1]);
        return le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    qsizetype i = od;
    while (i + 1 < velikost && jednotka(i) != u'\n' && jednotka(i) != u'\r')
        i += 2;
    if (i + 1 >= velikost) {
        radek.delka = velikost - od; // an odd last byte stays with the last line
        return true;
    }
    radek.delka = i - od;
    radek.konec = (jednotka(i) == u'\r' && i + 3 < velikost && jednotka(i + 2) == u'\n') ? 4 : 2;
    return true;
}

QString IniSoubor::Dekoduj(const Radek &radek) const
{
    const char *d = m_data.constData() + radek.zacatek;
    if (m_kodovani == Kodovani::Utf8)
        return QString::fromUtf8(d, radek.delka);
    QString text(radek.delka / 2, Qt::Uninitialized);
    const bool le = m_kodovani == Kodovani::Utf16LE;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(d[2 * i]);
        const auto b = static_cast<unsigned char>(d[2 * i + 1]);
        text[i] = QChar(le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
    }
    // Half a character at the file's end shows as one that cannot be read,
    // the way a decoder marks it, rather than vanish.
    if (radek.delka % 2 != 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

QByteArray IniSoubor::Zakoduj(const QString &text) const
{
    if (m_kodovani == Kodovani::Utf8)
        return text.toUtf8();
    QByteArray bajty;
    bajty.reserve(text.size() * 2);
    const bool le = m_kodovani == Kodovani::Utf16LE;
    for (const QChar c : text) {
        const char nizsi = char(c.unicode() & 0xFF);
        const char vyssi = char(c.unicode() >> 8);
        bajty.append(le ? nizsi : vyssi);
        bajty.append(le ? vyssi : nizsi);
    }
    return bajty;
}

QByteArray IniSoubor::KonecRadku() const
{
    // New lines end the way the file's lines already do.
    Radek radek;
    for (qsizetype od = 0; DalsiRadek(od, radek); od = radek.zacatek + radek.delka + radek.konec)
        if (radek.konec > 0)
            return m_data.mid(radek.zacatek + radek.delka, radek.konec);
#ifdef Q_OS_WIN
    return Zakoduj(QStringLiteral("\r\n"));
#else
    return Zakoduj(QStringLiteral("\n"));
#endif
}

IniSoubor::Misto IniSoubor::Najdi(const QString &sekce, const QString &klic) const
{
    Misto misto;
    bool vSekci = false;
    bool vPrvniSekci = false;
    bool prvniNalezena = false;
    Radek radek;
    for (qsizetype od = 0; DalsiRadek(od, radek); od = radek.zacatek + radek.delka + radek.konec) {
        const Rozbor rozbor = m_kodovani == Kodovani::Utf8
                                  ? RozeberUtf8(m_data.constData() + radek.zacatek, radek.delka, false)
                                  : Rozeber(Dekoduj(radek));
        misto.souborPrazdny = false;
        misto.posledni = radek;
        misto.posledniPrazdny = rozbor.druh == Druh::Prazdny;
        switch (rozbor.druh) {
        case Druh::Sekce:
            vSekci = Shodne(rozbor.nazev, sekce);
            vPrvniSekci = vSekci && !prvniNalezena;
            if (vPrvniSekci) {
                prvniNalezena = true;
                misto.sekceNalezena = true;
                misto.posledniVSekci = radek;
            }
            break;
        case Druh::Klic:
            if (vSekci && Shodne(rozbor.nazev, klic)) {
                misto.nalezen = true;
                misto.klic = radek;
                return misto;
            }
            [[fallthrough]];
        case Druh::Jiny:
            if (vPrvniSekci)
                misto.posledniVSekci = radek;
            break;
        case Druh::Prazdny:
        case Druh::Komentar:
            break;
        }
    }
    return misto;
}

std::optional<QString> IniSoubor::Hodnota(const QString &sekce, const QString &klic) const
{
    const Misto misto = Najdi(sekce, klic);
    if (!misto.nalezen)
        return std::nullopt;
    if (m_kodovani == Kodovani::Utf8)
        return RozeberUtf8(m_data.constData() + misto.klic.zacatek, misto.klic.delka, true).hodnota;
    return Rozeber(Dekoduj(misto.klic)).hodnota;
}

QString IniSoubor::CtiText(const QString &sekce, const QString &klic, const QString &vychozi) const
{
    return Hodnota(sekce, klic).value_or(vychozi);
}

qint32 IniSoubor::CtiCislo(const QString &sekce, const QString &klic, qint32 vychozi) const
{
    const auto hodnota = Hodnota(sekce, klic);
    if (!hodnota)
        return vychozi;
    bool ok = false;
    const int cislo = hodnota->toInt(&ok, 10);
    return ok ? cislo : vychozi;
}

bool IniSoubor::CtiLogickou(const QString &sekce, const QString &klic, bool vychozi) const
{
    const auto hodnota = Hodnota(sekce, klic);
    if (!hodnota || hodnota->isEmpty())
        return vychozi;
    return hodnota->front() == u'1';
}

void IniSoubor::ZapisText(const QString &sekce, const QString &klic, const QString &hodnota)
{
    if (m_kodovani != Kodovani::Utf8 && m_data.size() % 2 != 0)
        m_data.chop(1); // half a character cannot be kept in front of new text

    const QByteArray radek = Zakoduj(klic + u'=' + ZapisovanaHodnota(hodnota));
    const Misto misto = Najdi(sekce, klic);
    if (misto.nalezen) {
        m_data.replace(misto.klic.zacatek, misto.klic.delka, radek);
        return;
    }
    const QByteArray konec = KonecRadku();
    if (misto.sekceNalezena) {
        const Radek &za = misto.posledniVSekci;
        const qsizetype kam = za.zacatek + za.delka + za.konec;
        // After a last line without a line end the new line keeps that style.
        m_data.insert(kam, za.konec == 0 ? konec + radek : radek + konec);
        return;
    }
    QByteArray pridat;
    if (!misto.souborPrazdny) {
        if (misto.posledni.konec == 0)
            pridat += konec;
        if (!misto.posledniPrazdny)
            pridat += konec;
    }
    pridat += Zakoduj(u'[' + sekce + u']') + konec + radek + konec;
    m_data += pridat;
}

void IniSoubor::ZapisCislo(const QString &sekce, const QString &klic, qint32 hodnota)
{
    ZapisText(sekce, klic, QString::number(hodnota));
}

void IniSoubor::ZapisLogickou(const QString &sekce, const QString &klic, bool hodnota)
{
    ZapisText(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

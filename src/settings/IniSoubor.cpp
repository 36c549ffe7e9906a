#include "settings/IniSoubor.h"

#include "common/DuvodChyby.h"
#include "common/ObycejnySoubor.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

namespace {
const char *const Kodovani1250 = "windows-1250";

const QByteArrayView ZnackaUtf8("\xEF\xBB\xBF", 3);
const QByteArrayView ZnackaUtf16LE("\xFF\xFE", 2);
const QByteArrayView ZnackaUtf16BE("\xFE\xFF", 2);
const QByteArrayView ZnackaUtf32LE("\xFF\xFE\x00\x00", 4);
const QByteArrayView ZnackaUtf32BE("\x00\x00\xFE\xFF", 4);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF,
// no sequence cut short.
bool JePlatneUtf8(QByteArrayView data)
{
    const auto *b = reinterpret_cast<const unsigned char *>(data.data());
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype delka = 0;
        unsigned char dolni = 0x80;
        unsigned char horni = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            delka = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            delka = 3;
            if (c == 0xE0)
                dolni = 0xA0;
            else if (c == 0xED)
                horni = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            delka = 4;
            if (c == 0xF0)
                dolni = 0x90;
            else if (c == 0xF4)
                horni = 0x8F;
        } else {
            return false;
        }
        if (i + delka > n || b[i + 1] < dolni || b[i + 1] > horni)
            return false;
        for (qsizetype k = 2; k < delka; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return false;
        i += delka;
    }
    return true;
}

// One converter each, kept: opening one costs more than converting a line.
QString Z1250(QByteArrayView bajty)
{
    thread_local QStringDecoder dekoder(Kodovani1250, QStringConverter::Flag::Stateless);
    return dekoder.decode(bajty);
}

QByteArray Do1250(const QString &text)
{
    thread_local QStringEncoder koder(Kodovani1250, QStringConverter::Flag::Stateless);
    return koder.encode(text);
}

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

QString Nazev(const QString &cesta)
{
    return QStringLiteral("„") + cesta + QStringLiteral("“");
}
} // namespace

IniSoubor IniSoubor::ZObsahu(const QByteArray &obsah)
{
    IniSoubor ini;
    // UTF-32 LE first: its mark begins with the one of UTF-16 LE.
    const std::pair<QByteArrayView, Kodovani> znacky[] = {
        {ZnackaUtf8, Kodovani::Utf8},       {ZnackaUtf32LE, Kodovani::Utf32LE}, {ZnackaUtf32BE, Kodovani::Utf32BE},
        {ZnackaUtf16LE, Kodovani::Utf16LE}, {ZnackaUtf16BE, Kodovani::Utf16BE}};
    for (const auto &[znacka, kodovani] : znacky) {
        if (obsah.startsWith(znacka)) {
            ini.m_znackaPoradi = true;
            ini.m_kodovani = kodovani;
            ini.m_data = obsah.mid(znacka.size());
            return ini;
        }
    }
    ini.m_data = obsah;
    if (!JePlatneUtf8(obsah))
        ini.m_kodovani = Kodovani::Windows1250;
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
        errno = 0;
        const qint64 precteno = soubor.read(blok.data(), blok.size());
        if (precteno < 0) {
            const int cislo = errno;
            throw VelmoraChyba(QStringLiteral("Soubor %1 nelze přečíst: %2.")
                                   .arg(Nazev(cesta), DuvodChybyCteni(soubor, cislo)));
        }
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
        return ZnackaUtf8.toByteArray() + m_data;
    case Kodovani::Utf16LE:
        return ZnackaUtf16LE.toByteArray() + m_data;
    case Kodovani::Utf16BE:
        return ZnackaUtf16BE.toByteArray() + m_data;
    case Kodovani::Utf32LE:
        return ZnackaUtf32LE.toByteArray() + m_data;
    case Kodovani::Utf32BE:
        return ZnackaUtf32BE.toByteArray() + m_data;
    case Kodovani::Windows1250:
        break;
    }
    return m_data;
}

void IniSoubor::Uloz(const QString &cesta) const
{
    const QByteArray obsah = Obsah();
    QSaveFile soubor(cesta);
    // Unbuffered: a short write must be seen here. Qt's buffer flush inside
    // commit() does not report one and would replace the file with a part.
    const auto nelzeUlozit = [&](const QString &duvod) {
        return VelmoraChyba(QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nazev(cesta), duvod));
    };
    errno = 0;
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int cislo = errno;
        throw nelzeUlozit(DuvodChybyZapisu(soubor, cislo));
    }
    errno = 0;
    const qint64 zapsano = soubor.write(obsah);
    if (zapsano != obsah.size()) {
        const int cislo = errno;
        const QString duvod = soubor.error() != QFileDevice::NoError || cislo != 0
                                  ? DuvodChybyZapisu(soubor, cislo)
                                  : QStringLiteral("zápis se nepodařilo dokončit (zapsáno %1 z %2 bajtů)")
                                        .arg(qMax<qint64>(zapsano, 0))
                                        .arg(obsah.size());
        soubor.cancelWriting();
        throw nelzeUlozit(duvod);
    }
    errno = 0;
    if (!soubor.commit()) {
        const int cislo = errno;
        throw nelzeUlozit(DuvodChybyZapisu(soubor, cislo));
    }
}

qsizetype IniSoubor::SirkaZnaku() const
{
    switch (m_kodovani) {
    case Kodovani::Utf16LE:
    case Kodovani::Utf16BE:
        return 2;
    case Kodovani::Utf32LE:
    case Kodovani::Utf32BE:
        return 4;
    case Kodovani::Utf8:
    case Kodovani::Windows1250:
        break;
    }
    return 1;
}

char32_t IniSoubor::Jednotka(qsizetype i) const
{
    const auto *b = reinterpret_cast<const unsigned char *>(m_data.constData() + i);
    switch (m_kodovani) {
    case Kodovani::Utf16LE:
        return char32_t(b[0] | (b[1] << 8));
    case Kodovani::Utf16BE:
        return char32_t((b[0] << 8) | b[1]);
    case Kodovani::Utf32LE:
        return char32_t(b[0]) | (char32_t(b[1]) << 8) | (char32_t(b[2]) << 16) | (char32_t(b[3]) << 24);
    case Kodovani::Utf32BE:
        return (char32_t(b[0]) << 24) | (char32_t(b[1]) << 16) | (char32_t(b[2]) << 8) | char32_t(b[3]);
    case Kodovani::Utf8:
    case Kodovani::Windows1250:
        break;
    }
    return b[0];
}

bool IniSoubor::DalsiRadek(qsizetype od, Radek &radek) const
{
    const qsizetype velikost = m_data.size();
    if (od >= velikost)
        return false;
    const char *d = m_data.constData();
    radek = Radek{od, 0, 0};
    const qsizetype sirka = SirkaZnaku();
    if (sirka == 1) {
        qsizetype i = od;
        while (i < velikost && d[i] != '\n' && d[i] != '\r')
            ++i;
        radek.delka = i - od;
        if (i < velikost)
            radek.konec = (d[i] == '\r' && i + 1 < velikost && d[i + 1] == '\n') ? 2 : 1;
        return true;
    }
    qsizetype i = od;
    while (i + sirka <= velikost && Jednotka(i) != U'\n' && Jednotka(i) != U'\r')
        i += sirka;
    if (i + sirka > velikost) {
        radek.delka = velikost - od; // a cut last character stays with the last line
        return true;
    }
    radek.delka = i - od;
    radek.konec = (Jednotka(i) == U'\r' && i + 2 * sirka <= velikost && Jednotka(i + sirka) == U'\n') ? 2 * sirka
                                                                                                     : sirka;
    return true;
}

QString IniSoubor::Dekoduj(const Radek &radek) const
{
    const char *d = m_data.constData() + radek.zacatek;
    if (m_kodovani == Kodovani::Utf8)
        return QString::fromUtf8(d, radek.delka);
    if (m_kodovani == Kodovani::Windows1250)
        return Z1250(QByteArrayView(d, radek.delka));
    const qsizetype sirka = SirkaZnaku();
    QString text;
    text.reserve(radek.delka / sirka + 1);
    for (qsizetype i = radek.zacatek; i + sirka <= radek.zacatek + radek.delka; i += sirka) {
        const char32_t u = Jednotka(i);
        if (sirka == 2) {
            text += QChar(char16_t(u));
        } else if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            text += QChar(QChar::ReplacementCharacter);
        } else if (QChar::requiresSurrogates(u)) {
            text += QChar(QChar::highSurrogate(u));
            text += QChar(QChar::lowSurrogate(u));
        } else {
            text += QChar(char16_t(u));
        }
    }
    // Part of a character at the file's end shows as one that cannot be
    // read, the way a decoder marks it, rather than vanish.
    if (radek.delka % sirka != 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

QByteArray IniSoubor::Zakoduj(const QString &text) const
{
    switch (m_kodovani) {
    case Kodovani::Utf8:
        return text.toUtf8();
    case Kodovani::Windows1250:
        return Do1250(text);
    case Kodovani::Utf16LE:
    case Kodovani::Utf16BE: {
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
    case Kodovani::Utf32LE:
    case Kodovani::Utf32BE:
        break;
    }
    QByteArray bajty;
    const bool le = m_kodovani == Kodovani::Utf32LE;
    for (const char32_t u : text.toUcs4()) {
        const char b[4] = {char(u >> 24), char((u >> 16) & 0xFF), char((u >> 8) & 0xFF), char(u & 0xFF)};
        for (int k = 0; k < 4; ++k)
            bajty.append(le ? b[3 - k] : b[k]);
    }
    return bajty;
}

void IniSoubor::PrevedNaUtf8Pro(const QString &hodnota, const QString &radek)
{
    if (m_kodovani != Kodovani::Windows1250 || Z1250(Do1250(radek)) == radek)
        return;
    // The code page lacks a character of the new value: the file becomes
    // UTF-8, which holds every letter it had too (even the bytes the code
    // page leaves unassigned have a character each). Should a byte ever not
    // come back from that, the value is refused rather than the file harmed.
    const QString cely = Z1250(m_data);
    if (Do1250(cely) != m_data)
        throw VelmoraChyba(QStringLiteral("Text „%1“ nelze zapsat: soubor je v kódování windows-1250, "
                                          "které některé jeho znaky nepojme.")
                               .arg(hodnota));
    m_data = cely.toUtf8();
    m_kodovani = Kodovani::Utf8;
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
    VlozRadekKlice(sekce, klic, hodnota);
    // Once the bytes that were no UTF-8 are gone (they stood in the lines
    // just written), the next load would take the file for UTF-8 and read
    // its letters otherwise: it becomes UTF-8 now, with the same text.
    if (m_kodovani == Kodovani::Windows1250 && JePlatneUtf8(m_data)) {
        m_data = Z1250(m_data).toUtf8();
        m_kodovani = Kodovani::Utf8;
    }
}

void IniSoubor::VlozRadekKlice(const QString &sekce, const QString &klic, const QString &hodnota)
{
    // Part of a character cannot be kept in front of new text.
    if (const qsizetype navic = m_data.size() % SirkaZnaku(); navic != 0)
        m_data.chop(navic);

    const QString text = klic + u'=' + ZapisovanaHodnota(hodnota);
    PrevedNaUtf8Pro(hodnota, u'[' + sekce + u']' + text);
    const QByteArray radek = Zakoduj(text);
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

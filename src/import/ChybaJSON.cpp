/*
 * Turns the JSON parser's English exception text into Czech messages by matching its fixed
 * phrases. MistoVeZprave takes the line and column out of the message. Popis strips the bracketed
 * exception id and the "parse error …:" prefix, then hands the rest to Syntaxe. Syntaxe splits
 * that rest into context, lexer finding, last token read and expected token, and rebuilds each
 * part in Czech through Kontext, Lexer and Prvek. A phrase that matches no entry becomes "chybný
 * zápis" or "neznámý prvek".
 */
#include "import/ChybaJSON.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace ChybaJSON {

namespace {

QString Text(const std::string &text)
{
    // The size is passed explicitly, so the whole string is decoded as UTF-8 and not only the part
    // up to a first NUL byte.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Uvozovky(const QString &text)
{
    // Encloses text in Czech quotation marks „…“, as the messages show tokens and numbers.
    return QStringLiteral("„%1“").arg(text);
}

// What the parser calls the parts of a JSON text.
QString Prvek(const QString &anglicky)
{
    // Names must match whole strings exactly; the 15 in the type must be raised when an entry is
    // added, as one initializer too many does not compile.
    static const std::array<std::pair<const char *, const char *>, 15> nazvy{{
        {"true literal", "hodnota true"},
        {"false literal", "hodnota false"},
        {"null literal", "hodnota null"},
        {"string literal", "řetězec"},
        {"number literal", "číslo"},
        {"'['", "„[“"},
        {"'{'", "„{“"},
        {"']'", "„]“"},
        {"'}'", "„}“"},
        {"':'", "„:“"},
        {"','", "„,“"},
        {"<parse error>", "chybný zápis"},
        {"end of input", "konec textu"},
        {"'[', '{', or a literal", "„[“, „{“ nebo hodnota"},
        {"<uninitialized>", "nic"},
    }};
    for (const auto &[en, cs] : nazvy)
        if (anglicky == QLatin1String(en))
            return QString::fromUtf8(cs);
    return QStringLiteral("neznámý prvek");
}

QString Kontext(const QString &anglicky)
{
    // Context words become Czech genitives that follow "chyba v zápisu"; an empty context (a
    // message without "while parsing") or an unknown one reads as "dokumentu".
    if (anglicky == u"value")
        return QStringLiteral("hodnoty");
    if (anglicky == u"object key")
        return QStringLiteral("klíče objektu");
    if (anglicky == u"object separator")
        return QStringLiteral("dvojtečky za klíčem objektu");
    if (anglicky == u"object")
        return QStringLiteral("objektu");
    if (anglicky == u"array")
        return QStringLiteral("pole");
    return QStringLiteral("dokumentu");
}

// The lexer's own finding.
QString Lexer(const QString &anglicky)
{
    // Tried before the table because the code point varies: a message starting "invalid string:
    // control character U+0009" gives the capture 0009, and both %1 take that capture.
    static const QRegularExpression ridici(QStringLiteral("^invalid string: control character U\\+([0-9A-F]{4})"));
    const QRegularExpressionMatch znak = ridici.match(anglicky);
    if (znak.hasMatch())
        return QStringLiteral("řídicí znak U+%1 musí být v řetězci zapsán jako \\u%1").arg(znak.captured(1));
    static const std::array<std::pair<const char *, const char *>, 12> zpravy{{
        {"invalid literal", "neplatný zápis hodnoty"},
        {"invalid string: missing closing quote", "řetězec nemá koncové uvozovky"},
        {"invalid string: '\\u' must be followed by 4 hex digits",
         "za \\u v řetězci musí následovat čtyři šestnáctkové číslice"},
        {"invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
         "v řetězci chybí druhá polovina náhradního páru (U+DC00 až U+DFFF)"},
        {"invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
         "v řetězci chybí první polovina náhradního páru (U+D800 až U+DBFF)"},
        {"invalid string: forbidden character after backslash", "za zpětným lomítkem v řetězci je nepovolený znak"},
        {"invalid string: ill-formed UTF-8 byte", "neplatný bajt UTF-8"},
        {"invalid number; expected digit after '-'", "neplatné číslo: za „-“ chybí číslice"},
        {"invalid number; expected digit after '.'", "neplatné číslo: za desetinnou tečkou chybí číslice"},
        {"invalid number; expected '+', '-', or digit after exponent",
         "neplatné číslo: za exponentem chybí „+“, „-“ nebo číslice"},
        {"invalid number; expected digit after exponent sign", "neplatné číslo: za znaménkem exponentu chybí číslice"},
        {"invalid BOM; must be 0xEF 0xBB 0xBF if given",
         "neplatná značka pořadí bajtů (povolena je jen UTF-8: EF BB BF)"},
    }};
    for (const auto &[en, cs] : zpravy)
        if (anglicky == QLatin1String(en))
            return QString::fromUtf8(cs);
    // Matched by prefix, since the messages about comments differ in their endings.
    if (anglicky.startsWith(u"invalid comment"))
        return QStringLiteral("komentáře JSON nepřipouští");
    return QStringLiteral("chybný zápis");
}

// "syntax error while parsing CONTEXT - REST" in Czech.
QString Syntaxe(const QString &detail)
{
    // The lazy, optional context stops at the first " - "; DotMatchesEverything lets the rest run
    // across line breaks inside an echoed token.
    static const QRegularExpression tvar(QStringLiteral("^syntax error (?:while parsing (.*?) )?- (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = tvar.match(detail);
    if (!m.hasMatch())
        return QStringLiteral("chybný zápis");
    // The lexer's own message may say "expected" too; the parser's part
    // follows the token last read.
    QString zbytek = m.captured(2);
    QString ocekavano;
    const bool necekane = zbytek.startsWith(QLatin1String("unexpected "));
    // An "unexpected" message has no last-read part; otherwise the lexer's finding ends where ";
    // last read: '" begins.
    const qsizetype precteno = necekane ? -1 : zbytek.indexOf(QLatin1String("; last read: '"));
    // lastIndexOf, with the token's closing quote, finds the parser's own final "expected" even
    // when the echoed token contains that phrase; ocek > precteno then drops an "expected" that
    // lies inside the lexer's finding.
    const qsizetype ocek = necekane ? zbytek.indexOf(QLatin1String("; expected "))
                           : precteno >= 0 ? zbytek.lastIndexOf(QLatin1String("'; expected ")) : -1;
    if (ocek >= 0 && (necekane || ocek > precteno)) {
        // 11 and 12 are the lengths of "; expected " and "'; expected ". E.g. "unexpected ']';
        // expected '[', '{', or a literal" gives the expected part „[“, „{“ nebo hodnota and cuts
        // zbytek to "unexpected ']'". Keeping ocek + 1 keeps the token's closing quote.
        const qsizetype od = ocek + (necekane ? 11 : 12);
        ocekavano = Prvek(zbytek.sliced(od));
        zbytek.truncate(necekane ? ocek : ocek + 1);
    }
    QString vysledek = QStringLiteral("chyba v zápisu %1 – ").arg(Kontext(m.captured(1)));
    if (zbytek.startsWith(QLatin1String("unexpected "))) {
        // 11 skips "unexpected ", so "']'" is passed to Prvek and becomes „]“.
        vysledek += QStringLiteral("nalezeno: %1").arg(Prvek(zbytek.sliced(11)));
    } else {
        // E.g. "invalid literal; last read: 'tru'" gives Lexer("invalid literal"), then the token
        // tru, since 14 is the length of "; last read: '".
        vysledek += Lexer(precteno < 0 ? zbytek : zbytek.first(precteno));
        if (precteno >= 0) {
            QString token = zbytek.sliced(precteno + 14);
            if (token.endsWith(u'\''))
                token.chop(1);
            // Long tokens are cut to 40 characters plus an ellipsis so the message stays short.
            constexpr qsizetype Nejvyse = 40;
            if (token.size() > Nejvyse)
                token = token.first(Nejvyse) + QStringLiteral("…");
            vysledek += QStringLiteral(" (naposledy přečteno: %1)").arg(Uvozovky(token));
        }
    }
    if (!ocekavano.isEmpty())
        vysledek += QStringLiteral("; očekáváno: %1").arg(ocekavano);
    return vysledek + u'.';
}

} // namespace

bool MistoVeZprave(const std::string &zprava, Misto &misto)
{
    static const QRegularExpression tvar(QStringLiteral(" at line (\\d+), column (\\d+): "));
    const QRegularExpressionMatch m = tvar.match(Text(zprava));
    if (!m.hasMatch())
        return false;
    misto = {m.captured(1).toLongLong(), m.captured(2).toLongLong()};
    return true;
}

QString Popis(const std::string &zprava, const Misto &misto)
{
    QString detail = Text(zprava);
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    if (detail.startsWith(u'[')) {
        // konec > 0 needs a closing "] " after the opening bracket; without one the text is left
        // as it is.
        const qsizetype konec = detail.indexOf(QLatin1String("] "));
        if (konec > 0)
            detail.remove(0, konec + 2);
    }
    const qsizetype dvojtecka = detail.indexOf(QLatin1String(": "));
    if (detail.startsWith(QLatin1String("parse error")) && dvojtecka > 0)
        detail.remove(0, dvojtecka + 2);

    QString vysledek = QStringLiteral("řádek %1, sloupec %2: ").arg(misto.radek).arg(misto.sloupec);
    // 25 is the length of "number overflow parsing '"; the closing quote is dropped, so '1e999' is
    // shown as „1e999“.
    if (detail.startsWith(QLatin1String("number overflow parsing '"))) {
        QString cislo = detail.sliced(25);
        if (cislo.endsWith(u'\''))
            cislo.chop(1);
        return vysledek + QStringLiteral("číslo %1 je příliš velké.").arg(Uvozovky(cislo));
    }
    return vysledek + Syntaxe(detail);
}

} // namespace ChybaJSON

#pragma once
// Reads a PDF back with poppler-utils (pdftotext, pdfinfo, pdffonts), as a
// reader of the printout would see it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString VystupNastroje(const QString &nastroj, const QStringList &argumenty)
{
    QProcess proces;
    proces.start(nastroj, argumenty);
    if (!proces.waitForFinished(120000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// The text with its layout; lines trimmed of the blanks at their ends.
inline QString TextPdf(const QString &soubor)
{
    return VystupNastroje(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), soubor, QStringLiteral("-")});
}

inline int StranPdf(const QString &soubor)
{
    const QRegularExpression strany(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = strany.match(VystupNastroje(QStringLiteral("pdfinfo"), {soubor}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString InfoPdf(const QString &soubor)
{
    return VystupNastroje(QStringLiteral("pdfinfo"), {soubor});
}

// pdffonts' table without its two heading lines: one line a font.
inline QStringList FontyPdf(const QString &soubor)
{
    QStringList radky = VystupNastroje(QStringLiteral("pdffonts"), {soubor}).split(u'\n', Qt::SkipEmptyParts);
    return radky.mid(2);
}

// Runs of blanks as one: pdftotext's columns depend on the widths of the text.
inline QString BezMezer(QString text)
{
    static const QRegularExpression mezery(QStringLiteral("[ \\t]+"));
    return text.replace(mezery, QStringLiteral(" "));
}

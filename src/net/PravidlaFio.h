#pragma once
#include <QtGlobal>

// What the bank's import interface allows, kept before anything is sent.

// The one address a token is ever sent to. Only tests reach another one, through
// CilOdeslani's constructor; no file, setting or environment variable can.
inline constexpr char AdresaImportuFio[] = "https://fioapi.fio.cz/v1/rest/import/";

// The bank refuses a file over 2 MB (its error 13).
inline constexpr qint64 NejvetsiDavkaFio = 2 * 1024 * 1024;

// One token may be used once in 30 seconds; sooner, the bank answers HTTP 409.
inline constexpr qint64 OdstupPouzitiTokenuMs = 30'000;

// Tokens the bank issues: 64 letters and digits.
inline constexpr int DelkaTokenuFio = 64;

// No byte for this long, and the transfer is given up (never repeated).
inline constexpr int CasovyLimitOdeslaniMs = 60'000;

// The answer is a short XML document; anything larger is not the bank's.
inline constexpr qint64 NejvetsiOdpovedFio = 1024 * 1024;

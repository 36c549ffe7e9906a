#pragma once
// Only for the core's own sources: the reader is nlohmann's SAX interface.
#include <QString>

class CtenarJSON;
class QFile;

// The fast road through a JSON order file: simdjson's on-demand parser walks
// the file's top-level array a few MiB of whole elements at a time and hands
// `ctenar` the same events, in the same order, that nlohmann's SAX parser
// would give it for the same text. It decides only what it can decide the
// same way: false when the file is no array, is not valid JSON, or holds
// something its own checks do not cover (a number out of range, a lone
// surrogate escape, nesting past simdjson's depth). Then `ctenar` holds
// partial work and the caller reads the file again on nlohmann's road, which
// words the error with its line and column. Throws VelmoraChyba when the
// file cannot be read.
bool PrectiJsonRychle(QFile &soubor, const QString &nazev, CtenarJSON &ctenar);

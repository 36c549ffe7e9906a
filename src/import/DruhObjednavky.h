#pragma once
#include <QString>

#include <optional>

// The three kinds of order file, each with its reader.
enum class DruhObjednavky { XML, JSON, CSV };

// The kind a file's extension names, in any letter case: .xml, .json, and
// .csv, .tsv or .txt for the tab-separated reader. No value for any other.
std::optional<DruhObjednavky> DruhPodlePripony(const QString &soubor);

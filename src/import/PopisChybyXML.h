#pragma once
#include <QString>

// The XML parser's reason for refusing a document, as a Czech sentence for
// the message: expat's error code (XML_Error), and for a document that ends
// too early whether its document element had begun.
QString PopisChybyXML(int kod, bool korenZacal);

#pragma once
#include <QIODevice>

// An output that takes every byte and keeps none: the composer run once
// only to learn what it would write.
class ZahozenyVystup : public QIODevice
{
public:
    ZahozenyVystup() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 delka) override { return delka; }
};

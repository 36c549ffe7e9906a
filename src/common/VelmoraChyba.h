#pragma once
#include <QString>
#include <stdexcept>

// The one exception type of the core. Its message is Czech and meant for the
// user: the file, the line or record where known, then the detail.
class VelmoraChyba : public std::runtime_error
{
public:
    explicit VelmoraChyba(const QString &zprava)
        : std::runtime_error(zprava.toStdString()), m_zprava(zprava) {}

    const QString &Zprava() const noexcept { return m_zprava; }

private:
    QString m_zprava;
};

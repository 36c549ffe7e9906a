/*
 * Keeps the payment table as one UTF-8 byte row per record, fields joined by a separator byte, and
 * serves it to Qt views as a QAbstractTableModel. Rows the views know live in m_radky; while a
 * Davka is open, added rows wait in m_cekajici and reach the views in one insertion when the
 * outermost Davka ends. A running amount total (m_celkem plus a count of unparsable amounts) is
 * kept by adds, removals, swaps and amount edits while m_celkemPlatny is set; otherwise
 * CelkemHalere recounts it.
 */
#include "table/TabulkaPlateb.h"

#include "table/SloupceMrizky.h"
#include "table/TextNaCislo.h"
#include "common/TextUtf8.h"
#include "common/VelmoraChyba.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// No UTF-8 encoding of text contains this byte, so fields encoded from QString never collide with
// it.
constexpr char Oddelovac = char(0xFF);

QByteArray PrazdnyRadek()
{
    // An empty record is only the separators between empty fields.
    return QByteArray(TabulkaPlateb::PocetSloupcu - 1, Oddelovac);
}

// Start and end of field `sloupec` (1..7) inside the row's bytes.
std::pair<qsizetype, qsizetype> Meze(const QByteArray &radek, int sloupec)
{
    qsizetype zacatek = 0;
    for (int i = 1; i < sloupec; ++i)
        zacatek = radek.indexOf(Oddelovac, zacatek) + 1;
    qsizetype konec = radek.indexOf(Oddelovac, zacatek);
    if (konec < 0)
        konec = radek.size();
    return {zacatek, konec};
}
} // namespace

TabulkaPlateb::TabulkaPlateb(QObject *parent) : QAbstractTableModel(parent)
{
    // dataChanged, rowsInserted, rowsRemoved and modelReset each move m_verze on and emit
    // ObsahZmenen.
    const auto zmena = [this] {
        ++m_verze;
        emit ObsahZmenen();
    };
    connect(this, &QAbstractItemModel::dataChanged, this, zmena);
    connect(this, &QAbstractItemModel::rowsInserted, this, zmena);
    connect(this, &QAbstractItemModel::rowsRemoved, this, zmena);
    connect(this, &QAbstractItemModel::modelReset, this, zmena);
}

int TabulkaPlateb::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

int TabulkaPlateb::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QVariant TabulkaPlateb::data(const QModelIndex &index, int role) const
{
    // Views address only m_radky; rows waiting in a Davka are not reachable here.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Model columns are 0-based, fields 1-based.
        return Pole(m_radky[std::size_t(index.row())], index.column() + 1);
    case Qt::TextAlignmentRole:
        return int(SloupceMrizky::Zarovnani(index.column() + 1) | Qt::AlignVCenter);
    }
    return {};
}

bool TabulkaPlateb::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    // Any text is accepted; NastavBunku keeps the total and emits dataChanged.
    NastavBunku(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags TabulkaPlateb::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant TabulkaPlateb::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return SloupceMrizky::Titulek(section + 1);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

int TabulkaPlateb::PocetZaznamu() const
{
    // Counts waiting batch rows too, unlike rowCount; record numbers 1..PocetZaznamu reach both
    // vectors through Radek.
    return int(m_radky.size() + m_cekajici.size());
}

int TabulkaPlateb::PridejRadek()
{
    return PridejHotovyRadek(PrazdnyRadek());
}

int TabulkaPlateb::PridejRadek(const std::array<QStringView, TPolozka::PocetPoli> &pole)
{
    return PridejHotovyRadek(SlozRadek(pole));
}

QByteArray TabulkaPlateb::SlozRadek(const std::array<QStringView, TPolozka::PocetPoli> &pole)
{
    // Encoded into a scratch buffer first, so that the row itself is
    // allocated once at its exact size; a usual row's fits on the stack.
    qsizetype nejvic = PocetSloupcu - 1;
    for (const QStringView p : pole)
        nejvic += p.size() * 3;
    // Each UTF-16 unit becomes at most three UTF-8 bytes, so nejvic bounds the output: a field of
    // 10 units reserves 30 bytes.
    QVarLengthArray<char, 1024> pracovni(nejvic);
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char *kam = pracovni.data();
    for (std::size_t i = 0; i < pole.size(); ++i) {
        if (i > 0)
            *kam++ = Oddelovac;
        kam = koder.appendToBuffer(kam, pole[i]);
    }
    // The row gets only the bytes written, not the reserved bound.
    return QByteArray(pracovni.constData(), kam - pracovni.constData());
}

QByteArray TabulkaPlateb::SlozRadekUtf8(const std::array<QByteArrayView, TPolozka::PocetPoli> &pole)
{
    qsizetype delka = PocetSloupcu - 1;
    for (const QByteArrayView p : pole)
        delka += p.size();
    // Sized exactly from separators plus field byte lengths, so no reallocation follows.
    QByteArray radek(delka, Qt::Uninitialized);
    char *kam = radek.data();
    for (std::size_t i = 0; i < pole.size(); ++i) {
        if (i > 0)
            *kam++ = Oddelovac;
        // An empty view may have a null data pointer, which memcpy must not receive.
        if (!pole[i].isEmpty())
            std::memcpy(kam, pole[i].data(), std::size_t(pole[i].size()));
        kam += pole[i].size();
    }
    return radek;
}

void TabulkaPlateb::PridejRadky(std::vector<QByteArray> &&radky)
{
    // The Davka holds the batch open and marks the total stale; the rows reach the views only when
    // it and any enclosing Davka end.
    Davka davka(*this);
    // Into an empty queue the vector is swapped in whole, with no per-row moves.
    if (m_cekajici.empty())
        m_cekajici.swap(radky);
    else
        m_cekajici.insert(m_cekajici.end(), std::make_move_iterator(radky.begin()),
                          std::make_move_iterator(radky.end()));
    // The caller's vector is left empty either way.
    radky.clear();
}

int TabulkaPlateb::PridejHotovyRadek(QByteArray &&radek)
{
    // Inside a batch the row only queues; PocetZaznamu counts it, so the returned number is its
    // record number in both branches.
    if (m_davky > 0) {
        m_cekajici.push_back(std::move(radek));
    } else {
        const int r = int(m_radky.size());
        beginInsertRows({}, r, r);
        PripoctiRadek(radek, +1);
        m_radky.push_back(std::move(radek));
        endInsertRows();
    }
    return PocetZaznamu();
}

void TabulkaPlateb::ZrusRadky()
{
    beginResetModel();
    m_radky.clear();
    // Gives back the vector's capacity, which a large import can leave big.
    m_radky.shrink_to_fit();
    m_cekajici.clear();
    // Nothing left to sum; inside a Davka rows may still come.
    m_celkem.Vynuluj();
    m_castekMimoRozsah = 0;
    // An empty table sums to zero, so the total is valid again unless a batch may still add rows.
    m_celkemPlatny = m_davky == 0;
    endResetModel();
}

std::vector<int> TabulkaPlateb::UpravCisla(std::vector<int> radky, int pocet)
{
    // Keeps existing numbers only, sorted and unique: {5, 2, 9, 2} with pocet 6 becomes {2, 5}.
    std::erase_if(radky, [pocet](int r) { return r < 1 || r > pocet; });
    std::sort(radky.begin(), radky.end());
    radky.erase(std::unique(radky.begin(), radky.end()), radky.end());
    return radky;
}

int TabulkaPlateb::OdeberRadky(std::vector<int> radky)
{
    // Rows of a running Davka are not in the views yet; they are never
    // offered for removal.
    return int(VyjmiRadky(UpravCisla(std::move(radky), int(m_radky.size()))).size());
}

namespace {
// Runs of neighbouring rows as [first, last], 0-based, of ascending numbers.
std::vector<std::pair<int, int>> Useky(const std::vector<int> &radky)
{
    std::vector<std::pair<int, int>> useky;
    for (const int r : radky) {
        // A row right after the run's 0-based end extends it: 1-based rows 3, 4, 5, 9 give [2, 4]
        // and [8, 8].
        if (!useky.empty() && useky.back().second == r - 2)
            useky.back().second = r - 1;
        else
            useky.emplace_back(r - 1, r - 1);
    }
    return useky;
}

// Each run moves the rows behind it, so past a few dozen runs one pass over
// the table, announced as a reset, is the quicker road.
constexpr std::size_t NejvicUseku = 64;
} // namespace

std::vector<QByteArray> TabulkaPlateb::VyjmiRadky(const std::vector<int> &radky)
{
    std::vector<QByteArray> vyjmute;
    if (radky.empty())
        return vyjmute;
    // Expects radky sorted, unique and 1-based, as UpravCisla makes them.
    Q_ASSERT(radky.back() <= int(m_radky.size()));
    vyjmute.reserve(radky.size());

    // The running total loses exactly the removed rows' amounts.
    if (m_celkemPlatny)
        for (const int r : radky)
            PripoctiRadek(m_radky[std::size_t(r - 1)], -1);

    const std::vector<std::pair<int, int>> useky = Useky(radky);
    if (useky.size() <= NejvicUseku) {
        // Every removed row is moved out first, in ascending order, before any erase shifts the
        // indices.
        for (const auto &[prvni, posledni] : useky)
            for (int i = prvni; i <= posledni; ++i)
                vyjmute.push_back(std::move(m_radky[std::size_t(i)]));
        // Runs are erased from last to first so the earlier runs' indices still hold.
        for (auto u = useky.rbegin(); u != useky.rend(); ++u) {
            beginRemoveRows({}, u->first, u->second);
            m_radky.erase(m_radky.begin() + u->first, m_radky.begin() + u->second + 1);
            endRemoveRows();
        }
    } else {
        // One compacting pass: kept rows slide down to kam, removed ones are moved out in
        // ascending order.
        beginResetModel();
        std::size_t kam = 0;
        auto dalsi = radky.cbegin();
        for (std::size_t i = 0; i < m_radky.size(); ++i) {
            // dalsi walks the sorted numbers in step with i, so each test is constant time.
            if (dalsi != radky.cend() && std::size_t(*dalsi - 1) == i) {
                ++dalsi;
                vyjmute.push_back(std::move(m_radky[i]));
                continue;
            }
            if (kam != i)
                m_radky[kam] = std::move(m_radky[i]);
            ++kam;
        }
        m_radky.resize(kam);
        endResetModel();
    }
    return vyjmute;
}

void TabulkaPlateb::VlozRadky(const std::vector<int> &radky, std::vector<QByteArray> &&obsah)
{
    // obsah[k] becomes row radky[k]; the positions are final numbers in the table after the
    // insertion.
    Q_ASSERT(radky.size() == obsah.size());
    if (radky.empty())
        return;
    Q_ASSERT(radky.back() <= int(m_radky.size() + radky.size()));
    if (m_celkemPlatny)
        for (const QByteArray &radek : obsah)
            PripoctiRadek(radek, +1);

    const std::vector<std::pair<int, int>> useky = Useky(radky);
    if (useky.size() <= NejvicUseku) {
        // In ascending order every run lands where it belongs: the rows
        // before it are already in.
        auto zdroj = obsah.begin();
        for (const auto &[prvni, posledni] : useky) {
            beginInsertRows({}, prvni, posledni);
            const auto konec = zdroj + (posledni - prvni + 1);
            m_radky.insert(m_radky.begin() + prvni, std::make_move_iterator(zdroj), std::make_move_iterator(konec));
            zdroj = konec;
            endInsertRows();
        }
    } else {
        beginResetModel();
        std::vector<QByteArray> nove;
        nove.reserve(m_radky.size() + obsah.size());
        auto stare = m_radky.begin();
        auto dalsi = radky.cbegin();
        auto vkladany = obsah.begin();
        // A listed position takes the next inserted row, any other the next old row, keeping both
        // orders.
        for (std::size_t i = 0; i < m_radky.size() + obsah.size(); ++i) {
            if (dalsi != radky.cend() && std::size_t(*dalsi - 1) == i) {
                ++dalsi;
                nove.push_back(std::move(*vkladany++));
            } else {
                nove.push_back(std::move(*stare++));
            }
        }
        m_radky.swap(nove);
        endResetModel();
    }
    // The moved-from rows are dropped; the caller's vector ends empty.
    obsah.clear();
}

void TabulkaPlateb::VymenRadky(std::vector<std::pair<int, QByteArray>> &radky)
{
    // horni and dolni gather the lowest and highest changed indices, so one dataChanged covers
    // every swapped row.
    int horni = int(m_radky.size());
    int dolni = -1;
    for (auto &[cislo, bajty] : radky) {
        // Numbers outside the visible rows are skipped, and their bytes stay with the caller.
        if (cislo < 1 || cislo > int(m_radky.size()))
            continue;
        QByteArray &radek = m_radky[std::size_t(cislo - 1)];
        if (m_celkemPlatny) {
            PripoctiRadek(radek, -1);
            PripoctiRadek(bajty, +1);
        }
        // After the swap the caller holds each row's previous bytes.
        radek.swap(bajty);
        horni = std::min(horni, cislo - 1);
        dolni = std::max(dolni, cislo - 1);
    }
    if (dolni >= 0)
        emit dataChanged(index(horni, 0), index(dolni, PocetSloupcu - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TabulkaPlateb::VymenObsah(Obsah &obsah)
{
    // A Davka's rows are not the views' yet; the table hands over only
    // what they have seen.
    Q_ASSERT(m_davky == 0 && m_cekajici.empty());
    // Rows and total state are swapped together, so obsah afterwards holds the table's previous
    // content and total.
    beginResetModel();
    m_radky.swap(obsah.radky);
    std::swap(m_celkem, obsah.celkem);
    std::swap(m_castekMimoRozsah, obsah.castekMimoRozsah);
    std::swap(m_celkemPlatny, obsah.celkemPlatny);
    endResetModel();
}

QByteArray TabulkaPlateb::RadekSPolem(QByteArrayView radek, int sloupec, QStringView text)
{
    QByteArray novy = radek.toByteArray();
    NastavPole(novy, sloupec, text);
    return novy;
}

QByteArray *TabulkaPlateb::Radek(int radek)
{
    if (radek < 1 || radek > PocetZaznamu())
        return nullptr;
    const auto i = std::size_t(radek - 1);
    // Numbers past the visible rows index the waiting ones: with 3 visible and 2 waiting, record 5
    // is m_cekajici[1].
    return i < m_radky.size() ? &m_radky[i] : &m_cekajici[i - m_radky.size()];
}

QString TabulkaPlateb::Bunka(int sloupec, int radek) const
{
    if (sloupec < 1 || sloupec > PocetSloupcu)
        return {};
    auto *self = const_cast<TabulkaPlateb *>(this);
    const QByteArray *r = self->Radek(radek);
    return r ? Pole(*r, sloupec) : QString();
}

void TabulkaPlateb::NastavBunku(int sloupec, int radek, QStringView text)
{
    QByteArray *r = Radek(radek);
    if (sloupec < 1 || sloupec > PocetSloupcu || !r)
        throw VelmoraChyba(QStringLiteral("Buňka (sloupec %1, řádek %2) je mimo rozsah tabulky.")
                               .arg(sloupec)
                               .arg(radek));
    // Only the amount column affects the total, and only while it is kept: the old amount is taken
    // out, the new one added.
    const bool castka = sloupec == 3 && m_celkemPlatny;
    if (castka)
        PripoctiRadek(*r, -1);
    NastavPole(*r, sloupec, text);
    if (castka)
        PripoctiRadek(*r, +1);
    // Rows still waiting in a batch are unknown to the views, so no signal is sent for them.
    if (std::size_t(radek - 1) < m_radky.size()) {
        const QModelIndex i = index(radek - 1, sloupec - 1);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

TPolozka TabulkaPlateb::Polozka(int radek) const
{
    TPolozka p;
    const QByteArray *r = const_cast<TabulkaPlateb *>(this)->Radek(radek);
    if (!r)
        return p;
    // One pass over the row instead of a search per field.
    qsizetype zacatek = 0;
    for (int s = 1; s <= PocetSloupcu; ++s) {
        qsizetype konec = r->indexOf(Oddelovac, zacatek);
        if (konec < 0)
            konec = r->size();
        p.Pole(s) = TextZUtf8(QByteArrayView(r->constData() + zacatek, konec - zacatek));
        zacatek = konec + 1;
    }
    return p;
}

QByteArrayView TabulkaPlateb::RadekUtf8(int radek) const
{
    const QByteArray *r = const_cast<TabulkaPlateb *>(this)->Radek(radek);
    // The view points into the stored row and holds only until that row changes.
    return r ? QByteArrayView(*r) : QByteArrayView();
}

std::optional<qint64> TabulkaPlateb::CelkemHalere() const
{
    // A stale total is recounted over every row, visible and waiting.
    if (!m_celkemPlatny)
        PrepoctiCelkem();
    // A single unparsable amount makes the whole total unknown.
    if (m_castekMimoRozsah > 0)
        return std::nullopt;
    return m_celkem.Hodnota(NejvyssiHalere);
}

std::optional<qint64> TabulkaPlateb::HalereRadku(const QByteArray &radek)
{
    const auto [zacatek, konec] = Meze(radek, 3);
    // Column 3 holds the amount; HalereDoSouctu decides whether its text gives a value.
    return HalereDoSouctu(QByteArrayView(radek.constData() + zacatek, konec - zacatek));
}

void TabulkaPlateb::PripoctiRadek(const QByteArray &radek, int znamenko) const
{
    const std::optional<qint64> halere = HalereRadku(radek);
    // Unparsable amounts are counted, not summed, so removing such a row takes back exactly one.
    if (!halere)
        m_castekMimoRozsah += znamenko;
    else if (znamenko > 0)
        m_celkem.Pricti(*halere);
    else
        m_celkem.Odecti(*halere);
}

void TabulkaPlateb::PrepoctiCelkem() const
{
    m_celkem.Vynuluj();
    m_castekMimoRozsah = 0;
    for (const std::vector<QByteArray> *radky : {&m_radky, &m_cekajici})
        for (const QByteArray &radek : *radky)
            PripoctiRadek(radek, +1);
    // While rows are still being collected, cell writes do not keep it.
    m_celkemPlatny = m_davky == 0;
}

QString TabulkaPlateb::Pole(const QByteArray &radek, int sloupec)
{
    const auto [zacatek, konec] = Meze(radek, sloupec);
    return TextZUtf8(QByteArrayView(radek.constData() + zacatek, konec - zacatek));
}

void TabulkaPlateb::NastavPole(QByteArray &radek, int sloupec, QStringView text)
{
    const auto [zacatek, konec] = Meze(radek, sloupec);
    radek.replace(zacatek, konec - zacatek, text.toUtf8());
}

TabulkaPlateb::Davka::Davka(TabulkaPlateb &tabulka) : m_tabulka(tabulka)
{
    // Davka objects nest; only the outermost one's end publishes the queued rows.
    ++m_tabulka.m_davky;
    // Many rows change: no difference is kept meanwhile, the total is
    // summed again when it is next asked for.
    m_tabulka.m_celkemPlatny = false;
}

TabulkaPlateb::Davka::~Davka()
{
    if (--m_tabulka.m_davky == 0)
        m_tabulka.DokonciDavku();
}

void TabulkaPlateb::DokonciDavku()
{
    // An empty batch sends no signal.
    if (m_cekajici.empty())
        return;
    const int prvni = int(m_radky.size());
    // The queued rows are announced as one block after the existing rows.
    beginInsertRows({}, prvni, prvni + int(m_cekajici.size()) - 1);
    if (m_radky.empty()) {
        m_radky.swap(m_cekajici);
    } else {
        m_radky.insert(m_radky.end(), std::make_move_iterator(m_cekajici.begin()),
                       std::make_move_iterator(m_cekajici.end()));
    }
    m_cekajici.clear();
    // Gives back the queue's capacity, which a large import can leave big.
    m_cekajici.shrink_to_fit();
    endInsertRows();
}

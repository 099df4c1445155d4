#include "BankCodeDirectory.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace {

// One line split at ";"; a field in double quotes may hold ";" and doubled quotes.
QStringList felderDerZeile(const QString &zeile)
{
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (inAnfuehrung) {
            if (c == QLatin1Char('"') && i + 1 < zeile.size() && zeile.at(i + 1) == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"')) {
            inAnfuehrung = true;
        } else if (c == QLatin1Char(';')) {
            felder << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    felder << feld;
    return felder;
}

struct Laenge
{
    int index;
    int hoechstens;
    const char *name;
};
// The column sizes of SYS_BANKCODES.
constexpr Laenge Laengen[] = {
    {2, 5, "Die Institutsnummer (PAN)"}, {3, 11, "Die BIC"},      {4, 58, "Die Bezeichnung der Bank"},
    {5, 27, "Die Kurzbezeichnung"},             {6, 35, "Der Ort"},
};

struct Bankzeile
{
    int gruppe = 0;
    int bankleitzahl = 0;
    QString pan, bic, name, kurzname, ort;
    QDate gueltig;
};

// Writes the rows in place of every earlier one; a failing row raises with its line number.
class Bankzeilenschreiber
{
public:
    Bankzeilenschreiber(db::FbTransaction &t, std::function<FeroltException(int, const QString &)> fehler)
        : m_t(t), m_einfuegen(t.connection(), &t), m_fehler(std::move(fehler))
    {
        db::FbQuery leeren(t.connection(), &t);
        leeren.sql() << QStringLiteral("delete from SYS_BANKCODES");
        leeren.execute();
        m_einfuegen.sql() << QStringLiteral("insert into SYS_BANKCODES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE,")
                          << QStringLiteral("BANKGROUP, BANKCODE, PAN, BIC, BANKNAME, SHORT_NAME, CITY, VALID_UNTIL)")
                          << QStringLiteral("values (:ID, 1000, -100, :HEUTE, -100, :HEUTE,")
                          << QStringLiteral(":BANKGROUP, :BANKCODE, :PAN, :BIC, :BANKNAME, :SHORT_NAME, :CITY, :VALID_UNTIL)");
        m_einfuegen.prepare();
    }

    void schreiben(int zeile, const Bankzeile &b)
    {
        db::FbQuery &q = m_einfuegen;
        q.param(QStringLiteral("ID")).setInteger(++m_id);
        // The workstation's date; the server's runs in its own zone.
        q.param(QStringLiteral("HEUTE")).setDate(QDate::currentDate());
        q.param(QStringLiteral("BANKGROUP")).setInteger(b.gruppe);
        q.param(QStringLiteral("BANKCODE")).setInteger(b.bankleitzahl);
        q.param(QStringLiteral("PAN")).setString(b.pan);
        if (b.bic.isEmpty())
            q.param(QStringLiteral("BIC")).clear();
        else
            q.param(QStringLiteral("BIC")).setString(b.bic);
        q.param(QStringLiteral("BANKNAME")).setString(b.name);
        q.param(QStringLiteral("SHORT_NAME")).setString(b.kurzname);
        q.param(QStringLiteral("CITY")).setString(b.ort);
        if (b.gueltig.isValid())
            q.param(QStringLiteral("VALID_UNTIL")).setDate(b.gueltig);
        else
            q.param(QStringLiteral("VALID_UNTIL")).clear();
        try {
            q.execute();
        } catch (const std::exception &e) {
            throw m_fehler(zeile, QString::fromUtf8(e.what()));
        }
    }

    // Branch rows take their bank's BIC; the generator stands at the last ID.
    int abschliessen()
    {
        db::FbQuery bic(m_t.connection(), &m_t);
        bic.sql() << QStringLiteral("execute procedure SYS_BANKCODES_FILL_BIC");
        bic.execute();
        // The generator's value is no parameter; the number is our own count.
        db::FbQuery generator(m_t.connection(), &m_t);
        generator.setParamCheck(false);
        generator.sql() << QStringLiteral("set generator SYS_BANKCODES_PRIMARYKEY to %1").arg(m_id);
        generator.execute();
        return m_id;
    }

private:
    db::FbTransaction &m_t;
    db::FbQuery m_einfuegen;
    std::function<FeroltException(int, const QString &)> m_fehler;
    int m_id = 0;
};

// The Bundesbank writes ISO-8859-1; the few cp1252 signs in 0x80..0x9F are read as Windows writes them.
QString cp1252(QByteArrayView zeile)
{
    static constexpr char16_t Windows[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                             0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                             0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString s;
    s.reserve(zeile.size());
    for (const char c : zeile) {
        const auto b = static_cast<unsigned char>(c);
        s += (b >= 0x80 && b < 0xA0) ? QChar(Windows[b - 0x80]) : QChar(b);
    }
    return s;
}

} // namespace

int BankleitzahlenEinlesen(db::FbConnection &verbindung, const QString &datei)
{
    db::FbTransaction t(&verbindung);
    t.start();
    const int zeilen = BankleitzahlenEinlesen(t, datei);
    t.commit();
    return zeilen;
}

int BankleitzahlenEinlesen(db::FbTransaction &t, const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Die Bankleitzahlendatei \"%1\" kann nicht gelesen werden.").arg(datei));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    auto fehler = [&](int zeile, const QString &text) {
        return FeroltException(QStringLiteral("Zeile %1 der Bankleitzahlendatei \"%2\": %3").arg(zeile).arg(datei, text));
    };

    Bankzeilenschreiber schreiber(t, fehler);
    for (int n = 0; n < zeilen.size(); ++n) {
        QString zeile = zeilen.at(n);
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (n == 0 && zeile.startsWith(QChar(0xFEFF)))
            zeile.remove(0, 1);
        if (zeile.trimmed().isEmpty() || (n == 0 && zeile.startsWith(QLatin1String("BANKGROUP"))))
            continue;
        const QStringList felder = felderDerZeile(zeile);
        if (felder.size() != 8)
            throw fehler(n + 1, QStringLiteral("Es werden 8 durch \";\" getrennte Felder erwartet, gefunden wurden %1.").arg(felder.size()));
        bool ok = false;
        const int gruppe = felder.at(0).trimmed().toInt(&ok);
        if (!ok || (gruppe != 1 && gruppe != 2))
            throw fehler(n + 1, QStringLiteral("Die Bankgruppe muss 1 oder 2 sein."));
        const QString blz = felder.at(1).trimmed();
        const int bankleitzahl = blz.toInt(&ok);
        if (!ok || blz.size() != 8 || bankleitzahl <= 0)
            throw fehler(n + 1, QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen."));
        for (const Laenge &l : Laengen)
            if (felder.at(l.index).size() > l.hoechstens)
                throw fehler(n + 1, QStringLiteral("%1 ist länger als %2 Zeichen.").arg(QString::fromUtf8(l.name)).arg(l.hoechstens));
        const QString datumText = felder.at(7).trimmed();
        QDate gueltig = QDate::fromString(datumText, Qt::ISODate);
        if (!gueltig.isValid())
            gueltig = QDate::fromString(datumText, QStringLiteral("dd.MM.yyyy"));
        if (!datumText.isEmpty() && !gueltig.isValid())
            throw fehler(n + 1, QStringLiteral("Das Datum \"%1\" ist ungültig.").arg(datumText));
        Bankzeile b;
        b.gruppe = gruppe;
        b.bankleitzahl = bankleitzahl;
        b.pan = felder.at(2);
        b.bic = felder.at(3).trimmed();
        b.name = felder.at(4);
        b.kurzname = felder.at(5);
        b.ort = felder.at(6);
        b.gueltig = gueltig;
        schreiber.schreiben(n + 1, b);
    }
    return schreiber.abschliessen();
}

QString BundesbankVerzeichnisDatei(const QString &ordner)
{
    if (ordner.trimmed().isEmpty())
        return {};
    // "blz_<yyyymmdd>.txt": the newest edition sorts last by name.
    const QDir d(ordner);
    const QStringList ausgaben = d.entryList({QStringLiteral("blz_*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    return ausgaben.isEmpty() ? QString() : d.filePath(ausgaben.last());
}

int BundesbankVerzeichnisEinlesen(db::FbTransaction &t, const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Das Bankleitzahlenverzeichnis \"%1\" kann nicht gelesen werden.").arg(datei));
    auto fehler = [&](int zeile, const QString &text) {
        return FeroltException(QStringLiteral("Zeile %1 des Bankleitzahlenverzeichnisses \"%2\": %3").arg(zeile).arg(datei, text));
    };
    static const QRegularExpression ausgabe(QStringLiteral("^blz_(\\d{8})"));
    const QRegularExpressionMatch m = ausgabe.match(QFileInfo(datei).fileName());
    const QDate stand = m.hasMatch() ? QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd")) : QDate();

    Bankzeilenschreiber schreiber(t, fehler);
    const QByteArray inhalt = f.readAll();
    int n = 0;
    // The fields end at column 150; the line's end (CRLF) is never read.
    for (const QByteArray &zeile : inhalt.split('\n')) {
        ++n;
        if (zeile.trimmed().isEmpty())
            continue;
        // Bank code 8, feature 1, name 58, postcode 5, city 35, short name 27, PAN 5, BIC 11, then
        // check method, record number, change mark, deletion and successor (168 in all).
        if (zeile.size() < 150)
            throw fehler(n, QStringLiteral("Die Zeile ist kürzer als die 150 Zeichen bis zur BIC."));
        const QString text = cp1252(zeile);
        const auto feld = [&](int von, int laenge) { return text.mid(von, laenge).trimmed(); };
        Bankzeile b;
        bool ok = false;
        const QString blz = text.left(8);
        b.bankleitzahl = blz.toInt(&ok);
        if (!ok || b.bankleitzahl <= 0 || blz.trimmed().size() != 8)
            throw fehler(n, QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen."));
        b.gruppe = text.at(8) == QLatin1Char('1') ? 1 : text.at(8) == QLatin1Char('2') ? 2 : 0;
        if (b.gruppe == 0)
            throw fehler(n, QStringLiteral("Das Merkmal muss 1 oder 2 sein."));
        b.name = feld(9, 58);
        b.ort = feld(72, 35);
        b.kurzname = feld(107, 27);
        b.pan = feld(134, 5);
        b.bic = feld(139, 11);
        b.gueltig = stand;
        schreiber.schreiben(n, b);
    }
    return schreiber.abschliessen();
}

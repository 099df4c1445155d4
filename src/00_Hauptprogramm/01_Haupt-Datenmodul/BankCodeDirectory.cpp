#include "BankCodeDirectory.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <QFile>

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
    db::FbConnection &verbindung = *t.connection();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw FeroltException(QStringLiteral("Die Bankleitzahlendatei \"%1\" kann nicht gelesen werden.").arg(datei));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    auto fehler = [&](int zeile, const QString &text) {
        return FeroltException(QStringLiteral("Zeile %1 der Bankleitzahlendatei \"%2\": %3").arg(zeile).arg(datei, text));
    };

    db::FbQuery leeren(&verbindung, &t);
    leeren.sql() << QStringLiteral("delete from SYS_BANKCODES");
    leeren.execute();
    db::FbQuery einfuegen(&verbindung, &t);
    einfuegen.sql() << QStringLiteral("insert into SYS_BANKCODES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE,")
                    << QStringLiteral("BANKGROUP, BANKCODE, PAN, BIC, BANKNAME, SHORT_NAME, CITY, VALID_UNTIL)")
                    << QStringLiteral("values (:ID, 1000, -100, current_date, -100, current_date,")
                    << QStringLiteral(":BANKGROUP, :BANKCODE, :PAN, :BIC, :BANKNAME, :SHORT_NAME, :CITY, :VALID_UNTIL)");
    einfuegen.prepare();
    int id = 0;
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
        einfuegen.param(QStringLiteral("ID")).setInteger(++id);
        einfuegen.param(QStringLiteral("BANKGROUP")).setInteger(gruppe);
        einfuegen.param(QStringLiteral("BANKCODE")).setInteger(bankleitzahl);
        einfuegen.param(QStringLiteral("PAN")).setString(felder.at(2));
        if (felder.at(3).trimmed().isEmpty())
            einfuegen.param(QStringLiteral("BIC")).clear();
        else
            einfuegen.param(QStringLiteral("BIC")).setString(felder.at(3).trimmed());
        einfuegen.param(QStringLiteral("BANKNAME")).setString(felder.at(4));
        einfuegen.param(QStringLiteral("SHORT_NAME")).setString(felder.at(5));
        einfuegen.param(QStringLiteral("CITY")).setString(felder.at(6));
        if (gueltig.isValid())
            einfuegen.param(QStringLiteral("VALID_UNTIL")).setDate(gueltig);
        else
            einfuegen.param(QStringLiteral("VALID_UNTIL")).clear();
        try {
            einfuegen.execute();
        } catch (const std::exception &e) {
            throw fehler(n + 1, QString::fromUtf8(e.what()));
        }
    }
    db::FbQuery bic(&verbindung, &t);
    bic.sql() << QStringLiteral("execute procedure SYS_BANKCODES_FILL_BIC");
    bic.execute();
    // The generator's value is no parameter; the number is our own count.
    db::FbQuery generator(&verbindung, &t);
    generator.setParamCheck(false);
    generator.sql() << QStringLiteral("set generator SYS_BANKCODES_PRIMARYKEY to %1").arg(id);
    generator.execute();
    return id;
}

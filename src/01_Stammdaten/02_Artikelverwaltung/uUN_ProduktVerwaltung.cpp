/*
 * The lookups open one parameterised query in the caller's transaction, test it with hasRow and
 * turn a missing row into a fixed value such as 0, 254 or false, so an unknown ID needs no special
 * handling by the caller. Database errors pass through to the caller, except in the display text,
 * which swallows them. The list preview and the removal of text variables send no SQL of their
 * own: one hands over to an installed hook, the other works from the current lookup lists. Nothing
 * is kept here between calls, so the functions can be called in any order.
 */
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "ProductQueries.h"

#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/DbError.h"
#include "platform/ui/PickList.h"

namespace ferolt::products {

using detail::hasRow;
using detail::openCursor;

namespace {
// The evaluation data kind of the product details list.
}

bool IstProduktInVerwendung(db::FbTransaction *Transaktion, std::int32_t ProduktID)
{
    // PRODUCT_IN_USE is a stored procedure read like a table. Only a RET_VALUE of -1 means "in
    // use"; another value or no row gives false.
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select RET_VALUE"), QStringLiteral("from PRODUCT_IN_USE(:ID);")},
                              {{"ID", ProduktID}});
    return hasRow(*c) && c->field(QStringLiteral("RET_VALUE")).asInteger() == -1;
}

int AnzahlAndererProdukte(db::FbTransaction *Transaktion, std::int32_t ProduktID)
{
    // Rows with an ID of 0 or below are not counted. With the IDs 5, 8 and 9 and ProduktID 8 the
    // result is 2; an ID that is not in the table gives the full 3.
    TempCursor c = openCursor(Transaktion,
                              {QStringLiteral("select count(ID) as ANZAHL"), QStringLiteral("from BAS_PRODUCTS"),
                               QStringLiteral("where (ID > 0) and (ID <> :ID)")},
                              {{"ID", ProduktID}});
    return hasRow(*c) ? c->field(QStringLiteral("ANZAHL")).asInteger() : 0;
}

int ProdukteCheckComboBoxFuellen(db::FbTransaction *Transaktion, lookups::CheckPickList &CheckComboBox,
                                 bool MitKeineEinschraenkung)
{
    // Emptied first, so that filling the same box again does not double its items.
    CheckComboBox.items.clear();
    TempQuery q = detail::dm().HoleFreieTEMPQuery(Transaktion);
    QString spalten = QStringLiteral("select ID, PRODUCTNO");
    // The number is padded to two digits: i = 1 gives BRIEF_DESCRIPTION_L01, i = 10 gives
    // BRIEF_DESCRIPTION_L10.
    for (int i = 1; i <= 10; ++i)
        spalten += QStringLiteral(", BRIEF_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0'));
    q->sql() << spalten << QStringLiteral("from BAS_PRODUCTS where ID > 0") << QStringLiteral("order by BRIEF_DESCRIPTION_L01");
    q->open();
    if (!q->isEmpty()) {
        // From 65 products on the box uses the states string; up to 64 it keeps the format the
        // caller gave it.
        if (q->recordCount() > 64)
            CheckComboBox.format = lookups::CheckValueFormat::StatesString;
        // The entry's tag 0 cannot collide with a product, because the query reads only IDs above
        // 0. Without any product this entry is missing too and the box stays empty.
        if (MitKeineEinschraenkung) {
            const QString alle = QStringLiteral("(keine Einschränkung)");
            CheckComboBox.items.add(alle, alle, -1, 0);
        }
        for (; !q->eof(); q->next()) {
            // Trimming the finished text removes the leading blank when the description is empty:
            // "" and "4711" give "(4711)".
            const QString text = (q->field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString() + QStringLiteral(" (") +
                                  q->field(QStringLiteral("PRODUCTNO")).asString() + QLatin1Char(')'))
                                     .trimmed();
            CheckComboBox.items.add(text, text, -1, q->field(QStringLiteral("ID")).asInteger());
        }
    }
    for (int i = 0; i < CheckComboBox.items.count(); ++i)
        CheckComboBox.items[i].checked = false;
    return 0;
}

void HoleProduktBezeichnung(db::FbTransaction *Transaktion, std::int32_t ProduktID, bool MitNummer,
                            bool MitKurzbezeichnung, bool MitID, QString &Text)
{
    // Cleared before the ID is checked, so a caller's old text does not survive an invalid ID.
    Text.clear();
    if (ProduktID <= 0)
        return;
    // Puts the separator only between parts, so leaving out any part never produces a leading or
    // doubled "; ".
    auto anhaengen = [&Text](const QString &teil) {
        if (!Text.isEmpty())
            Text += QStringLiteral("; ");
        Text += teil;
    };
    try {
        TempCursor c = openCursor(Transaktion, {QStringLiteral("select * from BAS_PRODUCTS where (ID = :ID)")}, {{"ID", ProduktID}});
        if (!hasRow(*c))
            return;
        const QString nummer = c->field(QStringLiteral("PRODUCTNO")).asString().trimmed();
        const QString kurz = c->field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString().trimmed();
        // The number was trimmed above, so one made of blanks counts as empty and its "Nr." prefix
        // is dropped with it.
        if (MitNummer && !nummer.isEmpty())
            anhaengen(QStringLiteral("Nr.") + QLatin1Char(' ') + nummer);
        if (MitKurzbezeichnung && !kurz.isEmpty())
            anhaengen(kurz);
        if (MitID)
            anhaengen(QStringLiteral("ID ") + QString::number(c->field(QStringLiteral("ID")).asInteger()));
    } catch (const std::exception &) {
        // The text serves captions and logs; a failed read leaves what was built.
    }
}

int HoleMehrwertSteuerCode(db::FbTransaction *Transaktion, std::int32_t ProduktID)
{
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select VATCODE"), QStringLiteral("from BAS_PRODUCTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              {{"ID", ProduktID}});
    return hasRow(*c) ? c->field(QStringLiteral("VATCODE")).asInteger() : 0;
}

std::int32_t HoleProduktIDZuProduktNummer(db::FbTransaction *Transaktion, const QString &ProduktNummer)
{
    // The number is compared as passed in, without trimming. There is no sort order, so if several
    // rows share a number, the database decides which one comes first.
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select ID"), QStringLiteral("from BAS_PRODUCTS"),
                                            QStringLiteral("where (PRODUCTNO = :PRODUCTNO)")},
                              {{"PRODUCTNO", ProduktNummer}});
    return hasRow(*c) ? c->field(QStringLiteral("ID")).asInteger() : 0;
}

std::uint8_t ProduktGewichteHolen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktGewichte &Gewichte)
{
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select WEIGHT_NET, WEIGHT_GROSS"), QStringLiteral("from BAS_PRODUCTS"),
                                            QStringLiteral("where (ID = :ID)")},
                              {{"ID", ProduktID}});
    // Returns before Gewichte is touched: the caller's values stay as they were.
    if (!hasRow(*c))
        return 254;
    Gewichte.Netto = c->field(QStringLiteral("WEIGHT_NET")).asDouble();
    Gewichte.Brutto = c->field(QStringLiteral("WEIGHT_GROSS")).asDouble();
    return 0;
}

std::int32_t HoleLagerbedingungsID(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t LagerortID)
{
    TempCursor c = openCursor(Transaktion,
                              {QStringLiteral("select ID"), QStringLiteral("from BAS_PRODUCT_STORAGE_CONDITIONS"),
                               QStringLiteral("where (PRODUCTID = :PRODUCTID) and (STORAGE_AREA_ID = :STORAGE_AREA_ID)")},
                              {{"PRODUCTID", ProduktID}, {"STORAGE_AREA_ID", LagerortID}});
    return hasRow(*c) ? c->field(QStringLiteral("ID")).asInteger() : 0;
}

int ProduktListeVorschauAnzeigen(db::FbTransaction *Transaktion, const TReferenzIDs &ProduktIDs)
{
    if (ProduktIDs.isEmpty())
        return -1;
    if (const auto &vorschau = outputHooks().ListenVorschauAnzeigen)
        vorschau(Transaktion, nullptr, nullptr, nullptr, adaStammdatenProdukte, aaKeineAngabe, ProduktIDs);
    // 0 says only that the list was not empty; it is also returned when no preview hook is
    // installed.
    return 0;
}

void ProduktTextvariablenEntfernen(const QString &Text, QString &Ergebnis)
{
    // Assigned first, so that each early return below hands back the text unchanged.
    Ergebnis = Text;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    TTextvariablenWerte werte;
    const TVerfuegbareTextvariablen arten{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert};
    if (l->ksdTextvariablen.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(werte, arten) != 0)
        return;
    for (const TTextvariableWert &w : std::as_const(werte)) {
        // The braces belong to the match, so a name standing in the text without them stays.
        // "Schraube {Farbe} rot" first becomes "Schraube", two blanks, "rot"; the next line closes
        // the gap.
        Ergebnis.replace(QLatin1Char('{') + w.Textvariable.tvBezeichnung + QLatin1Char('}'), QString(), Qt::CaseSensitive);
        // One call halves a run of blanks rather than collapsing it: four become two, and the pass
        // for the next variable makes them one. It also runs for variables that do not occur in
        // the text.
        Ergebnis.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
}

} // namespace ferolt::products

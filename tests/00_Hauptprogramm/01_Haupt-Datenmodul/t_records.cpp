/*
 * Checks the record types and small helper routines of the main data module without a database.
 * Records are filled with telltale values, passed to an initialiser or preset routine and then
 * compared with the expected defaults. The remaining tests look at the field format lists built
 * for a document type and at the pick lists filled for a selection. Several tests pass one object
 * through successive calls, so they also show that a routine leaves nothing behind from the call
 * before.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_GlobaleTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

TEST(Records, CustomerInitialiserSetsTheNoValueMarkers)
{
    TKunde k;
    // The seeds name the expected outcome: "alt" and "weg" must be gone after the call, "bleibt"
    // must survive it.
    k.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("alt");
    k.GemeinsameKontaktdaten.IndividuellesFeld20 = QStringLiteral("alt");
    k.GemeinsameKontaktdaten.Hauptanschrift.Firmenname = QStringLiteral("alt");
    k.StandardAnschrift_Lieferungen.Firmenname = QStringLiteral("bleibt");
    k.StandardAnschrift_Lieferungen.Strasse = QStringLiteral("weg");
    k.StandardAnsprechpartner_Rechnungen.Privatdaten.Anschrift.Ort = QStringLiteral("weg");
    k.Kommunikationsdaten_MailingMarketing.EMail1 = QStringLiteral("weg");
    k.Initialisieren();

    const auto &g = k.GemeinsameKontaktdaten;
    // The braced list compiles only while all its entries have the same type; an ID field of
    // another integer type needs a check of its own. The entries reach into nested addresses,
    // contact persons and the bank account, so an initialiser that skips one level is noticed.
    for (qint32 id : {g.ID, g.Hauptanschrift.AnschriftID, g.Hauptanschrift.AnsprechpartnerID, g.Hauptansprechpartner.PersonID,
                      g.Kategorie, k.Preisliste_ID, k.StandardZahlungsbedingungFuerAngebote,
                      k.StandardZahlungsbedingungFuerMahnungen, k.StandardLieferbedingungFuerRechnungen,
                      k.StandardBankverbindung.ID, k.UmsatzsteuerBefreiung_ID, k.StandardAnschrift_Lieferungen.AnschriftID,
                      k.StandardAnsprechpartner_MailingMarketing.PersonID})
        EXPECT_EQ(id, -1111);
    EXPECT_EQ(g.SpracheSchriftverkehr, -1111);
    // Amounts and rates carry the fractional marker -1111.1111, whole numbers carry -1111. Code
    // that tests for a missing value has to use the one that fits the field's type.
    EXPECT_DOUBLE_EQ(k.VoreingestellterRabatt, -1111.1111);
    EXPECT_DOUBLE_EQ(k.LimitOffeneRechnungen, -1111.1111);
    EXPECT_EQ(g.Kontaktart, kaGeschaeftlich);
    EXPECT_EQ(g.Hauptanschrift.AnschriftTyp, atHauptAdresse);
    EXPECT_EQ(g.Hauptanschrift.FormatID, dafKeineAngabe);
    EXPECT_EQ(g.Hauptansprechpartner.Geschlecht, gsKeineAngabe);
    EXPECT_TRUE(g.NachnameFirmenname.isEmpty());
    EXPECT_TRUE(g.IndividuellesFeld20.isEmpty());
    EXPECT_TRUE(g.Hauptanschrift.Firmenname.isEmpty());
    // The company name of the delivery address is kept although the street beside it is cleared
    // and the main address loses its own company name. Clearing the whole address record in one go
    // would break this.
    EXPECT_EQ(k.StandardAnschrift_Lieferungen.Firmenname, QStringLiteral("bleibt"));
    EXPECT_TRUE(k.StandardAnschrift_Lieferungen.Strasse.isEmpty());
    EXPECT_TRUE(k.StandardAnsprechpartner_Rechnungen.Privatdaten.Anschrift.Ort.isEmpty());
    EXPECT_TRUE(k.Kommunikationsdaten_MailingMarketing.EMail1.isEmpty());
}

// The defaults differ from record to record, so -1111 cannot be assumed for each number: the
// checks below also expect -1, 0, 1, 9, 10 and 255.
TEST(Records, OtherInitialisers)
{
    TLieferant l;
    l.Initialisieren();
    EXPECT_EQ(l.StandardZahlungsbedingungFuerBestellungen, -1111);
    EXPECT_DOUBLE_EQ(l.VoreingestellterRabatt, -1111.1111);

    TAnsprechPartner a;
    // A contact person's own initialiser does not reach down to the private town, while the
    // customer's initialiser does clear it for the contact person it contains.
    a.Privatdaten.Anschrift.Ort = QStringLiteral("bleibt");
    a.Nachname = QStringLiteral("weg");
    a.Initialisieren();
    EXPECT_EQ(a.PersonID, -1111);
    EXPECT_TRUE(a.Nachname.isEmpty());
    EXPECT_EQ(a.Privatdaten.Anschrift.Ort, QStringLiteral("bleibt"));

    TZuordnungsvorgangFuerZahlungen z;
    // Seeded with 5 so that the 0 expected below can only come from the initialiser.
    z.OffenerBetrag = 5;
    z.Initialisieren();
    EXPECT_DOUBLE_EQ(z.Wechselkurs, 1.0);
    EXPECT_EQ(z.Art, -1);
    EXPECT_DOUBLE_EQ(z.OffenerBetrag, 0.0);
    // The date must be set to a real day; a default-constructed QDate would be invalid.
    EXPECT_TRUE(z.Datum.isValid());

    TZahlungsZuordnungsOptionen o;
    o.Skonto_Eintragen = true;
    o.Initialisieren();
    EXPECT_FALSE(o.Skonto_Eintragen);
    EXPECT_EQ(o.NeuerZahlungsStatusDesVorgangs, 10);

    TAusgewaehlterVorgang v;
    v.Initialisieren();
    EXPECT_EQ(v.Art, 9);

    TDokumentdatensatz d;
    d.Initialisieren();
    EXPECT_EQ(d.IconIndex, -1111);
    EXPECT_EQ(d.DokumentArt, dkaKunden);

    TDokumentAuswahlOptionen opt;
    // Two IDs go in, so the empty list below shows that containers are emptied along with the
    // flags.
    opt.ProduktIDs = {1, 2};
    opt.Initialisieren();
    EXPECT_TRUE(opt.ProduktDokumenteAnzeigen && opt.AuswahlMoeglichkeitVerfuegbar);
    EXPECT_TRUE(opt.ProduktIDs.empty());
    EXPECT_EQ(opt.VorgangsArt, -1);

    TUebersetzungsOptionen u;
    u.Initialisieren();
    EXPECT_EQ(u.ueoKleinstammdatenArt, 255);

    TPreis preis;
    // This record is reset by a free function instead of a method of its own.
    PreisWerteInitialisieren(preis);
    EXPECT_DOUBLE_EQ(preis.Fremdwaehrung, -1111.1111);
}

TEST(Records, FileDialogPresets)
{
    // The same p runs through all four presets on purpose. Each preset has to set every field it
    // relies on, because p still holds the values of the previous one: the folder preset turns the
    // button for new folders on, and the picture preset must turn it off again.
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("C"), QStringLiteral("T"), daasKonfiguration, QStringLiteral("/r"));
    EXPECT_EQ(p.AuswahlAnzeigeTyp, aatNurOrdner);
    EXPECT_EQ(p.AuswahlRueckgabeTyp, artNurOrdner);
    EXPECT_TRUE(p.NeuanlegenOrdnerButtonSichtbar);
    EXPECT_FALSE(p.KontextMenueAnzeigen);
    EXPECT_TRUE(p.NeuErstellteDateienLöschen);

    OeffnenDialogParameterFuerBildauswahl(p, QStringLiteral("C"), QStringLiteral("T"), daasProduktverwaltung, QStringLiteral("/r"));
    EXPECT_EQ(p.DateiFilterTyp, dftNurGrafikDateien);
    EXPECT_TRUE(p.AbbrechenButtonSichtbar);
    EXPECT_FALSE(p.NeuanlegenOrdnerButtonSichtbar); // every field is set again
    EXPECT_EQ(p.AuswahlAnzeigeTyp, aatOrdnerUndDateien);
    EXPECT_EQ(p.AuswahlRueckgabeTyp, artNurDateien);
    EXPECT_EQ(p.RootVerzeichnisUebergeben, QStringLiteral("/r"));
    EXPECT_EQ(p.DateiAuswahlAufrufStelle, daasProduktverwaltung);

    OeffnenDialogParameterFuerDokumentImport(p, QString(), QString(), daasDokumentenverwaltung, QString());
    EXPECT_TRUE(p.DateiMultiAuswahl);
    // The menu has flags of its own inside p; entries for creating things are offered here, the
    // one for a new folder is not.
    EXPECT_TRUE(p.KontextMenuEintraege.EintraegeZumNeuAnlegenSichtbar);
    EXPECT_FALSE(p.KontextMenuEintraege.NeuenrOrdnerSichtbar);
    EXPECT_EQ(p.AuswahlRueckgabeTyp, artOrdnerUndDateien);

    OeffnenDialogParameterFuerVorlagenauswahl(p, QString(), QString(), daasKonfiguration, QString());
    EXPECT_EQ(p.DateiFilterTyp, dftNurDruckvorlagen);
    EXPECT_FALSE(p.KontextMenueAnzeigen);
}

TEST(Records, TelephoneHint)
{
    // The separator is line feed followed by carriage return, in that order, and belongs to the
    // expected text. Swapping the two characters would fail the comparison.
    EXPECT_EQ(ErlaubteZeichenHinweis(1),
              QStringLiteral("Erlaubte Zeichen sind:\n\rZahlen von 0 bis 9\n\r\"+\" (nur an erster Stelle)\n\r"
                             "\"-\" (nicht an erster Stelle; nicht an letzter Stelle)\n\rLeerzeichen"));
    EXPECT_TRUE(ErlaubteZeichenHinweis(2).isEmpty());
}

namespace {
// Keeps order and duplicates, since the checks below count repeated names and compare positions.
QStringList names(const TVorgangsFeldFormate &f)
{
    QStringList n;
    for (const auto &x : f)
        n << x.FeldName;
    return n;
}
} // namespace

TEST(Records, DocumentFieldFormats)
{
    TGrundEinstellungen g;
    // Each setting gets a short mark of its own, so an entry in the result shows which setting it
    // was copied from. Upper and lower case tell T from t, B from b and M from m.
    g.AnzeigeFormatGesamtBetraege = QStringLiteral("T");
    g.AnzeigeFormatGesamtBetraegeOhneWaehrung = QStringLiteral("t");
    g.AnzeigeFormatBetraege = QStringLiteral("B");
    g.AnzeigeFormatBetraegeOhneWaehrung = QStringLiteral("b");
    g.EditierFormatBetraege = QStringLiteral("E");
    g.AnzeigeFormatMengen = QStringLiteral("M");
    g.EditierFormatMengen = QStringLiteral("m");
    g.AnzeigeFormatFuerDynamischeProzentAngaben = QStringLiteral("P");

    TVorgangsFeldFormate letter;
    // The second argument is the document type and the last one the foreign currency, null for
    // none. Type 6 gets neither profit, dunning fee nor deposit fields, and its quantity field
    // appears once.
    VorgangsFeldFormateErmitteln(letter, 6, g, nullptr);
    const QStringList ln = names(letter);
    EXPECT_FALSE(ln.contains(QStringLiteral("GROSSPROFIT_LC")));
    EXPECT_FALSE(ln.contains(QStringLiteral("TOTALGROSS_PROFIT_LC")));
    EXPECT_FALSE(ln.contains(QStringLiteral("DUNNING_FEE_LC")));
    EXPECT_FALSE(ln.contains(QStringLiteral("DEPOSIT_LC")));
    EXPECT_FALSE(ln.contains(QStringLiteral("VAT1_PERCENT_FC")));
    EXPECT_EQ(ln.count(QStringLiteral("AMOUNT")), 1);
    EXPECT_FALSE(ln.contains(QStringLiteral("AMOUNT_FC")));

    TWaehrung usd;
    usd.wrID = 2;
    // Rounded and unrounded formats have different marks, which shows below that the header total
    // uses the rounded set, "r", while the position uses the edit format "$E".
    usd.wrAnzeigeFormatGerundeteBetraege = QStringLiteral("$R");
    usd.wrAnzeigeFormatGerundeteBetraegeOhneWaehrung = QStringLiteral("r");
    usd.wrAnzeigeFormatBetraege = QStringLiteral("$B");
    usd.wrAnzeigeFormatBetraegeOhneWaehrung = QStringLiteral("$b");
    usd.wrEditierFormatBetraege = QStringLiteral("$E");
    TVorgangsFeldFormate quote;
    VorgangsFeldFormateErmitteln(quote, 0, g, &usd);
    const QStringList qn = names(quote);
    EXPECT_TRUE(qn.contains(QStringLiteral("GROSSPROFIT_LC")));
    EXPECT_TRUE(qn.contains(QStringLiteral("GROSSPROFIT_FC")));
    EXPECT_TRUE(qn.contains(QStringLiteral("TOTALGROSS_PROFIT_FC")));
    EXPECT_EQ(qn.first(), QStringLiteral("TOTALNET_LC"));
    EXPECT_EQ(qn.indexOf(QStringLiteral("TOTALNET_FC")), qn.lastIndexOf(QStringLiteral("AMOUNT")) + 1); // FC after all LC
    // The name alone is not unique: TOTALNET_LC occurs for the header and for the positions with
    // different formats, so the type is part of the key.
    auto find = [&](const QString &n, TVorgangsFeldTyp typ) {
        for (const auto &f : quote)
            if (f.FeldName == n && f.FeldTyp == typ)
                return f;
        // With no match a default-constructed entry comes back, and a comparison with a non-empty
        // format then fails.
        return TVorgangsFeldFormat{};
    };
    // The header total takes the format for totals, "T"; the position of the same name is editable
    // and takes "E", the edit format for amounts.
    EXPECT_EQ(find(QStringLiteral("TOTALNET_LC"), vftKopf).AnzeigeFormatMitWaehrung, QStringLiteral("T"));
    EXPECT_EQ(find(QStringLiteral("TOTALNET_LC"), vftPosition).EditierFormat, QStringLiteral("E"));
    EXPECT_EQ(find(QStringLiteral("TOTALNET_FC"), vftKopf).AnzeigeFormatOhneWaehrung, QStringLiteral("r"));
    EXPECT_EQ(find(QStringLiteral("TOTALNET_FC"), vftPosition).EditierFormat, QStringLiteral("$E"));
    EXPECT_TRUE(find(QStringLiteral("PRICENET_REDUCED_FC"), vftPosition).EditierFormat.isEmpty());
    EXPECT_EQ(find(QStringLiteral("AMOUNT"), vftPosition).AnzeigeFormatOhneWaehrung, QStringLiteral("M"));
    EXPECT_EQ(find(QStringLiteral("VAT2_PERCENT"), vftKopf).AnzeigeFormatOhneWaehrung, QStringLiteral("P"));

    TVorgangsFeldFormate dunning;
    VorgangsFeldFormateErmitteln(dunning, 5, g, nullptr);
    EXPECT_TRUE(names(dunning).contains(QStringLiteral("DEFAULT_INTEREST_AMOUNT_FC")));
    // Type 5 lists the quantity field twice, where the letter above has it once.
    EXPECT_EQ(names(dunning).count(QStringLiteral("AMOUNT")), 2);
    TVorgangsFeldFormate invoice;
    VorgangsFeldFormateErmitteln(invoice, 3, g, nullptr);
    EXPECT_TRUE(names(invoice).contains(QStringLiteral("OPEN_TOTALGROSS_REDUCED_FC")));
    EXPECT_EQ(invoice.last().AnzeigeFormatMitWaehrung, QStringLiteral("B")); // currency 0: own formats
}

TEST(Records, PickListFillers)
{
    // Both fillers return -1 for a missing list and 0 on success.
    EXPECT_EQ(StartAnsichtsBereichAuswahlFuellen(nullptr), -1);
    ferolt::ui::PickItemList list;
    // A leftover that the filler must remove; if it stayed, the count would be 30 instead of 29.
    list.add(QStringLiteral("alt"), 0);
    EXPECT_EQ(StartAnsichtsBereichAuswahlFuellen(&list), 0);
    EXPECT_EQ(list.count(), 29); // 34 areas without the logon and the four not offered
    EXPECT_EQ(list.at(0).description, QStringLiteral("Kunden"));
    EXPECT_EQ(list.at(0).value.toInt(), int(iabKunden));
    // indexOfValue gives -1 for a value that is not in the list.
    EXPECT_EQ(list.indexOfValue(int(iabBenutzerAnmeldung)), -1);
    EXPECT_EQ(list.indexOfValue(int(iabKassenbuch)), -1);
    EXPECT_GE(list.indexOfValue(int(iabBestandsuebersicht)), 0);

    EXPECT_EQ(BankkontoTypAuswahlFuellen(nullptr, true), -1);
    // The list still holds the 29 areas at this point, so exactly three descriptions afterwards
    // show that this filler clears first as well.
    EXPECT_EQ(BankkontoTypAuswahlFuellen(&list, false), 0);
    EXPECT_EQ(list.descriptions(), (QStringList{QStringLiteral("Bankkonten"), QStringLiteral("Kassenbücher"),
                                                QStringLiteral("Zwischenkonten")}));
    EXPECT_EQ(list.indexOfValue(int(bktOnlinekonto)), -1);
    EXPECT_EQ(BankkontoTypAuswahlFuellen(&list, true), 0);
    // The flag puts one entry for no choice in front of the three account types, which makes four.
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.at(0).description, QStringLiteral("(keine Angabe)"));
}

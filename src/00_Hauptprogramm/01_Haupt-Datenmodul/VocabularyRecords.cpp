/*
 * Puts records into their start state, fills the input record of the file dialog and builds
 * field-format and pick lists for the caller. Some initialisers assign a default-built record and
 * then overwrite a few fields, others name the fields one by one; the customer reset calls those
 * of its parts and clears what they leave alone. The dialog presets take a common set of values
 * first and then change single fields. Field formats come from a list of names with a format class
 * per document kind, walked once for the own and once for the foreign currency. Nothing is kept
 * between calls.
 */
#include "VocabularyRecords.h"

#include "VocabularyConstants.h"
#include "uUN_Konfiguration.h"
#include "CurrencyRecord.h"
#include "uUN_TypUmwandlungsroutinen.h"
#include "uUN_VorgangsTypen.h"
#include "platform/ui/PickList.h"

namespace {

// A default-built record is enough here because both types hold nothing but strings, directly or
// in sub-records.
void clearTexts(TKommunikationsdaten &k) { k = TKommunikationsdaten{}; }

void clearTexts(TPrivatdaten &p) { p = TPrivatdaten{}; }

} // namespace

// Firmenname and Namenszusatz are left as they were, so a caller that wants a blank address has to
// assign a new TAnschrift first. The type becomes atHauptAdresse, not the atKeineAngabe of a
// default-built record.
void TAnschrift::Initialisieren()
{
    AnschriftID = KeinWertInteger;
    AnsprechpartnerID = KeinWertInteger;
    AnschriftTyp = atHauptAdresse;
    FormatID = dafKeineAngabe;
    Strasse.clear();
    Ort.clear();
    PLZ.clear();
    Land.clear();
}

// Privatdaten is not touched: a record reused for another person still carries the old private
// address and numbers until the caller clears them, as TKunde::Initialisieren does.
void TAnsprechPartner::Initialisieren()
{
    PersonID = KeinWertInteger;
    Anrede.clear();
    Briefanrede.clear();
    Titel.clear();
    Nachname.clear();
    Vorname.clear();
    Position.clear();
    Geschlecht = gsKeineAngabe;
}

void TGemeinsameKontaktdaten::Initialisieren()
{
    // The empty record has to be assigned first, since it also sets the numbers to their in-class
    // values; done last, it would wipe out the markers below.
    const TGemeinsameKontaktdaten empty;
    *this = empty; // every text of the record and its sub-records empty
    ID = KeinWertInteger;
    Hauptanschrift.AnschriftID = KeinWertInteger;
    Hauptanschrift.AnsprechpartnerID = KeinWertInteger;
    Hauptansprechpartner.PersonID = KeinWertInteger;
    Kategorie = KeinWertInteger;
    SpracheSchriftverkehr = qint16(KeinWertKurz);
    Kontaktart = IntZuKontaktArt(KeinWertInteger);
    Hauptanschrift.AnschriftTyp = IntZuAnschriftTyp(KeinWertInteger);
    Hauptanschrift.FormatID = IntZuDokumentenAnschriftsFormat(KeinWertInteger);
    Hauptansprechpartner.Geschlecht = IntZuGeschlecht(KeinWertInteger);
    Archiviert = false;
}

void TKunde::Initialisieren()
{
    GemeinsameKontaktdaten.Initialisieren();
    // The loop runs over member addresses, so the marker lands in the record itself. A new ID
    // field has to be added to this list, or it keeps the previous customer's value.
    for (qint32 *id : {&Preisliste_ID, &StandardZahlungsbedingungFuerAngebote, &StandardZahlungsbedingungFuerAuftraege,
                       &StandardZahlungsbedingungFuerLieferscheine, &StandardZahlungsbedingungFuerRechnungen,
                       &StandardZahlungsbedingungFuerGutschriften, &StandardZahlungsbedingungFuerMahnungen,
                       &StandardLieferbedingungFuerAngebote, &StandardLieferbedingungFuerAuftraege,
                       &StandardLieferbedingungFuerLieferscheine, &StandardLieferbedingungFuerRechnungen,
                       &UmsatzsteuerBefreiung_ID})
        *id = KeinWertInteger;
    // Order matters: the fresh bank record brings ID 0, and the marker replaces it afterwards.
    StandardBankverbindung = TBankverbindung{};
    StandardBankverbindung.ID = KeinWertInteger;
    VoreingestellterRabatt = KeinWertDouble;
    LimitOffeneRechnungen = KeinWertDouble;
    VomStandardAbweichendeZahlungsbedingungenVerwenden = false;
    VomStandardAbweichendeLieferbedingungenVerwenden = false;
    Debitornummer.clear();
    UmsatzsteuerIdentnummer.clear();
    // Groups one alternative contact by reference. Copying an Extra in the loop copies just the
    // references, so the calls still act on the customer's own fields.
    struct Extra
    {
        TAnschrift &anschrift;
        TKommunikationsdaten &kommunikation;
        TAnsprechPartner &person;
    };
    for (Extra e : {Extra{StandardAnschrift_Lieferungen, Kommunikationsdaten_Lieferungen, StandardAnsprechpartner_Lieferungen},
                    Extra{StandardAnschrift_Rechnungen, Kommunikationsdaten_Rechnungen, StandardAnsprechpartner_Rechnungen},
                    Extra{StandardAnschrift_MailingMarketing, Kommunikationsdaten_MailingMarketing,
                          StandardAnsprechpartner_MailingMarketing}}) {
        e.anschrift.Initialisieren(); // Firmenname and Namenszusatz stay
        clearTexts(e.kommunikation);
        e.person.Initialisieren();
        clearTexts(e.person.Privatdaten);
    }
}

// Works field by field, so a field added to TLieferant has to be added here too, or a reused
// record shows the last supplier's value.
void TLieferant::Initialisieren()
{
    GemeinsameKontaktdaten.Initialisieren();
    Kreditornummer.clear();
    UmsatzsteuerIdentnummer.clear();
    VoreingestellterRabatt = KeinWertDouble;
    VomStandardAbweichendeZahlungsbedingungenVerwenden = false;
    VomStandardAbweichendeLieferbedingungenVerwenden = false;
    StandardZahlungsbedingungFuerPreisanfragen = KeinWertInteger;
    StandardZahlungsbedingungFuerBestellungen = KeinWertInteger;
    StandardLieferbedingungFuerPreisanfragen = KeinWertInteger;
    StandardLieferbedingungFuerBestellungen = KeinWertInteger;
    UmsatzsteuerBefreiung_ID = KeinWertInteger;
}

void TInteressent::Initialisieren() { GemeinsameKontaktdaten.Initialisieren(); }

void TAllgemeinerKontakt::Initialisieren() { GemeinsameKontaktdaten.Initialisieren(); }

void TAusgewaehlterVorgang::Initialisieren()
{
    Art = 9;
    ID = 0;
    Datum = QDateTime::currentDateTime();
    Nummer.clear();
    KontaktName.clear();
    SachbearbeiterAnrede.clear();
    SachbearbeiterTitel.clear();
    SachbearbeiterVorname.clear();
    SachbearbeiterNachname.clear();
}

void TZuordnungsvorgangFuerZahlungen::Initialisieren()
{
    *this = TZuordnungsvorgangFuerZahlungen{};
    Art = -1;
    Datum = QDateTime::currentDateTime();
    Wechselkurs = 1;
}

void TZahlungsZuordnungsOptionen::Initialisieren()
{
    *this = TZahlungsZuordnungsOptionen{};
    NeuerZahlungsStatusDesVorgangs = 10;
}

void TBedarfsgenerierungsEintrag::Initialisieren()
{
    *this = TBedarfsgenerierungsEintrag{};
    VorgangsArt = -1;
}

void TDokumentdatensatz::Initialisieren()
{
    *this = TDokumentdatensatz{};
    ID = ReferenzID = KategorieOrdnernummer = Iconhandle = IconID = IconIndex = KeinWertInteger;
    DokumentArt = dkaKunden;
    ImportOption = dioKeineAngabe;
}

void TDokumentAuswahlOptionen::Initialisieren()
{
    BetriebsinterneDokumenteAnzeigen = KontaktDokumenteAnzeigen = VorgangsDokumenteAnzeigen = true;
    ProduktDokumenteAnzeigen = AuswahlMoeglichkeitVerfuegbar = true;
    KontaktID = 0;
    VorgangsID = 0;
    VorgangsArt = -1;
    ProduktIDs.clear();
    DokumentAuswahlAufrufStelle = daasKeineAngabe;
}

// Looks the field up in a table of member addresses and returns a reference, so Template(3) = 7
// changes Template3. Numbers outside 0 to 9 are clamped, not rejected: Template(-1) is Template0
// and Template(12) is Template9, so a write with a wrong number overwrites an end field.
qint32 &TBackupParameter::Template(int n)
{
    qint32 *all[] = {&Template0, &Template1, &Template2, &Template3, &Template4,
                     &Template5, &Template6, &Template7, &Template8, &Template9};
    return *all[qBound(0, n, 9)];
}

// The cast reuses the lookup above; nothing is written through it, and the value goes back as a
// copy.
qint32 TBackupParameter::Template(int n) const { return const_cast<TBackupParameter *>(this)->Template(n); }

void TUebersetzungsOptionen::Initialisieren()
{
    *this = TUebersetzungsOptionen{};
    ueoUebersetzungsTyp = uetKeineAngabe;
    ueoKleinstammdatenArt = 255;
}

void TTextbausteinSprachAuswahl::Initialisieren() { *this = TTextbausteinSprachAuswahl{}; }

void TTextvariable::Initialisieren()
{
    *this = TTextvariable{};
    tvID = KeinWertInteger;
}

void PreisWerteInitialisieren(TPreis &preis)
{
    preis.Eigenwaehrung = KeinWertDouble;
    preis.Fremdwaehrung = KeinWertDouble;
}

namespace {

// Start values shared by the dialog presets. A preset calls this first and changes single fields
// afterwards; in the other order its changes would be lost.
void commonDialogValues(TOeffnenDialogEingabeParameter &p, const QString &caption, const QString &titel,
                        TDateiAuswahlAufrufStelle aufrufStelle, const QString &root)
{
    // Drops what an earlier use left in p. The strings arrive by reference and are read after this
    // line, so a caller must not pass fields of p itself: they would be empty by then.
    p = TOeffnenDialogEingabeParameter{};
    p.AbbrechenButtonSichtbar = true;
    p.AuswahlAnzeigeTyp = aatOrdnerUndDateien;
    p.KontextMenueAnzeigen = true;
    p.RootVerzeichnisUebergeben = root;
    p.UebergabeFormularCaption = caption;
    p.UebergabeFormularTitel = titel;
    p.DateiAuswahlAufrufStelle = aufrufStelle;
    p.DateiFilterTyp = dftAlleDateien;
    p.AuswahlRueckgabeTyp = artNurDateien;
}

} // namespace

void OeffnenDialogParameterFuerBildauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                           const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                           const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    p.DateiFilterTyp = dftNurGrafikDateien;
}

void OeffnenDialogParameterFuerDatenbankBildauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                                    const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                                    const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    p.DateiFilterTyp = dftNurGrafikDateienFuerDatenbank;
}

void OeffnenDialogParameterFuerVorlagenauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                               const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                               const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    p.DateiFilterTyp = dftNurDruckvorlagen;
    p.KontextMenueAnzeigen = false;
}

void OeffnenDialogParameterFuerBriefImport(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                           const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                           const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    p.DateiFilterTyp = dftNurBriefImportDokumente;
}

void OeffnenDialogParameterFuerDateiauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                            const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                            const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
}

void OeffnenDialogParameterFuerDokumentImport(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                              const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                              const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    p.KontextMenuEintraege.EintraegeZumNeuAnlegenSichtbar = true;
    p.DateiMultiAuswahl = true;
    p.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = true;
    p.NeuErstellteDateienLöschen = true;
    p.AuswahlRueckgabeTyp = artOrdnerUndDateien;
}

void OeffnenDialogParameterFuerOrdnerauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                             const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                             const QString &root)
{
    commonDialogValues(p, caption, titel, aufrufStelle, root);
    // What is shown and what is returned are narrowed to folders together; the common values would
    // show files and return nothing else.
    p.AuswahlAnzeigeTyp = aatNurOrdner;
    p.AuswahlRueckgabeTyp = artNurOrdner;
    p.NeuanlegenOrdnerButtonSichtbar = true;
    p.KontextMenueAnzeigen = false;
    p.KontextMenuEintraege.EintraegeZumNeuAnlegenSichtbar = true;
    p.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = true;
    p.NeuErstellteDateienLöschen = true;
}

// Builds a text and checks no input itself. Kinds other than 1 give a null QString, for which
// isEmpty() is true.
QString ErlaubteZeichenHinweis(int art)
{
    if (art != 1)
        return QString();
    // The program writes these line breaks as LF CR.
    const QString br = QStringLiteral("\n\r");
    return QStringLiteral("Erlaubte Zeichen sind:") + br + QStringLiteral("Zahlen von 0 bis 9") + br
        + QStringLiteral("\"+\" (nur an erster Stelle)") + br
        + QStringLiteral("\"-\" (nicht an erster Stelle; nicht an letzter Stelle)") + br + QStringLiteral("Leerzeichen");
}

namespace {

// Decides which formats of the settings a field gets. Percent and Quantity use one format for both
// display variants, as they carry no currency. The two Amount classes differ only in whether an
// editing format is given; Totals and Percent have none.
enum class FormatClass { Totals, Percent, AmountNoEdit, AmountEdit, Quantity };

struct FieldSpec
{
    TVorgangsFeldTyp typ;
    const char *name;
    FormatClass cls;
};

// Lists the own-currency pass's fields for one document kind, header fields first. Kinds 0 to 3
// add profit fields, kinds 3 and 5 further header fields, and an unknown kind gets just the common
// set. Kind 4 gives 34 entries (22 header, 12 position), kind 3 gives 40 (27 and 13) and kind 5
// gives 41 (29 and 12).
QList<FieldSpec> fieldSpecs(int art)
{
    const bool profit = art >= 0 && art <= 3;
    QList<FieldSpec> f;
    auto head = [&](const char *n, FormatClass c = FormatClass::Totals) { f.append({vftKopf, n, c}); };
    auto pos = [&](const char *n, FormatClass c) { f.append({vftPosition, n, c}); };
    head("TOTALNET_LC");
    head("TOTALGROSS_LC");
    head("TOTALGROSS_REDUCED_LC");
    if (profit)
        head("GROSSPROFIT_LC");
    for (const char *n : {"TRADE_DISCOUNT_AMOUNT_LC", "TOTALGROSS_TRADE_REDUCED_LC", "TOTALDISCOUNT_AMOUNT_NET_LC",
                          "TOTALDISCOUNT_AMOUNT_GROSS_LC", "VAT0_AMOUNT_NET_LC", "VAT1_AMOUNT_GROSS_LC",
                          "VAT1_AMOUNT_NET_LC", "VAT2_AMOUNT_GROSS_LC", "VAT2_AMOUNT_NET_LC", "VAT3_AMOUNT_GROSS_LC",
                          "VAT3_AMOUNT_NET_LC", "VAT4_AMOUNT_GROSS_LC", "VAT4_AMOUNT_NET_LC"})
        head(n);
    for (const char *n : {"VAT1_PERCENT", "VAT2_PERCENT", "VAT3_PERCENT", "VAT4_PERCENT", "TOTALDISCOUNT_PERCENTAGE",
                          "TRADE_DISCOUNT_PERCENTAGE"})
        head(n, FormatClass::Percent);
    if (art == 5) {
        for (const char *n : {"UNPAID_GROSS_LC", "TOTALGROSS_DEPOSIT_REDUCED_LC", "TOTALGROSS_INVOICE_LC",
                              "PREVIOUS_DUNNING_FEES_LC", "DUNNING_FEE_LC", "DEFAULT_INTEREST_AMOUNT_LC"})
            head(n);
        // Unlike the other Totals fields this name has no _LC ending, so the foreign-currency pass
        // has to leave it out by name.
        head("AMOUNT");
    }
    if (art == 3)
        for (const char *n : {"CUSTOMER_CREDIT_LC", "DEPOSIT_LC", "OPEN_TOTALGROSS_REDUCED_LC", "TOTALNET_BEFORE_DISCOUNT_LC"})
            head(n);
    pos("PRICENET_REDUCED_LC", FormatClass::AmountNoEdit);
    pos("PRICEGROSS_REDUCED_LC", FormatClass::AmountNoEdit);
    for (const char *n : {"PRICENET_LC", "PRICEGROSS_LC", "TOTALNET_LC", "TOTALGROSS_LC", "TOTALNET_REDUCED_LC",
                          "TOTALGROSS_REDUCED_LC"})
        pos(n, FormatClass::AmountEdit);
    if (profit)
        pos("TOTALGROSS_PROFIT_LC", FormatClass::AmountEdit);
    pos("DISCOUNT_PERCENTAGE", FormatClass::Percent);
    pos("DISCOUNT_AMOUNT_NET_LC", FormatClass::AmountNoEdit);
    pos("DISCOUNT_AMOUNT_GROSS_LC", FormatClass::AmountNoEdit);
    pos("AMOUNT", FormatClass::Quantity);
    return f;
}

} // namespace

// Replaces the content of formate. Every field gives one own-currency entry, and amounts give a
// second one. Of the 34 fields of kind 4, 7 percentages and the quantity have no second entry, so
// 26 more follow, 60 in all. Kind 5 also leaves out the header AMOUNT: 41 and 32 make 73.
void VorgangsFeldFormateErmitteln(TVorgangsFeldFormate &formate, int vorgangsArt, const TGrundEinstellungen &g,
                                  const TWaehrung *waehrung)
{
    formate.clear();
    const QList<FieldSpec> specs = fieldSpecs(vorgangsArt);
    // The entry is built as an aggregate, so the order follows the members of TVorgangsFeldFormat;
    // swapping two of the four strings would compile without an error.
    auto add = [&](const FieldSpec &s, const QString &name, const QString &with, const QString &without,
                   const QString &edit) { formate.append({s.typ, name, with, without, edit}); };

    for (const FieldSpec &s : specs) {
        const QString name = QLatin1String(s.name);
        // There is no default branch: a new FormatClass without a case gets no own-currency entry,
        // though the second pass would still add one for it.
        switch (s.cls) {
        case FormatClass::Totals:
            add(s, name, g.AnzeigeFormatGesamtBetraege, g.AnzeigeFormatGesamtBetraegeOhneWaehrung, QString());
            break;
        case FormatClass::Percent:
            add(s, name, g.AnzeigeFormatFuerDynamischeProzentAngaben, g.AnzeigeFormatFuerDynamischeProzentAngaben, QString());
            break;
        case FormatClass::AmountNoEdit:
            add(s, name, g.AnzeigeFormatBetraege, g.AnzeigeFormatBetraegeOhneWaehrung, QString());
            break;
        case FormatClass::AmountEdit:
            add(s, name, g.AnzeigeFormatBetraege, g.AnzeigeFormatBetraegeOhneWaehrung, g.EditierFormatBetraege);
            break;
        case FormatClass::Quantity:
            add(s, name, g.AnzeigeFormatMengen, g.AnzeigeFormatMengen, g.EditierFormatMengen);
            break;
        }
    }

    // Foreign-currency fields: the currency's formats, or the own ones for currency 0.
    const bool foreign = waehrung && waehrung->wrID != 0;
    // The pointer is read only where foreign is true, which rules out null. Header totals take the
    // currency's formats for rounded amounts, position amounts its other set.
    const QString headWith = foreign ? waehrung->wrAnzeigeFormatGerundeteBetraege : g.AnzeigeFormatGesamtBetraege;
    const QString headWithout = foreign ? waehrung->wrAnzeigeFormatGerundeteBetraegeOhneWaehrung
                                        : g.AnzeigeFormatGesamtBetraegeOhneWaehrung;
    const QString posWith = foreign ? waehrung->wrAnzeigeFormatBetraege : g.AnzeigeFormatBetraege;
    const QString posWithout = foreign ? waehrung->wrAnzeigeFormatBetraegeOhneWaehrung : g.AnzeigeFormatBetraegeOhneWaehrung;
    const QString posEdit = foreign ? waehrung->wrEditierFormatBetraege : g.EditierFormatBetraege;
    for (const FieldSpec &s : specs) {
        // Percentages and quantities do not depend on the currency. The name test catches the
        // header AMOUNT of kind 5, which is classed as a total.
        if (s.cls == FormatClass::Percent || s.cls == FormatClass::Quantity || qstrcmp(s.name, "AMOUNT") == 0)
            continue;
        QString name = QLatin1String(s.name);
        // Swaps the last three characters: TOTALNET_LC has 11, so the exchange starts at index 8
        // and gives TOTALNET_FC. This relies on every name that gets here ending in _LC; AMOUNT
        // would become AMO_FC.
        name.replace(name.size() - 3, 3, QStringLiteral("_FC"));
        if (s.typ == vftKopf)
            add(s, name, headWith, headWithout, QString());
        else
            add(s, name, posWith, posWithout, s.cls == FormatClass::AmountEdit ? posEdit : QString());
    }
}

int StartAnsichtsBereichAuswahlFuellen(ferolt::ui::PickItemList *eigenschaften)
{
    if (!eigenschaften)
        return -1;
    eigenschaften->clear();
    // Both ends are included. The enumerators in between have to be consecutive, since each number
    // is cast to the enum and used as an index into the two tables.
    for (int a = iabKunden; a <= iabBestandsuebersicht; ++a) {
        const auto area = TIndexAnsichtsBereich(a);
        // The login area is left out whatever the table says. Skipped areas leave gaps, so an
        // entry's value can differ from its position in the list.
        if (area != iabBenutzerAnmeldung && AnsichtsBereichWaehlbar[area])
            eigenschaften->add(AnsichtsBereichNamen[area], a);
    }
    return 0;
}

int BankkontoTypAuswahlFuellen(ferolt::ui::PickItemList *eigenschaften, bool mitLeerEintrag)
{
    if (!eigenschaften)
        return -1;
    eigenschaften->clear();
    if (mitLeerEintrag)
        eigenschaften->add(BankkontoTypNamen[bktKeineAngabe], int(bktKeineAngabe));
    // This order is the order in the list. A new account kind does not appear by itself; it has to
    // be named here.
    for (TBankkontoTyp t : {bktOfflinekonto, bktKassenbuch, bktZwischenkonto})
        eigenschaften->add(BankkontoTypNamen[t], int(t));
    return 0;
}

/*
 * Gives the program its numeric codes for work areas, record kinds, options and reasons, which the
 * text tables in VocabularyConstants.h use as index bounds. Those tables name a first and last
 * member, so a member appended behind the last stays outside its table until bound and contents
 * are extended. The enums are unscoped and one byte wide: their member names share one scope and
 * turn into integers silently. The same subject often has another ordinal in another enum, so
 * going from one to the other takes a mapping, not a cast. A cast from a stored number is
 * unchecked; 200 fits the byte but names no member.
 */
#pragma once

#include "EnumContainers.h"

#include <QtGlobal>

// The shared enumerations. Their ordinals are stored in database columns, settings rows and INI
// files, so members are never inserted or moved; spellings are the stored names.

// Work areas, data kinds and overviews
enum TIndexAnsichtsBereich : quint8 {
    // Ordinal 0, iabUnbekannt, lies outside AnsichtsBereichNamen and AnsichtsBereichWaehlbar,
    // whose bounds start at iabKunden (1) and end at iabBestandsuebersicht (34). Rule it out
    // before indexing them.
    iabUnbekannt, iabKunden, iabLieferanten, iabInteressenten, iabAllgemeineKontakte, iabProdukte, iabBriefe,
    iabUebersischt, iabKalender, iabAngebote, iabAuftraege, iabLieferscheine, iabRechnungen, iabMahnungen,
    iabKassenbuch, iabZahlungen, iabGutschriften, iabDokumentenVerwaltung, iabBenutzerAnmeldung,
    iabDatensicherungsVorlagen, iabDruckLayoutWerkstatt, iabAuswertungenUmsatz, iabAnsprechpartner,
    iabKontaktKontoStatus, iabAuswertungenOffenePosten, iabGekaufteProdukteDerKunden,
    iabAuswertungenAuftragseingang, iabBestellungen, iabPreisanfragen, iabGelieferteProdukteDerLieferanten,
    iabAuswertungenRohertrag, iabBestellvorschlaege, iabInventuren, iabWarenbuchungen, iabBestandsuebersicht
};
// Agrees with TIndexAnsichtsBereich only for ordinals 0 to 5. After that the two diverge: invoices
// are 9 here and 12 there, and price requests (24) come before orders (25) here, while the work
// areas have orders (27) first.
enum TDatenArt : quint8 {
    daKeineAngabe, daKunden, daLieferanten, daInteressenten, daAllgemeineKontakte, daProdukte, daAngebote,
    daAuftraege, daLieferscheine, daRechnungen, daMahnungen, daGutschriften, daBriefe, daZahlungen,
    daKleinStammdaten, daDatensicherungsVorlagen, daDokumentenVerwaltung, daAnsprechpartner,
    daDruckLayoutWerkstatt, daHelpdeskTickets, daKontaktKontoStatus, daVorgangsHistorie, daKalender,
    daGekaufteProdukteDerKunden, daPreisanfragen, daBestellungen, daGelieferteProdukteDerLieferanten,
    daBestellvorschlaege, daInventuren, daWarenbuchungen, daBestandsuebersicht
};
enum TUebersichtsArt : quint8 {
    uaKeineAngabe, uaKunden, uaLieferanten, uaInteressenten, uaAllgemeineKontakte, uaAnsprechpartner,
    uaProdukte, uaAngebote, uaAuftraege, uaLieferscheine, uaRechnungen, uaGutschriften, uaMahnungen, uaBriefe,
    // The document overviews start here at 16, but no fixed offset leads from a record kind to its
    // document overview. Customers go from 1 to 16, suppliers from 2 to 18, prospects from 3 to 17
    // and products from 6 to 20. Contact persons and price requests have no document overview.
    uaBestellungen, uaPreisanfragen, uaDokumenteFuerKunden, uaDokumenteFuerInteressenten,
    uaDokumenteFuerLieferanten, uaDokumenteFuerAllgemeineKontakte, uaDokumenteFuerProdukte,
    uaDokumenteFuerAngebote, uaDokumenteFuerAuftraege, uaDokumenteFuerLieferscheine,
    uaDokumenteFuerRechnungen, uaDokumenteFuerGutschriften, uaDokumenteFuerMahnungen,
    uaDokumenteFuerBriefe, uaDokumenteFuerBestellungen, uaDokumenteFuerProformaRechnungen,
    uaZahlungseingaenge, uaKassenbuch, uaHelpdeskTickets, uaKontaktKontoStatus, uaKalender,
    uaGekaufteProdukteDerKunden, uaGelieferteProdukteDerLieferanten, uaBestellvorschlaege, uaInventuren,
    uaWarenbuchungen, uaBestandsuebersicht
};
enum TAnsichtsBereichSpeicherTyp : quint8 { abstAutomatisch, abstFest };
enum TFavoritenAnzeigeOrt : quint8 { faoKeineAngabe, faoHauptfenster, faoFirmenuebersicht };
enum TTabAnsicht : quint8 { taEinzeilig, taMehrzeilig };

// Contacts and addresses
enum TKontaktTyp : quint8 { ktKeineAngabe, ktKunden, ktLieferanten, ktInteressenten, ktAllgemeineKontakte };
enum TKontaktArt : quint8 { kaKeineAngabe, kaPrivat, kaGeschaeftlich };
enum TKontaktHerkunft : quint8 { khFreierKontakt, khKontaktAusStammdaten };
// Ordinals 0 to 4 run parallel to TAnsprechpartnerTyp: main, delivery, invoice and mailing. The
// private address, 5, has no contact person type beside it.
enum TAnschriftTyp : quint8 {
    atKeineAngabe, atHauptAdresse, atLieferAdresse, atRechnungsAdresse, atMailingMarktingAdresse, atPrivatAdresse
};
enum TAnsprechpartnerTyp : quint8 {
    aptKeineAngabe, aptHauptAnsprechpartner, aptLieferAnsprechpartner, aptRechnungsAnsprechpartner,
    aptMailingMarktingAnsprechpartner
};
enum TDokumentenAnschriftsFormat : quint8 {
    dafKeineAngabe, dafDIN5008, dafDIN5008_OhneLand, dafDIN5008_2005, dafDIN5008_A1, dafDIN5008_A1Persoenlich
};
// One member name contains an umlaut. The header and the sources that use the name must be read in
// the same encoding, or the spellings no longer match and the build fails.
enum TGeschlecht : quint8 { gsKeineAngabe, gsMännlich, gsWeiblich };
enum TPLZOrtSuchmodus : quint8 { smSuchmodusGezielt, smSuchmodusVollstaendig };
// BankkontoTypNamen covers this enum from bktKeineAngabe on, so the unset value has an entry of
// its own and may be used as an index, unlike iabUnbekannt or spAlle in their tables.
enum TBankkontoTyp : quint8 { bktKeineAngabe, bktOfflinekonto, bktOnlinekonto, bktKassenbuch, bktZwischenkonto };
enum TWaehrungsart : quint8 { waBasiswaehrung, waFremdwaehrung };

// Number ranges and defaults
enum TNummernkreisTyp : quint8 { nktStammdaten, nktVorgaenge };
// Has no member for "not set": a zeroed variable means customers. Ordinals are one lower than in
// TDatenArt for the first kinds (customers 0 against 1). No fixed offset leads to TVorgangsArt
// either: quotes are 5 here and 0 there, price requests 12 and 8, stocktakings 13 and 10.
enum TNummernKreisArt : quint8 {
    nkaKunden, nkaLieferanten, nkaInteressenten, nkaAllgemeineKontakte, nkaProdukte, nkaAngebote, nkaAuftraege,
    nkaLieferscheine, nkaRechnungen, nkaMahnungen, nkaGutschriften, nkaBestellungen, nkaPreisanfragen,
    nkaInventuren
};
enum TStandardTyp : quint8 { stUnbekannt, stKeinStandard, stVorgang, stSachbearbeiter, stKunde };

// Documents, prices and stock
enum TUmwandlungsArt : quint8 { uaNurUmwandeln, uaUmwandelnUndBearbeiten, uaUmwandelnBearbeitenUndAnsichtWechseln };
enum TEintragsTypVorgangsHistorie : quint8 {
    etvhKeineAngabe, etvhEntsperrung, etvhStornierung, etvhAufhebungDerStornierung, etvhLoeschung,
    etvhGutschrift, etvhAufhebungDerGutschrift, etvhNeuerstellungListe, etvhNeuerstellungMaske, etvhKopieVon,
    etvhUmgewandeltAus, etvhBearbeitung, etvhUmgewandeltIn, etvhAbbruch, etvhSpeicherung,
    // The pro forma outputs 15 to 18 and the regular outputs 19 to 22 list print, e-mail, fax and
    // export in the same order, four apart: etvhAusgabeProformaEmail is 16 and etvhAusgabeEmail is
    // 20.
    etvhAusgabeProformaDruck, etvhAusgabeProformaEmail, etvhAusgabeProformaFax, etvhProformaExport,
    etvhAusgabeDruck, etvhAusgabeEmail, etvhAusgabeFax, etvhExport, etvhTabSchliessung,
    etvhWarnungNummernkreisLuecken, etvhAutoSpeicherungVorAusgabe, etvhSammelVorgangAus
};
enum TZahlungsZuordnungsArt : quint8 {
    zzaKeineAngabe, zzaMinderbetragZuordnung, zzaMehrbetragZuordnung, zza1zu1Zuordnung
};
// Zero is a real rounding method here, not an unset state, so a field that was never filled cannot
// be told from a choice of vrPositionNachPreisart.
enum TVorgangsRundung : quint8 { vrPositionNachPreisart, vrPosition, vrVorgangsSummen };
// Three states keep "nothing chosen" (0) apart from an explicit no. Compare with the members and
// do not test for truth: sraoNichtAnwenden is 2 and would count as true.
enum TSchweizerRundungAnwendungsOption : quint8 { sraoKeineAngabe, sraoAnwenden, sraoNichtAnwenden };
enum TVorgangsFeldTyp : quint8 { vftKeineAngabe, vftKopf, vftPosition };
enum TFeldAnzeigeFormat : quint8 { fafKeineAngabe, fafMengen, fafBetraege, fafGesamtbetraege, fafProzentAngaben };
enum TVorgangsDruckOptionen : quint8 { vdoNichtDrucken, vdoSeitenvorschau, vdoDirektdruck };
enum TMindermengenBehandlungsOption : quint8 {
    mmboImVorgangAbfragen, mmboMengeErhoehen, mmboMindermengenZuschlagVerrechnen,
    mmboMindermengeTrotzZuschlagBeibehalten
};
// Ordinals 1 to 3 correspond to those of TMindermengenBehandlungsOption, but 0 differs: there it
// means asking within the document, here that nothing was specified. A cast between the two would
// turn an open question into no entry.
enum TMindermengenOption : quint8 {
    mmoKeineAngabe, mmoMengeErhoeht, mmoMindermengenZuschlagVerrechnet, mmoMindermengeTrotzZuschlagBeibehalten
};
enum TPreisFormat : quint8 { pfWaehrungsZeichenVorangestellt, pfWaehrungszeichenAngehaengt };
// Gross is 0, so a price kind left at zero reads as gross and not as unknown.
enum TPreisArt : quint8 { paBrutto, paNetto };
enum TProduktPreistyp : quint8 { pptKeineAngabe, pptEinkaufspreise, pptVerkaufspreise };
enum TProduktTyp : quint8 { ptKeineAngabe, ptWare, ptDienstleistung };
enum TKalkulationsTyp : quint8 {
    klktKeineAngabe, klktEinkaufspreiskalkulation, klktVerkaufspreiskalkulation, klktHerstellkostenkalkulation
};
enum TBestandsEKBewertungsArt : quint8 {
    bekbaKeineAngabe, bekbaDurchschnittsEKPreisStammJeProdukt, bekbaDurchschnittsEKPreisVorgaenge,
    bekbaLetzterEKPreisVorgaenge, bekbaIndividuellerEKPreis, bekbaDurchschnittsEinstandspreis
};
// Ordinals 0 to 4 mirror the purchase price valuations in TBestandsEKBewertungsArt. That enum also
// has 5, the average landed price, which has no member here, so a purchase code cannot be reused
// unchecked for sales prices.
enum TBestandsVKBewertungsArt : quint8 {
    bvkbaKeineAngabe, bvkbaDurchschnittsVKPreisStammJeProdukt, bvkbaDurchschnittsVKPreisVorgaenge,
    bvkbaLetzterVKPreisVorgaenge, bvkbaIndividuellerVKPreis
};
enum TFehlenderIstBestandBehandlungsOption : quint8 {
    fibboAufNullSetzen, fibboAufSollBestandSetzen, fibboManuellEintragen
};
// The ordinals are not grouped by direction: receipts and the positive correction are 2, 3 and 7,
// issues and the negative correction 4, 5, 6 and 8, and the stocktaking change, 1, names no
// direction. Test single members, not a range.
enum TBestandsAenderungsTyp : quint8 {
    tbaetKeineAngabe, tbaetInventurAenderung, tbaetZugangAusProduktion, tbaetWareneingangEinkauf,
    tbaetWarenausgangVerkauf, tbaetWarenausgangEigenbedarf, tbaetWarenausgangSchwund,
    tbaetPositiveBestandskorrektur, tbaetNegativeBestandskorrektur
};

// Document store and file dialogs
enum TDokumentArt : quint8 {
    // Ordinals 1 to 12, customers to letters, equal those of TDatenArt. From 13 on they part: 13
    // is in-house documents here but payments there, and orders are 14 here but 25 there. Zero
    // means all documents, not a missing value.
    dkaAlle, dkaKunden, dkaLieferanten, dkaInteressenten, dkaAllgemeineKontakte, dkaProdukte, dkaAngebote,
    dkaAuftraege, dkaLieferscheine, dkaRechnungen, dkaMahnungen, dkaGutschriften, dkaBriefe, dkaBetriebsintern,
    dkaBestellungen, dkaPreisanfragen
};
enum TAuswahlDokumenArt : quint8 { adkaBetriebsintern, adkaKontakt, adkaVorgang, adkaProdukte };
enum TDokumentHerkunft : quint8 { dkhNeuErstellung, dkhImport, dkhScannvorgang };
enum TDokumentImportOption : quint8 { dioKeineAngabe, dioVerschieben, dioKopieren, dioVerknuepfen };
enum TDokumentAuswahlAnzeigeOption : quint8 { daaoDirektAnzeigen, daaoJedesMalNachfragen, daaoNichtAnzeigen };
enum TDokumentAuswahlAufrufStelle : quint8 { daasKeineAngabe, daasVorgang, daasKontakt, daasAnsprechpartner };
enum TAuswahlAnzeigeTyp : quint8 {
    aatNurOrdner, aatNurDateien, aatOrdnerUndDateien, aatOrdnerUndDateienInklusivVersteckte
};
// Ordinals 0 to 2 match TAuswahlAnzeigeTyp. Its value 3, which adds hidden entries, concerns
// display only and has no counterpart here.
enum TAuswahlRueckgabeTyp : quint8 { artNurOrdner, artNurDateien, artOrdnerUndDateien };
enum TDateiFilterTyp : quint8 {
    dftAlleDateien, dftNurGrafikDateien, dftNurDruckvorlagen, dftNurGrafikDateienFuerDatenbank,
    dftNurBriefImportDokumente
};
// The document store call sites follow TDokumentArt in two blocks. Kinds 1 to 12 lie two higher,
// so customers 1 become 3 and letters 12 become 14. Kinds 13 to 15 lie eight higher, so in-house
// 13 becomes 21 and price requests 15 become 23. The call sites from 15 to 20 in between belong to
// other dialogs.
enum TDateiAuswahlAufrufStelle : quint8 {
    // The prefix daas also serves TDokumentAuswahlAufrufStelle, so a member's spelling does not
    // tell which enum it belongs to.
    daasBenutzerverwaltung, daasProduktverwaltung, daasDokumentenverwaltung, daasDokumentenverwaltungKunden,
    daasDokumentenverwaltungLieferanten, daasDokumentenverwaltungInteressenten,
    daasDokumentenverwaltungAllgemeineKontakte, daasDokumentenverwaltungProdukte,
    daasDokumentenverwaltungAngebote, daasDokumentenverwaltungAuftraege, daasDokumentenverwaltungLieferscheine,
    daasDokumentenverwaltungRechnungen, daasDokumentenverwaltungMahnungen, daasDokumentenverwaltungGutschriften,
    daasDokumentenverwaltungBriefe, daasDatensicherung, daasBriefpapierVerwaltung,
    daasVorgangsdruckvorlagenVerwaltung, daasListenDruckvorlagenVerwaltung, daasKonfiguration, daasBriefImport,
    daasDokumentenverwaltungBetriebsintern, daasDokumentenverwaltungBestellungen,
    daasDokumentenverwaltungPreisanfragen, daasDatenimport
};

// Reports and output
enum TReportArt : quint8 {
    repaKeineAngabe, repaBriefpapierDruckvorlagen, repaBriefpapierListen, repaDruckvorlagenAngebote,
    repaDruckvorlagenAuftraege, repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen,
    repaDruckvorlagenGutschriften, repaDruckvorlagenMahnungen, repaDruckvorlagenBriefe,
    repaDruckvorlagenBestellungen, repaStammdatenlisten, repaListenFuerAllgemeineGeschaeftsentwicklung,
    repaListenFuerUmsatzauswertungen, repaListenFuerAuftragseingangauswertungen, repaListenFuerFinanzen,
    // The price request templates are 16, apart from the other document templates at 3 to 10, so a
    // range test for document templates has to add this value. Credit notes (7) also precede
    // reminders (8), the reverse of TDatenArt.
    repaDruckvorlagenPreisanfragen, repaListenFuerRohertragauswertungen, repaInventurlisten
};
enum TReportDatenArt : quint8 {
    rdaHauptDaten, rdaPositionsDaten, rdaSachbearbeiterDaten, rdaBankverbindungsDaten, rdaZahlungsartDaten,
    rdaLieferartDaten, rdaAnschriftsDaten, rdaAnsprechpartnerDaten, rdaRechnungsDatenBeiGutschrift,
    rdaRechnungsDatenBeiMahnung, rdaKontaktDaten, rdaProduktDaten, rdaUnternehmensDaten,
    rdaDatenDerBriefpapierVorlage, rdaDatenDerVorgangdsDruckvorlage, rdaGeleisteteZahlungen
};
enum TVorlagenKategorie : quint8 { vkVorgangsDruckvorlagen, vkBriefpapierDruckvorlagen, vkListenDruckvorlagen };
// Zero stands for the full designer. The restricted variants lie one above TVorlagenKategorie:
// document templates 0 and 1, letterheads 1 and 2, lists 2 and 3.
enum TReportDesignerKonfiguration : quint8 { rdkVollstaendig, rdkDruckvorlagen, rdkBriefpapier, rdkListen };
enum TDruckvorschauArt : quint8 { dvaStandard, dvaBenutzerdefiniert };
// Members of one output channel are not adjacent: PDF is 5, 11 and 12, e-mail 4, 13 and 14. Code
// that treats a channel as a whole must name its three members.
enum TExportAusgabeArt : quint8 {
    eaaDrucken, eaaDirektdruck, eaaFaxen, eaaDirektfax, eaaEmail_Voreinstellung, eaaPDF_Voreinstellung,
    eaaExcel, eaaRTF, eaaHTML, eaaText, eaaVorschau, eaaPDF_RB, eaaPDF_Gnostice, eaaEmail_RB_PDF,
    eaaEmail_Gnostice_PDF
};
enum TPDFErzeugungsArt : quint8 { peaKeineAngabe, peaEDocEngine, peaRB_Intern, peaEigenerDruckertreiber };

// Texts and languages
enum TSprache : quint8 {
    // The language tables start at spDeutsch (1), so spAlle has no text there.
    // VorgangsArtBezeichnungen has only five rows, and ordinal minus one is not its row: German,
    // English and French (1 to 3) are rows 0 to 2, but Spanish (7) is row 3 and Italian (8) row 4.
    // Russian, Turkish and Chinese have no row.
    spAlle, spDeutsch, spEnglisch, spFranzoesisch, spRussisch, spTuerkisch, spChinesisch, spSpanisch,
    spItalienisch
};
enum TTextBausteinArt : quint8 {
    tbaKeineAngabe, tbaAngebote, tbaAuftraege, tbaLieferscheine, tbaRechnungen, tbaGutschriften, tbaMahnungen,
    // AnschriftenFormate, ordinal 10, carries no prefix and so occupies that plain name in the
    // enclosing scope; another declaration of the name there would clash.
    tbaBriefe, tbaBestellungen, tbaProformaRechnungen, AnschriftenFormate
};
enum TTextPruefArt : quint8 {
    tpaKeineAngabe, tpaEntpsricht, tpaEnthaelt, tpaBeginntMit, tpaEndetMit, tpaLaengeGroesser0
};
// Running numbers, not bit flags, although TVerfuegbareTextvariablen forms sets of them. Combining
// with "or" gives a wrong member: 1 | 2 is 3, which is tvaSonstiges, not product data plus
// document header data.
enum TTextvariablenArt : quint8 {
    tvaKeineAngabe, tvaProduktdaten, tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert
};
using TVerfuegbareTextvariablen = TEnumSet<TTextvariablenArt>;
enum TTextvariablenKategorie : quint8 {
    tvkKeineAngabe, tvkDatumUndZeit, tvkAllgemein, tvkPreiseUndBetraege, tvkIndividuelleFelder, tvkKontakdaten,
    tvkAnsprechpartner, tvkSachbearbeiter, tvkLieferkonditionen, tvkZahlungsbedingungen
};
enum TUebersetzungsTyp : quint8 {
    uetKeineAngabe, uetProdukte, uetTextbausteine, uetLieferbedingungen, uetZahlungsbedingungen,
    uetKleinstammdaten
};

// Lists, filters and evaluations
enum TTabellenfilterArt : quint8 { tfaKeineAngabe, tfaZeitraum, tfaAlphabet };
enum TTabellenfilterZeitraumAnsichtsOption : quint8 {
    tfzaoAusgeblendet, tfzaoKomplett, tfzaoDetails, tfzaoSchnellauswahl
};
// Zero selects the current year; the unrestricted period is 3. Clearing a filter therefore means
// assigning tfzdoUneingeschraenkt, not zero.
enum TTabellenfilterZeitraumDatumsOption : quint8 {
    tfzdoAktuellesJahr, tfzdoAktuellerMonat, tfzdoAktuellerTag, tfzdoUneingeschraenkt, tfzdoGestern,
    tfzdoMorgen, tfzdoZeitraumVonBis
};
enum TStatistikFilterKriterienPosition : quint8 { sfkpLinks, sfkpOben };
enum TAuswertungsDatenArt : quint8 {
    adaKeineAngabe, adaStammdatenKunden, adaStammdatenLieferanten, adaStammdatenInteressenten,
    adaStammdatenAllgemeineKontakte, adaStammdatenProdukte, adaStammdatenDokumente,
    adaAllgemeineGeschaeftsentwicklung, adaUmsatz, adaAuftragseingang, adaRohgewinn, adaOffenePostenListe,
    adaEinnahmen, adaAusgaben, adaKosten, adaZahlungen, adaInventuren
};
enum TAuswertungsArt : quint8 {
    // From 5 to 16 each odd ordinal is a record kind and the next even one its categories, such as
    // customers 5 and 6. From 17 to 24 the odd ordinal is the categories of a document kind and
    // the even one its statuses, such as quotes 17 and 18.
    aaKeineAngabe, aaTagesuebersicht, aaMonatsuebersicht, aaJahresuebersicht, aaZeitraumuebersicht, aaKunden,
    aaKundenkategorien, aaLieferanten, aaLieferantenkategorien, aaInteressenten, aaInteressentenkategorien,
    aaAllgemeineKontakte, aaAllgemeineKontaktekategorien, aaProdukte, aaProduktkategorien, aaDokumente,
    aaDokumentkategorien, aaAngebotskategorien, aaAngebotsstatuus, aaAuftragskategorien, aaAuftragsstatuus,
    aaLieferscheinkategorien, aaLieferscheinstatuus, aaRechnungskategorien, aaRechnungsstatuus,
    aaZahlungskonditionen, aaLieferkonditionen, aaPreislisten, aaVorschau, aaRechnungen, aaGutschriften,
    aaInventurZaehlliste, aaInventurBewertungsliste
};
// Activating is 0 and deactivating 1, so the value must not be used as the new checked state: as a
// bool it would mean the reverse. Inverting, 2, depends on the current state of the entry.
enum TAuswahlAktualisierungsTyp : quint8 { aatAktivieren, aatDeaktivieren, aatUmkehren };
// Shares the prefix dva with TDruckvorschauArt, and dvaLoeschen has the same value, 1, as
// dvaBenutzerdefiniert. An integer comparison with the wrong member can therefore compile and
// still match.
enum TDatenVerwaltungsAktion : quint8 { dvaKeineAngabe, dvaLoeschen, dvaArchivieren };

// Program, installation, maintenance and change notices
enum TInstallationsart : quint8 { isaUnbekannt, isaEinzelplatz, isaServer, isaArbeitsplatz };
enum TBackupRestoreAufrufArt : quint8 { braaKeineAngabe, braaBackup, braaRestore, braaAutomatisch };
enum TSicherungsWiederherstellungsAktion : quint8 {
    swaKeineAngaben, swaSicherung, swaWiederherstellung, swaBenutzerdefiniert
};
// Zero is the idle state, so a zeroed task type requests no work.
enum TThreadAufgabenTyp : quint8 {
    tatIdle, tatVorgangsStatuus, tatWaehrungsKurseAktualisieren, tatProgrammStartAktualisierungen,
    tatOnlineUpdatePruefen
};
enum TFormStatusVerwaltungsVariante : quint8 { fsvvManuell, fsvvJvFormStorage, fsvvCxPropertiesStore };
enum TOnlineUpdateEintragsTyp : quint8 {
    ouetAnwendung, ouetReports, ouetFileIcons, ouetSettingsFormStorage, ouetSettingsColors, ouetSettingsSkins,
    ouetHelpdesk
};
enum TOnlineUpdateDateiAktion : quint8 { oudaSichern, oudaKopieren, oudaWiederherstellen };
enum TBenutzerNachrichtsTyp : quint8 { bntAllgemein, bntOnlineUpdate, bntFremdWaehrungen };
// The 33 members run from 0 to 32. A bit mask with one bit per member needs 64 bits, because the
// last, ksdaPreisanfrageStatuusAktualisieren, would be bit 32.
enum TKleinstammdatenAenderungen : quint8 {
    ksdaLaenderAktualisieren, ksdaBundeslaenderAktualisieren, ksdaAnredenAktualisieren,
    ksdaBriefanredenAktualisieren, ksdaTitelAktualisieren, ksdaKontaktkategorienAktualisieren,
    ksdaLieferkonditionenAktualisieren, ksdaZahlungskonditionenAktualisieren, ksdaPreislistenAktualisieren,
    ksdaProduktEinheitenAktualisieren, ksdaMehrwertSteuerSaetzeAktualisieren,
    ksdaProduktKategorienAktualisieren, ksdaTextBausteineAktualisieren, ksdaAngebotsKategorienAktualisieren,
    ksdaAngebotsStatuusAktualisieren, ksdaAuftragsKategorienAktualisieren, ksdaAuftragsStatuusAktualisieren,
    ksdaTexteAktualisieren, ksdaLieferscheinKategorienAktualisieren, ksdaLieferscheinStatuusAktualisieren,
    ksdaRechnungsKategorienAktualisieren, ksdaWaehrungenAktualisieren, ksdaGutschriftsKategorienAktualisieren,
    ksdaHelpdeskTicketKategorienAktualisieren, ksdaBriefKategorienAktualisieren,
    ksdaBriefStatuusAktualisieren, ksdaTextvariablenAktualisieren, ksdaUmsatzSteuerBefreiungAktualisieren,
    ksdaKalkulationsvorlagenAktualisieren, ksdaBestellKategorienAktualisieren,
    ksdaBestellStatuusAktualisieren, ksdaPreisanfrageKategorienAktualisieren,
    ksdaPreisanfrageStatuusAktualisieren
};
enum TKonfigurationAenderungen : quint8 { kfaBankdatenAktualisieren, kfaIndividuelleFelderAktualisieren };
enum TVeraenderteKonfigurationsBereiche : quint8 {
    vkfb_L_Pfadeinstellungen, vkfb_L_AnzahlKopienBeimAusdruck, vkfb_L_PDFErstellung, vkfb_L_ScannEinstellungen,
    vkfb_L_FaxEinstellungen, vkfb_L_ProformaDruckEinstellungen, vkfb_L_AnwendungsEinstellungen,
    vkfb_L_ProgrammAnmeldung, vkfb_L_Onlineupdate, vkfb_L_ErinnerungsfunktionKalender, vkfb_L_Gridspeicherung,
    // The _L_ members occupy 0 to 12 and the _G_ members 13 to 21. A comparison with
    // vkfb_G_Firmenangaben separates the groups only as long as no _L_ member is appended at the
    // end.
    vkfb_L_TabellenfilterAnzeige, vkfb_L_TabellenfilterWerte, vkfb_G_Firmenangaben,
    vkfb_G_FirmenBankverbindungen, vkfb_G_Grundeinstellungen, vkfb_G_Steuersaetze, vkfb_G_KalenderEinstellungen,
    vkfb_G_Sonstiges, vkfb_G_Dokumentenverwaltung, vkfb_G_StandardDruckvorlagen, vkfb_G_StandardBriefpapiere
};

// Import
enum TImportDatenArt : quint8 {
    // Products are 7 here, not 5 as in TDatenArt, because contact persons and addresses come
    // first. A kind appended here needs the same place in TDublettenDatenArt to keep both
    // numberings equal.
    idaKeineAngabe, idaKunden, idaLieferanten, idaInteressenten, idaAllgemeineKontakte, idaAnsprechpartner,
    idaAnschriften, idaProdukte, idaEKPreise, idaVKPreise, idaWebshopBestellungen
};
// The kinds of the duplicate search, numbered as TImportDatenArt.
enum TDublettenDatenArt : quint8 {
    dbldaKeineAngabe, dbldaKunden, dbldaLieferanten, dbldaInteressenten, dbldaAllgemeineKontakte, dbldaAnsprechpartner,
    dbldaAnschriften, dbldaProdukte, dbldaEKPreise, dbldaVKPreise, dbldaWebshopBestellungen
};
// An undecided record (0) and one to be discarded (imVerwerfen, 4) are different states, so a test
// for non-zero also lets discarded records through.
enum TImportModus : quint8 {
    imKeineAngabe, imNeuEintragen, imAktualisierenKomplett, imAktualisierenNurEingeleseneFelder, imVerwerfen
};

// Window state of a stored form.
enum TWindowState : quint8 { wsNormal, wsMinimized, wsMaximized };

// Document kind code: 0 quote .. 8 price request, 10 stocktaking, -1 none.
using TVorgangsArt = qint8;

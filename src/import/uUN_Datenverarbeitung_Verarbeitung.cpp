// The processing run: the mapping steps, the duplicate search, the mandatory-field check, the
// numbering, the assignments and the closing statements of one data kind, each logged.

#include "uUN_Datenverarbeitung.h"

#include <limits>

#include "uUN_Dublettenbehandlung.h"
#include "uUN_ImportTabellen.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <limits>

namespace {

QString schrittBezeichnung(int schritt, TImportDatenArt art)
{
    const bool produkt = art == idaProdukte;
    switch (schritt) {
    case 2: return produkt ? QStringLiteral("Produkttyp") : QStringLiteral("Kontaktart");
    case 3:
        return produkt ? QStringLiteral("Produktkategorien")
                       : art == idaLieferanten ? QStringLiteral("Lieferantenkategorien") : QStringLiteral("Kundenkategorien");
    case 4: return QStringLiteral("Umsatzsteuerbefreiungen");
    case 5: return QStringLiteral("Länder");
    case 6: return QStringLiteral("Lieferkonditionen");
    case 7: return QStringLiteral("Zahlungsbedingungen");
    case 8: return QStringLiteral("Briefanreden");
    case 9: return QStringLiteral("Preislisten");
    case 10: return QStringLiteral("Sprachen");
    case 11: return QStringLiteral("Ansprechpartner-Anreden");
    case 12: return QStringLiteral("Ansprechpartner-Briefanreden");
    case 13: return QStringLiteral("Ansprechpartner-Titel");
    case 14: return QStringLiteral("Ansprechpartner-Geschlecht");
    case 15: return QStringLiteral("Einkaufsverfügbarkeit");
    case 16: return QStringLiteral("Verkaufsverfügbarkeit");
    case 17: return QStringLiteral("MwSt.-Sätze");
    case 18: return QStringLiteral("Produkteinheiten");
    case 19: return QStringLiteral("Bestandsführung");
    default: return {};
    }
}

const QString Ignorieren = QStringLiteral("Datensätze ignorieren");
const QString Abbrechen = QStringLiteral("Vorgang abbrechen und Import neu starten");

} // namespace

QList<ImportScript::Anweisung> TVerarbeitungsVorgang::zuordnungsZeilen(int Schritt)
{
    auto &liste = vervZuordnungsanweisungen[size_t(Schritt - 2)];
    ZuordnungsanweisungenBereinigen(liste);
    QList<ImportScript::Anweisung> zeilen;
    for (const auto &a : liste)
        if (!a.Text.trimmed().isEmpty())
            zeilen << a;
    return zeilen;
}

void TVerarbeitungsVorgang::zuordnungProtokollieren(const QList<ImportScript::Anweisung> &Zeilen)
{
    if (!m_log)
        return;
    ImportScript script;
    for (const auto &a : Zeilen)
        script.Hinzufuegen(a.Text, a.Parameter, a.Vertraulich);
    QStringList text;
    for (int i = 0; i < script.Anzahl(); ++i)
        text << script.AlsText(i);
    m_log->SchreibeLogEintrag(0, text.join(QStringLiteral("\r\n")), {});
}

qint8 TVerarbeitungsVorgang::ZuordnungDurchfuehren(int Schritt)
{
    if (Schritt < 2 || Schritt > 19)
        return -1;
    const QList<ImportScript::Anweisung> zeilen = zuordnungsZeilen(Schritt);
    if (zeilen.isEmpty())
        return -1;
    vervFortschrittsanzeigeZusatz = schrittBezeichnung(Schritt, HoleAktuelleImportDatenArt());
    vervIB_Script.Leeren();
    for (const auto &a : zeilen)
        vervIB_Script.Hinzufuegen(a.Text, a.Parameter, a.Vertraulich);
    scriptAusfuehrenOderWerfen();
    aktuelleDatenmengeAktualisieren();
    zuordnungProtokollieren(zeilen);
    return -1;
}

void TVerarbeitungsVorgang::zuordnungenDurchfuehren(const QList<int> &Schritte)
{
    QList<int> schritte;
    QList<QList<ImportScript::Anweisung>> listen;
    QList<ImportScript::Anweisung> alle;
    QStringList bezeichnungen;
    for (int s : Schritte) {
        const QList<ImportScript::Anweisung> zeilen = zuordnungsZeilen(s);
        if (zeilen.isEmpty())
            continue;
        schritte << s;
        listen << zeilen;
        alle << zeilen;
        bezeichnungen << schrittBezeichnung(s, HoleAktuelleImportDatenArt());
    }
    if (schritte.isEmpty())
        return;
    // Each statement rewrites every row it touches, and the staged rows are wide: all steps go
    // in as few passes as their statements allow. Where they take no common form, or the common
    // statement fails, the steps run one by one and the failing one raises as before.
    vervFortschrittsanzeigeZusatz = bezeichnungen.join(QStringLiteral(", "));
    if (zusammengefasstAusfuehren(alle)) {
        for (const auto &zeilen : listen)
            zuordnungProtokollieren(zeilen);
        return;
    }
    for (int s : schritte)
        ZuordnungDurchfuehren(s);
}

qsizetype TVerarbeitungsVorgang::zuordnungenUndDublettensuche(TImportDatenArt Art, const QList<int> &Schritte)
{
    const auto logStand = [this] { return m_log ? m_log->ilLogDatei.size() : 0; };
    // The mappings and the search each rewrite every wide row: the search takes the mappings'
    // change into its own write where it can; where it cannot, nothing has changed and they go
    // first as before.
    QList<QList<ImportScript::Anweisung>> listen;
    QList<ImportScript::Anweisung> alle;
    for (int s : Schritte) {
        const QList<ImportScript::Anweisung> zeilen = zuordnungsZeilen(s);
        if (!zeilen.isEmpty()) {
            listen << zeilen;
            alle << zeilen;
        }
    }
    std::optional<TZeilenAenderung> vorab;
    if (!alle.isEmpty() && HoleDurchzufuehrungskennzeichenDublettensuche(Art))
        vorab = AnweisungenVereinen(alle);
    if (vorab && vorab->Tabelle.compare(ImportTabellenNamen(Art).ImportTabelle, Qt::CaseInsensitive) != 0)
        vorab.reset();
    if (!vorab) {
        zuordnungenDurchfuehren(Schritte);
        const qsizetype suche = logStand();
        DublettensucheDurchfuehren(Art);
        return suche;
    }
    const qsizetype marke = logStand();
    m_vorab = &*vorab;
    qint8 r = 0;
    try {
        r = DublettensucheDurchfuehren(Art);
    } catch (...) {
        m_vorab = nullptr;
        throw;
    }
    const bool genommen = !m_vorab;
    m_vorab = nullptr;
    // The mappings' entries come before what the search logged, as when they ran first.
    QStringList danach;
    if (m_log) {
        danach = m_log->ilLogDatei.mid(marke);
        m_log->ilLogDatei.resize(marke);
    }
    if (genommen) {
        for (const auto &zeilen : listen)
            zuordnungProtokollieren(zeilen);
    } else {
        zuordnungenDurchfuehren(Schritte);
        // The mappings changed rows after the search saw them.
        m_suchStand.reset();
        m_artenStand.reset();
        if (r == -5) {
            const qsizetype suche = logStand();
            DublettensucheDurchfuehren(Art);
            return suche;
        }
    }
    const qsizetype suche = logStand();
    if (m_log)
        m_log->ilLogDatei << danach;
    return suche;
}

bool TVerarbeitungsVorgang::zusammengefasstAusfuehren(const QList<ImportScript::Anweisung> &Anweisungen,
                                                      const QList<QPair<qint64, qint64>> *Nur)
{
    const QList<ImportScript::Anweisung> zusammen =
        AnweisungenZusammenfassen(Anweisungen, QStringLiteral("(ID between :BEREICH_VON and :BEREICH_BIS)"));
    if (zusammen.isEmpty())
        return false;
    const QString zusatz = vervFortschrittsanzeigeZusatz;
    vervIB_Script.Leeren();
    for (const auto &a : zusammen)
        vervIB_Script.Hinzufuegen(a.Text, a.Parameter, a.Vertraulich);
    // The combined statements are ours: "update T set ...".
    const QString tabelle = zusammen.first().Text.section(QLatin1Char(' '), 1, 1);
    const ImportScript::Bereichsergebnis ergebnis = vervIB_Script.BereichsweiseAusfuehren(*m_transaktion, tabelle, Nur);
    const QString fehler = vervIB_Script.FehlerText();
    vervIB_Script.Leeren();
    for (const auto &a : Anweisungen)
        vervIB_Script.Hinzufuegen(a.Text, a.Parameter, a.Vertraulich);
    // Rows of earlier ranges are changed: running the statements once more would change them
    // twice, so the failure is the run's. The statements one by one fail on the same value.
    if (ergebnis == ImportScript::Bereichsergebnis::Teilweise)
        throw FeroltException(fehler);
    const bool ok = ergebnis == ImportScript::Bereichsergebnis::Ausgefuehrt;
    if (!ok)
        vervFortschrittsanzeigeZusatz = zusatz;
    return ok;
}

void TVerarbeitungsVorgang::scriptZusammengefasstAusfuehrenOderWerfen(const QList<QPair<qint64, qint64>> *Nur)
{
    QList<ImportScript::Anweisung> alle;
    for (int i = 0; i < vervIB_Script.Anzahl(); ++i)
        alle << vervIB_Script.AnweisungAn(i);
    if (!zusammengefasstAusfuehren(alle, Nur))
        scriptAusfuehrenOderWerfen();
}

void TVerarbeitungsVorgang::scriptAusfuehrenOderWerfen()
{
    if (!vervIB_Script.Ausfuehren(*m_transaktion))
        throw FeroltException(vervIB_Script.FehlerText());
}

TVerarbeitungsVorgang::BenannteZeilen TVerarbeitungsVorgang::zeilenBenennen(TImportDatenArt Art, const QString &Bedingung,
                                                                            bool MitBezeichnung) const
{
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    QString schluessel;
    if (T == QLatin1String("SYS_IMPORT_CONTACTS"))
        schluessel = QStringLiteral("coalesce(CONTACTNO, NAME1, MAIN_PERSON_NAME1)");
    else if (T == QLatin1String("SYS_IMPORT_PERSONS"))
        schluessel = QStringLiteral("coalesce(CONTACTNO, NAME1)");
    else if (T == QLatin1String("SYS_IMPORT_ADDRESSES"))
        schluessel = QStringLiteral("CONTACTNO");
    else if (T == QLatin1String("SYS_IMPORT_PRODUCTS"))
        schluessel = MitBezeichnung ? QStringLiteral("coalesce(PRODUCTNO, BRIEF_DESCRIPTION_L01)") : QStringLiteral("PRODUCTNO");
    else if (T == QLatin1String("SYS_IMPORT_PRICES"))
        schluessel = QStringLiteral("coalesce(PRODUCTNO, CONTACT_PRODUCTNO)");
    else
        schluessel = QStringLiteral("cast(null as varchar(1))");
    BenannteZeilen z;
    // Row numbers as the staging counted them: the first staged row of the kind is number 1.
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select ID - (select min(ID) from %1 where ID > 0) + 1, %2, ID from %1 %3 order by ID")
                   .arg(T, schluessel, Bedingung);
    for (q.open(); !q.eof(); q.next()) {
        z.IDs << q.fieldByIndex(2).asInt64();
        const QString wert = q.fieldByIndex(1).asString().trimmed();
        z.Alle << (wert.isEmpty() ? QStringLiteral("Datensatz Nr. %1").arg(q.fieldByIndex(0).asInt64())
                                  : QStringLiteral("Datensatz Nr. %1 (\"%2\")").arg(q.fieldByIndex(0).asInt64()).arg(wert));
    }
    constexpr int gezeigt = 10;
    if (!z.Alle.isEmpty()) {
        z.Frage = QStringLiteral("\n\r\n\rBetroffen: ") + z.Alle.mid(0, gezeigt).join(QStringLiteral(", "));
        if (z.Alle.size() > gezeigt)
            z.Frage += QStringLiteral(" und %1 weitere (siehe Importprotokoll)").arg(z.Alle.size() - gezeigt);
        z.Frage += QLatin1Char('.');
    }
    return z;
}

void TVerarbeitungsVorgang::leereSuchkriterienBenennen(TImportDatenArt Art, QStringList &Zeilen) const
{
    const QHash<qint64, QString> &eintraege = m_dubletten->LeereSuchkriterien;
    qint64 von = std::numeric_limits<qint64>::max(), bis = 0;
    for (auto e = eintraege.cbegin(); e != eintraege.cend(); ++e) {
        von = std::min(von, e.key());
        bis = std::max(bis, e.key());
    }
    const BenannteZeilen benannt = zeilenBenennen(
        Art, QStringLiteral("where (ID between %1 and %2) and (IMPORT_MODE <> %3)").arg(von).arg(bis).arg(int(imVerwerfen)));
    QHash<qint64, QString> namen;
    for (qsizetype i = 0; i < benannt.IDs.size(); ++i)
        namen.insert(benannt.IDs.at(i), benannt.Alle.at(i));
    for (auto e = eintraege.cbegin(); e != eintraege.cend(); ++e) {
        const qsizetype stelle = Zeilen.indexOf(e.value());
        if (stelle < 0)
            continue;
        if (const auto name = namen.constFind(e.key()); name != namen.cend())
            Zeilen[stelle] = LeereSuchkriterienEintrag(*name);
        else
            Zeilen.removeAt(stelle);
    }
}

qint8 TVerarbeitungsVorgang::PflichtfelderPruefen(TImportDatenArt Art)
{
    vervIB_Script.Leeren();
    if (Art < idaKunden || Art > idaWebshopBestellungen)
        return 0;
    const auto &pflicht = vervPflichtFelder[Art - 1];
    if (pflicht.isEmpty())
        return 0;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const QString spalte = QStringLiteral("Für %1 gilt das Feld \"%2\" als ein Pflichtfeld, allerdings ist dieses Feld bei einigen "
                                          "zu importierenden Datensätzen leer.");
    const QString kontaktZuordnung = QStringLiteral("Für %1 gilt eines der Felder für die Kontaktzuordnung (Kontakt-ID oder "
                                                    "Kontaktnummer + Kontakttyp) als ein Pflichtfeld, allerdings sind beide "
                                                    "dieser Felder bei einigen zu importierenden Datensätzen leer.");
    bool kontaktGefragt = false, nameGefragt = false, produktGefragt = false, preisGefragt = false;
    struct Frage
    {
        QString C, M, Grund; // condition, message, the short reason a refused row shows
    };
    QList<Frage> fragen;
    const QString leer = QStringLiteral("Pflichtfeld \"%1\" ist leer");
    for (const TImportFeld &f : pflicht) {
        const QString F = f.ifFeldName.toUpper();
        QString C, M, R = leer.arg(f.ifFeldAlias);
        if (Art == idaKunden || Art == idaLieferanten) {
            const QString kontaktart = QStringLiteral("Für Kontakte der Kontaktart \"%1\" gilt das Feld \"%2\" als ein Pflichtfeld, "
                                                      "allerdings ist dieses Feld bei einigen zu importierenden Datensätzen leer.");
            if (F == QLatin1String("NAME1")) {
                C = QStringLiteral("where (CONTACTKIND = 2) and (NAME1 is null)");
                M = kontaktart.arg(QStringLiteral("Unternehmen"), f.ifFeldAlias);
            } else if (F == QLatin1String("MAIN_PERSON_NAME1")) {
                C = QStringLiteral("where (CONTACTKIND = 1) and (MAIN_PERSON_NAME1 is null)");
                M = kontaktart.arg(QStringLiteral("Privatperson"), f.ifFeldAlias);
            }
        } else if (Art == idaAnsprechpartner || Art == idaAnschriften) {
            const QString wer = Art == idaAnsprechpartner ? QStringLiteral("Ansprechpartner") : QStringLiteral("Anschriften");
            if ((F == QLatin1String("CONTACTID") || F == QLatin1String("CONTACTNO")) && !kontaktGefragt) {
                kontaktGefragt = true;
                C = QStringLiteral("where (CONTACTID is null) and (CONTACTNO is null)");
                M = kontaktZuordnung.arg(wer);
                R = QStringLiteral("Kontakt-ID und Kontaktnummer sind leer");
            } else if (Art == idaAnsprechpartner && F == QLatin1String("NAME1") && !nameGefragt) {
                nameGefragt = true;
                C = QStringLiteral("where (NAME1 is null)");
                M = spalte.arg(wer, f.ifFeldAlias);
            } else if (Art == idaAnschriften
                       && (F == QLatin1String("COUNTRY") || F == QLatin1String("ZIPCODE") || F == QLatin1String("CITY"))) {
                C = QStringLiteral("where (%1 is null)").arg(F);
                M = spalte.arg(wer, f.ifFeldAlias);
            }
        } else if (Art == idaProdukte) {
            if (F == QLatin1String("BRIEF_DESCRIPTION_L01")) {
                C = QStringLiteral("where (BRIEF_DESCRIPTION_L01 is null)");
                M = spalte.arg(QStringLiteral("Produkte"), f.ifFeldAlias);
            }
        } else if (Art == idaEKPreise || Art == idaVKPreise) {
            if ((F == QLatin1String("PRODUCTID") || F == QLatin1String("PRODUCTNO") || F == QLatin1String("CONTACT_PRODUCTNO"))
                && !produktGefragt) {
                produktGefragt = true;
                C = QStringLiteral("where (PRODUCTID is null) and (PRODUCTNO is null) and (CONTACT_PRODUCTNO is null)");
                M = QStringLiteral("Für Preise gilt eines der Felder für die Produktzuordnung (Produkt-ID oder Produktnummer) als "
                                   "ein Pflichtfeld, allerdings sind beide dieser Felder bei einigen zu importierenden "
                                   "Datensätzen leer.");
                R = QStringLiteral("Produkt-ID und Produktnummer sind leer");
            } else if ((F == QLatin1String("PRICE_NET") || F == QLatin1String("PRICE_GROSS")) && !preisGefragt) {
                preisGefragt = true;
                C = QStringLiteral("where ((PRICE_NET is null) or (PRICE_NET <= 0)) and ((PRICE_GROSS is null) or (PRICE_GROSS <= 0))");
                M = QStringLiteral("Für Preise gilt eines der Preisfelder (Netto- oder Bruttopreis) als ein Pflichtfeld, "
                                   "allerdings sind beide dieser Felder bei einigen zu importierenden Datensätzen leer.");
                R = QStringLiteral("Netto- und Bruttopreis sind leer");
            }
        }
        if (C.isEmpty())
            continue;
        if (HoleImportmodusFuerGefundeneDuplikate(Art) == imAktualisierenNurEingeleseneFelder && !IstFeldEingelesen(Art, F))
            C += QStringLiteral(" and (IMPORT_MODE <> 3)");
        // Only rows still to be imported are asked about.
        C += QStringLiteral(" and (IMPORT_MODE <> 4)");
        fragen << Frage{C, M, R};
    }
    // Whether rows fail each condition, in one pass over the wide rows: the answers change no
    // row before the last question.
    // The conditions of both contact kinds take only companies or private persons: where the run
    // knows every row's kind, only the ranges of those are read.
    const auto bereiche = Art == idaKunden || Art == idaLieferanten ? artBereiche(Art, {1, 2}) : std::nullopt;
    QList<bool> betroffen(fragen.size(), false);
    QList<std::pair<qint64, QString>> abgewiesen; // noted once the rows are left out
    if (!fragen.isEmpty()) {
        QStringList spalten;
        for (const Frage &f : fragen)
            spalten << QStringLiteral("max(iif(%1, 1, 0))").arg(f.C.mid(int(qstrlen("where "))));
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ") + T;
        if (bereiche)
            q.sql() << QStringLiteral("where ID between :VON and :BIS");
        for (qsizetype b = 0; b < (bereiche ? bereiche->size() : 1); ++b) {
            q.close();
            if (bereiche) {
                q.param(QStringLiteral("VON")).setInt64(bereiche->at(b).first);
                q.param(QStringLiteral("BIS")).setInt64(bereiche->at(b).second);
            }
            q.open();
            for (int i = 0; i < fragen.size(); ++i)
                betroffen[i] = betroffen[i] || q.fieldByIndex(i).asInteger() == 1;
        }
    }
    for (int i = 0; i < fragen.size(); ++i) {
        if (!betroffen[i])
            continue;
        const auto &[C, M, grund] = fragen[i];
        // The rows themselves, so that the user can find them in the file.
        const BenannteZeilen zeilen = zeilenBenennen(Art, C);
        if (vervVisuelleVerarbeitung)
            FortschrittsAnzeigeVerbergen();
        const int wahl = AuswahlMitEigenenSchaltflaechen(
            M + zeilen.Frage + QStringLiteral("\n\r\n\rWie möchten Sie mit diesen Datensätzen verfahren?"), {Ignorieren, Abbrechen});
        if (vervVisuelleVerarbeitung)
            FortschrittsAnzeigeEinblenden();
        if (wahl == ferolt::ui::FirstCustomButton) {
            vervIB_Script.Hinzufuegen(QStringLiteral("update ") + T + QStringLiteral(" set IMPORT_MODE = 4 ") + C);
            for (const qint64 id : zeilen.IDs)
                abgewiesen << std::pair{id, grund};
            if (m_log) {
                m_log->SchreibeLogEintrag(0, M + QStringLiteral(" -> ") + Ignorieren + QStringLiteral("\r\n"), {});
                for (const QString &z : zeilen.Alle)
                    m_log->SchreibeLogEintrag(0, z + QStringLiteral(": nicht importiert"), {});
            }
        } else if (wahl == ferolt::ui::FirstCustomButton + 1) {
            if (m_log)
                m_log->SchreibeLogEintrag(0, M + QStringLiteral(" -> ") + Abbrechen + QStringLiteral("\r\n"), {});
            vervIB_Script.Leeren();
            return -2;
        } else {
            // Closed without an answer: the run stops and the choices stay for another try; left
            // alone, the rows were stored without the field the check calls mandatory.
            vervIB_Script.Leeren();
            return -1;
        }
    }
    if (vervIB_Script.Anzahl() > 0) {
        vervFortschrittsanzeigeZusatz = QStringLiteral("Pflichtfeld-Prüfung");
        scriptZusammengefasstAusfuehrenOderWerfen(bereiche ? &*bereiche : nullptr);
        for (const auto &[id, grund] : abgewiesen)
            ZeileAbgewiesen(Art, id, grund);
        aktuelleDatenmengeAktualisieren();
    }
    return 0;
}

std::optional<QList<QPair<qint64, qint64>>> TVerarbeitungsVorgang::artBereiche(TImportDatenArt Art, const QList<qint64> &Werte) const
{
    const TZeilenStand *arten = m_artenImLauf;
    const QString spalte = ArtSpalte(Art);
    if (!arten || spalte.isEmpty() || !arten->Haelt({QStringLiteral("ID"), spalte}) || !arten->Bedingung.isEmpty()
        || arten->Tabelle.compare(ImportTabellenNamen(Art).ImportTabelle, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return arten->Bereiche(spalte, Werte);
}

qint8 TVerarbeitungsVorgang::AbgleichaktionenDurchfuehren(TImportDatenArt Art)
{
    vervIB_Script.Leeren();
    const auto cond = [&](const char *spalte) { return modusBedingung(Art, QString::fromLatin1(spalte)); };
    if (Art == idaKunden || Art == idaLieferanten) {
        vervIB_Script.Hinzufuegen(QStringLiteral("update SYS_IMPORT_CONTACTS set MAIN_ADDRESS_COMPANYNAME1 = NAME1, "
                                                 "MAIN_ADDRESS_COMPANYNAME2 = NAME3 where CONTACTKIND = 2"));
        for (const auto &[ziel, quelle] : {std::pair{"SALUTATION", "MAIN_PERSON_SALUTATION"}, std::pair{"TITLE", "MAIN_PERSON_TITLE"},
                                           std::pair{"NAME1", "MAIN_PERSON_NAME1"}, std::pair{"NAME2", "MAIN_PERSON_NAME2"}})
            vervIB_Script.Hinzufuegen(QStringLiteral("update SYS_IMPORT_CONTACTS set %1 = %2 where (CONTACTKIND = 1) and ")
                                          .arg(QLatin1String(ziel), QLatin1String(quelle))
                                      + cond(ziel));
    } else if (Art == idaProdukte) {
        vervIB_Script.Hinzufuegen(QStringLiteral("update SYS_IMPORT_PRODUCTS set IS_PURCHASEPRODUCT = 0, KEEP_STOCK_RECORD = 0, "
                                                 "STORC_ID = null where (PRODUCTTYPE = 2) and ")
                                  + cond("PRODUCTTYPE"));
    }
    if (vervIB_Script.Anzahl() == 0)
        return -1;
    vervFortschrittsanzeigeZusatz = QStringLiteral("Abgleichaktionen");
    // Every statement changes only rows of a kind (CONTACTKIND 1 or 2, PRODUCTTYPE 2): where the
    // run knows every row's kind, only the ranges of those are read.
    const auto bereiche = artBereiche(Art, Art == idaProdukte ? QList<qint64>{2} : QList<qint64>{1, 2});
    scriptZusammengefasstAusfuehrenOderWerfen(bereiche ? &*bereiche : nullptr);
    aktuelleDatenmengeAktualisieren();
    return 0;
}

qint8 TVerarbeitungsVorgang::VerarbeitungDurchfuehren(TImportDatenArt Art)
{
    // The progress window goes on every way out, an exception included. An open data set (the
    // page's grid) is reloaded once, at the end: a reload reads every wide staged row.
    struct Schliessen
    {
        TVerarbeitungsVorgang &v;
        ~Schliessen()
        {
            v.m_aktualisierungAufgeschoben = false;
            v.m_suchStand.reset();
            v.m_nummernStand = nullptr;
            v.m_artenStand.reset();
            v.m_artenImLauf = nullptr;
            try {
                v.aktuelleDatenmengeAktualisieren();
            } catch (...) {
                // The first failure is what the caller hears of.
            }
            if (v.vervVisuelleVerarbeitung)
                FortschrittsAnzeigeBeenden();
        }
    } schliessen{*this};
    m_aktualisierungAufgeschoben = true;
    const auto laeuft = [&](int s) {
        const auto &schritt = vervVerarbeitungsOptionen.voVerarbeitungsSchritte[Art][size_t(s)];
        return schritt.vsVerfuegbar && schritt.vsDurchfuehren;
    };
    if (m_log)
        m_log->SchreibeLogAbschnitt(QStringLiteral("Datenverarbeitung"));
    // A timing of its own: the search and the loops measure themselves meanwhile.
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    datenmengeWaehlen(Art);
    // The mappings first, then the search: the check spares rows that update only the read
    // columns, and only the search tells which rows those are.
    QList<int> schritte;
    for (int s = 2; s <= 19; ++s)
        if (laeuft(s))
            schritte << s;
    m_letzteModusZahlen = {};
    m_artenStand.reset();
    // Where the search's entries start: the check's and the timing of the section go before them.
    std::optional<qsizetype> sucheAb;
    qsizetype zusammenfassungAb = 0;
    if (laeuft(0) && !HoleAusgewaehlteDublettenFelder(Art).isEmpty()) {
        m_suchStand.reset();
        sucheAb = zuordnungenUndDublettensuche(Art, schritte);
        // The search's walk saw the rows it left: the summary need not read them again.
        if (m_suchStand)
            m_bekannteModusZahlen = TModusZahlen{Art, m_suchStand->Bedingung, true, m_suchStand->Modi()};
        zusammenfassungAb = m_log ? m_log->ilLogDatei.size() : 0;
        if (ImportModusZusammenfassungProtokollieren)
            ImportModusZusammenfassungProtokollieren(Art);
        m_bekannteModusZahlen.reset();
    } else {
        zuordnungenDurchfuehren(schritte);
    }
    const TModusZahlen nachSuche = m_letzteModusZahlen;
    const qsizetype nachSucheAb = m_log ? m_log->ilLogDatei.size() : 0;
    // The check and the numbering change no row's kind.
    m_artenImLauf = m_artenStand ? &*m_artenStand : nullptr;
    if (const qint8 pruefung = PflichtfelderPruefen(Art); pruefung != 0)
        return pruefung;
    // The check leaves its statements in the script when it changed rows.
    if (vervIB_Script.Anzahl() != 0)
        m_suchStand.reset();
    if (m_log) {
        zeit.EndzeitErmitteln();
        m_log->SchreibeLogEintrag(0, QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString), {});
        m_log->SchreibeLogEintrag(0, QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString), {});
        // The check ran after the search (see above); in the log it and the section's timing
        // stand before the search's section, so that the search's own timing is the one under it.
        if (sucheAb) {
            QStringList &zeilen = m_log->ilLogDatei;
            // The counts written after the search are stale once the check changed rows: the
            // summary below counts both, and one count stands in the log, not two.
            const qsizetype sucheBis = vervIB_Script.Anzahl() != 0 ? zusammenfassungAb : nachSucheAb;
            QStringList suche = zeilen.mid(*sucheAb, sucheBis - *sucheAb);
            if (m_dubletten && !m_dubletten->LeereSuchkriterien.isEmpty())
                leereSuchkriterienBenennen(Art, suche);
            const QStringList davor = zeilen.mid(nachSucheAb);
            zeilen.resize(*sucheAb);
            zeilen << davor << suche;
        }
    }
    // The check leaves its statements in the script when it changed rows; else the rows are as
    // the summary after the search counted them.
    // Unchanged since the summary after the search, it stands once.
    const bool wieNachSuche = nachSuche.Art == Art && vervIB_Script.Anzahl() == 0;
    if (ImportModusZusammenfassungProtokollieren && !wieNachSuche)
        ImportModusZusammenfassungProtokollieren(Art);
    if (laeuft(1)) {
        // The rows as the search left them, where nothing changed them since.
        m_nummernStand = m_suchStand ? &*m_suchStand : nullptr;
        NummernPruefenBzwNeuVergeben(Art, ImportDatenArtZuNummernKreisArt(Art));
        m_nummernStand = nullptr;
    }
    m_suchStand.reset();
    if (Art == idaEKPreise || Art == idaVKPreise)
        PreisDatensaetzeVerarbeiten(Art);
    else if (Art == idaAnsprechpartner)
        AnsprechpartnerDatensaetzeVerarbeiten(Art);
    else if (Art == idaAnschriften)
        AnschriftenDatensaetzeVerarbeiten(Art);
    AbgleichaktionenDurchfuehren(Art);
    m_artenImLauf = nullptr;
    return 0;
}

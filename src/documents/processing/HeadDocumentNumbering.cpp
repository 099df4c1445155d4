// The number of an open head by another rule or date, a typed number, and a text block.
#include "HeadDocumentModule.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::processing {

std::int8_t HeadDocumentModule::VorgangsnummerNeuErmitteln(std::int32_t FuerNummernKreisID, const QDate &NeuesDatum,
                                                               const QDate &AltesDatum)
{
    const documents::DocumentKindTraits &t = *m_traits;
    if (FuerNummernKreisID <= 0 || SchreibschutzAktiv || !t.NummernKreisArt || !m_kopf->isOpen())
        return 1;
    const TNummernKreisArt art = *t.NummernKreisArt;
    const QDate altesDatum = AltesDatum.isValid() ? AltesDatum : m_kopf->field(t.VorgangsDatumFeldname).asDateTime().date();
    if (FuerNummernKreisID == m_nummernKreisID
        && !m_nummernKreis->SollNeueNummerZumGeaendertenVorgangsdatumErmitteltWerden(altesDatum, NeuesDatum))
        return 1;
    // A failed post gives the previous number and its rule back.
    const TNummernKreis vorher = *m_nummernKreis;
    const QString vorherigeNummer = m_kopf->field(t.VorgangsNummerFeldname).asString();
    const std::int32_t bisher = documents::HoleNummernKreisIDZuVorgang(ZuVerwendendeTransaktion, DatensatzID, art);
    if (bisher == FuerNummernKreisID && altesDatum == NeuesDatum
        && m_nummernKreis->UebernehmeNummernkreisEinstellungenZuVorgangsID(ZuVerwendendeTransaktion, DatensatzID, art) == 0) {
        // Back to the rule and date that numbered the document: its own number again.
    } else if (m_nummernKreis->ErmittleNaechsteNummer(ZuVerwendendeTransaktion, FuerNummernKreisID, art, DatensatzID,
                                                      QDateTime(NeuesDatum, QTime(0, 0)))
                   .isEmpty()) {
        *m_nummernKreis = vorher;
        return 1;
    }
    const bool warInBearbeitung = m_kopf->isEditing();
    EigeneAenderungen eigene(*this);
    auto zurueck = [&](const QString &fehler) {
        MeldungHinweis(detail::Meldung(t.Texte.KopfSpeichernFehler, fehler));
        *m_nummernKreis = vorher;
        if (!m_kopf->isEditing())
            m_kopf->edit();
        m_kopf->field(t.VorgangsNummerFeldname).setString(vorherigeNummer);
        return std::int8_t(-1);
    };
    try {
        if (warInBearbeitung)
            m_kopf->post();
    } catch (const db::FbError &e) {
        return zurueck(e.message());
    }
    m_kopf->edit();
    // A number another workstation took meanwhile is stepped on, a bounded number of times.
    QString nummer = m_nummernKreis->KompletteNummer();
    bool gepostet = false;
    for (int runde = 0; runde < 100 && !gepostet; ++runde) {
        if (!m_kopf->isEditing())
            m_kopf->edit();
        m_kopf->field(t.VorgangsNummerFeldname).setString(nummer);
        try {
            m_kopf->post();
            gepostet = true;
        } catch (const db::FbError &e) {
            if (!e.isTakenByAnother(t.EindeutigerNummernSchluessel))
                return zurueck(e.message());
            nummer = m_nummernKreis->NummerNachKonfliktWeiterzaehlen();
        }
    }
    if (!gepostet)
        return zurueck(nummer);
    m_nummernKreisID = FuerNummernKreisID;
    m_nummer = nummer;
    m_nummernKreis->setVorgangsID(DatensatzID);
    m_nummernKreis->AktuelleNummerSpeichern(ZuVerwendendeTransaktion, FuerNummernKreisID, DatensatzID, art, partnerKind(), false);
    DatenWurdenGeaendert = true;
    if (warInBearbeitung)
        m_kopf->edit();
    // The number drawn from the range is as much a change of the document's number as a typed one
    // (its writes above ran as the module's own, once for the whole switch).
    if (nummer != vorherigeNummer)
        onNumberChanged(vorherigeNummer, nummer);
    return 0;
}

std::uint8_t HeadDocumentModule::NummerManuellUebernehmen(const QString &Nummer)
{
    const documents::DocumentKindTraits &t = *m_traits;
    if (SchreibschutzAktiv || Nummer == m_nummer)
        return 0;
    const QDateTime datum = m_kopf->field(t.VorgangsDatumFeldname).asDateTime();
    // A document without a rule of its own has no range to ask: the number is taken as typed.
    const std::uint8_t r = m_nummernKreisID <= 0 ? 0 : m_nummernKreis->UebernehmeNeueFortlaufendeNummer(ZuVerwendendeTransaktion, Nummer, datum, true);
    if (r != 0)
        return r;
    m_nummer = Nummer;
    m_nummerGetippt = true;
    if (!m_kopf->isEditing())
        m_kopf->edit();
    m_kopf->field(t.VorgangsNummerFeldname).setString(Nummer);
    DatenWurdenGeaendert = true;
    return 0;
}

std::int8_t HeadDocumentModule::TextbausteinUebernehmen(std::int32_t ID, const TTextbausteinSprachAuswahl &Sprachen)
{
    if (ID <= 0 || SchreibschutzAktiv)
        return -1;
    db::DataSet &k = *m_kopf;
    if (k.isEditing()) {
        if (DatensatzPostenMitWiederholung(&k, m_traits->Texte.KopfSpeichernFehler, true, m_traits->Texte.KopfSpeichernTitel) != 0)
            return -1;
        k.edit();
    }
    if (const std::int8_t r = TextbausteinInKopfUebernehmen(ZuVerwendendeTransaktion, k, ID, Sprachen); r != 0)
        return r;
    DatenWurdenGeaendert = true;
    return 0;
}

QString HeadDocumentModule::NummernkreisLueckenNachSpeichern()
{
    QString fehlend;
    if (m_nummernKreis->SindLueckenInDenVergebenenNummernVorhanden(ZuVerwendendeTransaktion, fehlend))
        return fehlend;
    return {};
}

} // namespace ferolt::processing

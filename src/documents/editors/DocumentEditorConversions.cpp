// The editor window's documents made from its documents: the conversion of the shown one, the
// collective document of several, and opening the documents linked to it.

#include "DocumentEditorWindow.h"
#include "DocumentEditorWindowHelpers.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "DocumentEditingFrameBase.h"
#include "FrameParts.h"
#include "SupplierEditingFrameBase.h"
#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "documents/processing/PositionDocumentModule.h"
#include "platform/db/EditorScopes.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documenteditors {

namespace {

// Drawing stays off while tabs are made and the window is drawn once afterwards, on every path.
struct ZeichnenAus
{
    // Not owned; the widget must outlive this guard, which touches it again in its destructor.
    QWidget *w;
    explicit ZeichnenAus(QWidget *f) : w(f) { w->setUpdatesEnabled(false); }
    ~ZeichnenAus()
    {
        // Drawing is switched back on unconditionally, not to its earlier state, so a second guard
        // on the same widget inside the scope of a first would end the pause early.
        w->setUpdatesEnabled(true);
        w->update();
    }
};

// The documents the window holds besides the given one: the converter does not lock them again.
documents::TErstellteVorgangsListe gehalteneVorgaenge(const DocumentEditorWindow &w, int AusserID)
{
    // Result for the converter calls: one entry per saved document in the window's preview list,
    // carrying kind, ID and number.
    documents::TErstellteVorgangsListe liste;
    for (const TVorschauVorgaenge &v : w.vorschauListe()) {
        // IDs are compared together with the kind, because the same number can occur under two
        // kinds. With kind 0 shown and AusserID 5, quote 5 is left out while invoice 5 (kind 3)
        // stays in. Entries without an ID above 0 are skipped.
        if (v.ID <= 0 || (v.Art == w.art() && v.ID == AusserID))
            continue;
        documents::TErstellterVorgang e;
        e.VorgangsID = v.ID;
        e.VorgangsArt = v.Art;
        e.Vorgangsnummer = v.Nummer;
        liste << e;
    }
    return liste;
}

// Heads and positions of every open document into the transaction, so the converter reads them.
void allesPosten(const std::map<documents::TVorgangsArt, std::unique_ptr<processing::TVorgangsVerarbeitung>> &registries)
{
    // Goes over every registry, not just the shown kind's, since linked documents of other kinds
    // may be open in the same window with typed values still pending.
    for (const auto &[art, r] : registries) {
        // Heads go first, for the whole registry at once; the positions follow module by module,
        // and an index without a module is passed over.
        r->postAllHeads(false);
        for (int i = 0; i < r->AnzahlVorgaenge(); ++i)
            if (processing::DocumentEditingModule *m = r->moduleAt(i))
                postenFallsInBearbeitung(m->PositionsDaten());
    }
}

} // namespace

// Runs one conversion and turns every outcome into a result code plus a reason text. Codes of the
// run pass through unchanged; a FeroltException or any other std::exception becomes -1 with its
// message in Grund. Umwandeln uses Grund both for the message and to choose between keeping and
// undoing its savepoint.
int DocumentEditorWindow::umwandlungAusfuehren(const std::function<int()> &Lauf, QString &Grund)
{
    Grund.clear();
    // An error remembered from an earlier post would otherwise be reported as the reason for this
    // run.
    LetztenPostenFehlerVergessen();
    try {
        const int r = Lauf();
        // A row the database refused is reported by the run as a result only.
        if (r != 0 && r != -2 && r != -100)
            Grund = LetzterPostenFehler();
        return r;
    } catch (const FeroltException &e) {
        // The program's own exceptions are in the log since they were raised.
        Grund = e.message();
    } catch (const std::exception &e) {
        // Foreign exceptions carry bytes in the local encoding and have not been logged yet, so
        // both are dealt with here. The logging needs std::current_exception() and therefore has
        // to stay inside the handler.
        Grund = QString::fromLocal8Bit(e.what());
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QStringLiteral("Umwandlung"));
    }
    // Reached after a caught exception only. The caller knows -1 as neither a quiet stop (-2) nor
    // a locked link (-100), so it shows the general conversion error with the reason.
    return -1;
}

// Joins a message and its reason with a blank line between them. A reason of nothing but spaces
// counts as none, so no empty paragraph is left hanging below the message.
QString DocumentEditorWindow::mitGrund(const QString &Meldung, const QString &Grund)
{
    return Grund.trimmed().isEmpty() ? Meldung : Meldung + QStringLiteral("\r\n\r\n") + Grund.trimmed();
}

// Converts the shown document into documents of other kinds and opens those. The order is: right
// and state checks, posting everything, removing empty rows, the converter under a savepoint, then
// opening and re-pricing the results. It returns 0 on success, -2 when it stops without a
// conversion error, and otherwise the converter's code.
int DocumentEditorWindow::Umwandeln()
{
    if (!recht(m_art, "Weiterverarbeiten")) {
        MeldungFehlendeRechte();
        return -2;
    }
    // No null check is made here; umwandlungMoeglich gets the pointer first, and everything below
    // relies on it having turned down a missing module.
    processing::DocumentEditingModule *m = aktivesEigenesModul();
    if (!umwandlungMoeglich(m))
        return -2;
    const UmwandlungsTexte texte = umwandlungsTexte();
    // 0 lets the conversion go on. -1 and -2 each have their own message; any other value stops
    // without one.
    if (const std::int8_t pruefung = m->DatensatzPruefungVorUmwandlung(); pruefung != 0) {
        if (pruefung == -1)
            MeldungHinweis(texte.KeinePositionen);
        else if (pruefung == -2)
            MeldungHinweis(texte.KeinKunde);
        return -2;
    }
    allesPosten(m_registries);
    if (!checkBeforePreviewOrConversion())
        return -2;
    // Empty rows go only after the last check has passed, so a conversion refused up there leaves
    // the positions with their blank last row.
    m->LeerePositionenFuerVorschauLoeschen();
    // Posts again what the check or the row removal may have changed since allesPosten, because
    // the converter works on the transaction and is not given these datasets.
    postenFallsInBearbeitung(m->KopfDaten());
    postenFallsInBearbeitung(m->PositionsDaten());
    const int id = aktiveVorgangsID();
    if (id <= 0)
        return -2;
    processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt umwandlungsArt = uaNurUmwandeln;
    documents::TErstellteVorgangsListe erstellt;
    const documents::TErstellteVorgangsListe gehalten = gehalteneVorgaenge(*this, id);
    const auto vva = documents::vvaVorgangUmwandeln;
    // Kinds 4, 5 and 6 have no conversion and leave before the savepoint is opened. The switch
    // below depends on this line: its default branch means kind 8, so a newly admitted kind also
    // needs a case of its own there.
    if (!(m_art <= 3 || m_art == 7 || m_art == 8))
        return -2;
    // A conversion that breaks off leaves nothing half made in the window's transaction, which
    // a later "Speichern" would commit.
    db::SavepointScope sicherung(m_transaktion, QStringLiteral("UMWANDLUNG"));
    // Filled by reference through umwandlungAusfuehren; the lambda likewise fills erstellt, which
    // the opening further down reads.
    QString grund;
    const int r = umwandlungAusfuehren([&] {
        switch (m_art) {
        case 0: return umwandlung.AngebotUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        case 1: return umwandlung.AuftragUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        case 2: return umwandlung.LieferscheinUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        case 3: return umwandlung.RechnungUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        case 7: return umwandlung.BestellungUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        default: return umwandlung.PreisanfrageUmwandeln(m_transaktion, vva, id, umwandlungsArt, erstellt, gehalten, false, false);
        }
    }, grund);
    if (grund.isEmpty())
        sicherung.keep();
    else
        sicherung.undo();
    if (r != 0) {
        if (r == -100)
            MeldungHinweis(texte.VerknuepfteGesperrt);
        else if (r != -2)
            MeldungHinweis(mitGrund(texte.UmwandlungsFehler, grund));
        // The empty rows were removed before the run, and the user stays in this document, so it
        // gets its blank last row back.
        leerZeileAnfuegen(m);
        return r;
    }
    {
        ZeichnenAus aus(this);
        // The made documents open in the converter's order; the converted one stays on its tab.
        documents::TErstellteVorgangsListe oeffnen;
        for (documents::TErstellterVorgang e : std::as_const(erstellt)) {
            // Entries of the source's own kind are not opened. Converting an order (kind 1) that
            // yields order 12 and invoice 40 opens only invoice 40; afterConversionOpened still
            // receives the full list.
            if (e.VorgangsID <= 0 || e.VorgangsArt == m_art)
                continue;
            e.Neu = true;
            oeffnen << e;
        }
        DocumentEditingFrameBase *letzteRechnung = nullptr;
        for (const documents::TErstellterVorgang &e : std::as_const(oeffnen)) {
            // Opened one at a time, so that each document's module and frame can be looked up and
            // re-priced before the next follows. One that does not open is passed over without
            // ending the loop.
            if (VerknuepftenVorgangOeffnen({e}) <= 0)
                continue;
            // A newly opened document sits on the last document tab; dokumentTab turns the
            // document's position into the index of the tab widget. After the loop the last one
            // opened is in front.
            m_tabs->setCurrentIndex(dokumentTab(dokumentTabs() - 1));
            processing::DocumentEditingModule *neu = registry(e.VorgangsArt).moduleOfDocumentId(e.VorgangsID);
            auto *frame = neu ? dynamic_cast<DocumentEditingFrameBase *>(neu->Frame()) : nullptr;
            // A write-protected document keeps the prices the converter gave it, and an invoice in
            // that state is not remembered for the warnings either.
            if (!frame || neu->SchreibschutzAktiv)
                continue;
            if (e.VorgangsArt == 3)
                letzteRechnung = frame;
            // A purchase document made from a sales one is priced by its supplier, or afresh without one.
            if (e.VorgangsArt == 7 || e.VorgangsArt == 8) {
                // The cast fails for a frame without supplier handling; such a frame, like a
                // document with CONTACTID below 1, falls through to the plain price lookup. That
                // lookup is a hook filled by the positions area and may be empty, hence the test
                // before the call.
                auto *einkauf = dynamic_cast<SupplierEditingFrameBase *>(frame);
                if (einkauf && neu->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger() >= 1)
                    einkauf->pub_LieferantenAuswaehlenAktualisieren(false);
                else if (frame->AllePositionsPreiseAktualisieren)
                    frame->AllePositionsPreiseAktualisieren(false);
            } else if ((m_art == 7 || m_art == 8) && e.VorgangsArt <= 3) {
                // A sales document made from a purchase one takes sales prices: its customer's, or the list's without one.
                if (neu->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger() >= 1)
                    frame->pub_KundenAuswaehlenAktualisieren(false);
                else if (frame->AllePositionsPreiseAktualisieren)
                    frame->AllePositionsPreiseAktualisieren(false);
            }
        }
        afterConversionOpened(id, erstellt);
        // Comes after the re-pricing in the loop, so the warnings see the new prices. Only the
        // last writable invoice is refreshed. The summary bar is null for a frame without
        // positions, and its hook may be unset.
        if (letzteRechnung && letzteRechnung->Zusammenfassung() && letzteRechnung->Zusammenfassung()->refreshWarnings)
            letzteRechnung->Zusammenfassung()->refreshWarnings(true);
    }
    titelAktualisieren();
    return 0;
}

// Collects other documents into the shown one, so here the open document itself changes: it has to
// be read again, renumbered, summed and, when the sources come from the other side of the trade,
// re-priced. Returns 0 on success, -2 for a quiet stop, or the converter's code.
int DocumentEditorWindow::SammelVorgangErstellen()
{
    if (!recht(m_art, "Neu")) {
        MeldungFehlendeRechte();
        return -2;
    }
    processing::DocumentEditingModule *m = aktivesEigenesModul();
    if (!sammelMoeglich(m))
        return -2;
    m->LeerePositionenFuerVorschauLoeschen();
    allesPosten(m_registries);
    const int id = aktiveVorgangsID();
    // Stays -2 for a document without an ID and for kinds without a case below, which then end
    // without a message.
    int r = -2;
    if (id > 0) {
        processing::TVorgangsUmwandlung umwandlung;
        TUmwandlungsArt umwandlungsArt = uaNurUmwandeln;
        documents::TVorgangsEintraege quellen;
        const documents::TErstellteVorgangsListe gehalten = gehalteneVorgaenge(*this, id);
        const auto vva = documents::vvaSammelVorgangErstellen;
        switch (m_art) {
        case 0: r = umwandlung.SammelAngebotErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 1: r = umwandlung.SammelAuftragErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 2: r = umwandlung.SammelLieferscheinErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 3: r = umwandlung.SammelRechnungErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 4: r = umwandlung.SammelGutschriftErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 7: r = umwandlung.SammelBestellungErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        case 8: r = umwandlung.SammelPreisanfrageErstellen(m_transaktion, vva, id, umwandlungsArt, quellen, gehalten, false, false); break;
        default: break;
        }
        const UmwandlungsTexte texte = umwandlungsTexte();
        if (r == -100)
            MeldungHinweis(texte.QuellenGesperrt);
        else if (r != 0 && r != -2)
            MeldungHinweis(texte.SammelFehler);
        if (r == 0) {
            ZeichnenAus aus(this);
            // May be null. The datasets are read again even then; whatever concerns controls,
            // totals or prices is skipped.
            DocumentEditingFrameBase *f = frameBasis(m);
            {
                // The controls let go of the head while it is read again.
                struct Binden
                {
                    DocumentEditingFrameBase *f;
                    // Binds the controls again at the end of the inner block, also when a refresh
                    // throws. Renumbering and summing therefore still run unbound, while the label
                    // placement and price lookups after the block find the controls bound.
                    ~Binden()
                    {
                        if (f)
                            f->DataSourceZuweisungenSetzen();
                    }
                } binden{f};
                if (f)
                    f->DataSourceZuweisungenEntfernen();
                // The converter was given the transaction and the ID, not these datasets, so its
                // rows show up here only after a refresh.
                if (db::DataSet *k = m->KopfDaten())
                    k->refresh();
                if (db::DataSet *p = m->PositionsDaten())
                    p->refresh();
                // The collected rows bring their sources' numbers and no totals: numbered in
                // order and summed at once, as after any change of the positions.
                if (f && f->hatPositionen()) {
                    // Numbers and totals go through the module of a kind with positions; Modul()
                    // dereferences a pointer that is null for head-only kinds, which is why
                    // hatPositionen is asked first.
                    f->Modul().PositionsNummernVergeben();
                    f->Modul().GesamtWerteEintragen();
                }
            }
            if (f) {
                f->GesamtWertLabelsPositionieren();
                // The collected rows bring their products' remarks along, as typed rows do.
                if (f->hatPositionen()) {
                    f->Modul().pub_KontaktBzwProduktAnmerkungenLaden();
                    f->AnmerkungenSeiteAktualisieren();
                }
                db::DataSet *kopf = m->KopfDaten();
                // 0 stands for no partner, also when the head or its CONTACTID column is missing;
                // the branches below then use the price lookup instead of a partner's take-over.
                const int partner = kopf && kopf->findField(QStringLiteral("CONTACTID")) ? kopf->field(QStringLiteral("CONTACTID")).asInteger() : 0;
                auto *lieferantenFrame = dynamic_cast<SupplierEditingFrameBase *>(f);
                // A purchase document looks its supplier up again, never a customer by the supplier's
                // number: only sales sources bring sales prices.
                if (lieferantenFrame) {
                    // One sales source among several is enough. A purchase order collected from
                    // purchase orders alone (kind 7) keeps its prices; add one order (kind 1) and
                    // the supplier is looked up again for the whole document.
                    const bool verkauf = std::any_of(quellen.cbegin(), quellen.cend(),
                                                     [](const documents::TVorgangsEintrag &q) { return q.VorgangsArt >= 0 && q.VorgangsArt <= 3; });
                    if (verkauf && partner >= 1)
                        lieferantenFrame->pub_LieferantenAuswaehlenAktualisieren(false);
                    else if (verkauf && f->AllePositionsPreiseAktualisieren)
                        f->AllePositionsPreiseAktualisieren(false);
                }
                // Purchase sources carry purchase prices: the customer or the price lookup again.
                const bool einkauf = std::any_of(quellen.cbegin(), quellen.cend(),
                                                 [](const documents::TVorgangsEintrag &q) { return q.VorgangsArt == 7 || q.VorgangsArt == 8; });
                // The mirror case for sales documents: a quote collected from quotes keeps its
                // prices, while one source of kind 7 or 8 brings the customer take-over, or the
                // price lookup when partner is 0.
                if (!lieferantenFrame && einkauf) {
                    if (partner >= 1)
                        f->pub_KundenAuswaehlenAktualisieren(false);
                    else if (f->AllePositionsPreiseAktualisieren)
                        f->AllePositionsPreiseAktualisieren(false);
                }
            }
            // Remembers each source by head table and ID as held by this window.
            // VerknuepfteVorgaengeOeffnen searches this list before opening such a source; a kind
            // without traits has no table name and is not entered.
            for (const documents::TVorgangsEintrag &q : std::as_const(quellen))
                if (const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(q.VorgangsArt))
                    m_sperrVorgaenge << qMakePair(t->VorgangsKopfTabelle, q.VorgangsID);
        }
    }
    // Runs on every path after the removal of the empty rows, failed or not, so the positions end
    // with a blank row again.
    leerZeileAnfuegen(m);
    return r;
}

// Lets the user pick among the documents linked to the shown one and opens those not open yet. The
// edit right is demanded only where linkedNeedsEditRight says so. Returns -2 when nothing was
// started, otherwise the result of the opening.
int DocumentEditorWindow::VerknuepfteVorgaengeOeffnen()
{
    if (linkedNeedsEditRight() && !recht(m_art, "Bearbeiten")) {
        MeldungFehlendeRechte();
        return -2;
    }
    processing::DocumentEditingModule *m = aktivesEigenesModul();
    const int id = aktiveVorgangsID();
    if (!m || id <= 0)
        return -2;
    // The same list goes into the selection holding the window's other documents and is read
    // afterwards as its outcome; the loop below drops entries that are already open.
    documents::TErstellteVorgangsListe liste = gehalteneVorgaenge(*this, id);
    allesPosten(m_registries);
    if (processing::VerknuepfteVorgaengeAuswaehlen(m_transaktion, id, m_art, liste) != 0)
        return -2;
    documents::TErstellteVorgangsListe oeffnen;
    for (documents::TErstellterVorgang e : std::as_const(liste)) {
        const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(e.VorgangsArt);
        if (!t || IstVorgangGeoeffnet(e.VorgangsArt, e.VorgangsID))
            continue;
        // A source of a collective document is held by this window: its lock goes before it opens.
        for (int i = 0; i < m_sperrVorgaenge.size(); ++i)
            if (m_sperrVorgaenge[i].first.compare(t->VorgangsKopfTabelle, Qt::CaseInsensitive) == 0 &&
                m_sperrVorgaenge[i].second == e.VorgangsID) {
                editors::recordLockRelease(m_sperrVorgaenge[i].first, e.VorgangsID);
                // The entry leaves the list together with its lock. Removing it shifts the later
                // indexes, so the loop ends right after.
                m_sperrVorgaenge.removeAt(i);
                break;
            }
        // These documents existed before, unlike the freshly converted ones that Umwandeln marks
        // as new.
        e.Neu = false;
        oeffnen << e;
    }
    const int n = VerknuepftenVorgangOeffnen(oeffnen);
    if (n > 0)
        m_tabs->setCurrentIndex(dokumentTab(dokumentTabs() - 1));
    return n;
}

} // namespace ferolt::documenteditors

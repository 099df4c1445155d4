#pragma once

// The payments page of an invoice or credit note: what is paid and open, the payment lines that
// point at the document, and the actions that record a down or final payment, offset the
// customer's credit and remove one payment's lines from the document. The invoice and
// credit-note editors embed it in their document tab and hand in their transaction; everything
// is written there and nothing is committed here.

#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class QAction;

namespace ferolt::payments {

// One payment line of the document as the page lists it.
struct TVorgangsZahlungsZeile
{
    std::int32_t ID = 0, ZahlungsID = 0, BetragArt = 0, KontoID = 0, Zahlungsbedingung = 0, RechnungsID = 0,
                 GutschriftsID = 0;
    double Betrag = 0;
    QDateTime Datum;
    QString BenutzerName;
};

class TFR_ZahlungenZuVorgangVerwaltenDM : public QObject
{
    Q_OBJECT
public:
    TFR_ZahlungenZuVorgangVerwaltenDM(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                      bool AufrufAusDerVorgangsmaske, bool Schreibschutz, QObject *parent = nullptr);

    // Reads the document and its lines; false when the document is not there.
    bool Laden();
    void pub_ZuordnungsvorgangFuerZahlungenFuellen(TZuordnungsvorgangFuerZahlungen &Vorgang) const;
    void pub_ZahlungsrecordFuellen(const TZuordnungsvorgangFuerZahlungen &Vorgang);
    // The payment of the options with all its lines and the document state; its ID, <= 0 when
    // nothing was written.
    std::int32_t pub_ZahlungEintragen(const TZahlungsZuordnungsOptionen &Optionen);
    void pub_ZahlungsstatusDesVorgangsUndGuthabenDesKontaktesAktualisieren(bool NeuenZahlungsstatusEintragen);
    bool pub_ExisitiertBereitsEinePositionZuVorgangsIDUndZurAktuellenZahlung(std::int32_t VorgangsID, TVorgangsArt Art,
                                                                            std::int32_t ZahlungsID) const;
    // 0 deleted, 254 the user said no to the delete question.
    std::uint8_t pub_ExistierendePositionenZuVorgangsIDUndZahlungsIDLoeschen(std::int32_t VorgangsID, TVorgangsArt Art,
                                                                            bool Nachfragen, std::int32_t ZahlungsID);
    // "NAME1, NAME2" of the document, either alone when the other is empty.
    QString pub_ReferenzBezeichnungDesKontaktesErmitteln() const;

    db::FbTransaction *Transaktion = nullptr;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    TVorgangsArt pub_ZuVerwendendeVorgangsArt = -1;
    std::int32_t pub_ZuVerwendendeVorgangsID = 0;
    std::int32_t pub_ZuVerwendendeKontaktID = 0;
    QString pub_ZuVerwendendeVorgangsNummer;
    QDateTime pub_ZuVerwendendesVorgangsDatum;
    double pub_GesamtBetragDesVorgangs = 0;
    TZahlung pub_Zahlungsrecord;
    std::uint8_t pub_ZahlungsStatus = psOffen;
    TPreis pub_GuthabenDesKontaktes;
    bool pub_AufrufAusDerVorgangsmaske = false;
    bool pub_GiltAlsBezahltOptionIgnorieren = false;
    // Fired with no sender and the new state after every change of the document's payments.
    std::function<void(QObject *Sender, std::uint8_t ZahlungsStatus)> pub_VorgangsdruckAktualisierungsEvent;

    // What the document read gave (amounts rounded, never below 0 for the open one).
    struct Vorgang
    {
        QString Name1, Name2;
        std::int32_t Zahlungsbedingung = 0, Zahltage = 0, SkontoTage = 0, Waehrung = 0;
        double SkontoProzent = 0, SkontoEigen = 0, SkontoFremd = 0, BruttoEigen = 0, BruttoFremd = 0, Bezahlt = 0, Offen = 0,
               Wechselkurs = 1;
        // The exchange differences of the payments made at a rate of their own, own currency.
        double Kursdifferenz = 0;
        QDate Faellig, SkontoBis;
        std::int16_t Zahlungsstatus = 0;
    } vorgang;
    QList<TVorgangsZahlungsZeile> zeilen;

private:
    void zeilenLaden();
};

class TFR_ZahlungenZuVorgangVerwalten01 : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    TFR_ZahlungenZuVorgangVerwalten01(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul, QWidget *parent = nullptr);

    void AktualisierenNachCreate();
    void FrameAktualisieren();
    // Hosted by the payments window of a document: the introduction, the credit caption with the
    // customer's name and "Guthaben verrechnen" shown on every invoice.
    void FensterModusSetzen();

    // The actions (buttons and menu).
    void ZahlungErfassen(bool Schlusszahlung);
    void GuthabenVerrechnen();
    void PositionsgruppeLoeschen();
    // An own-currency amount of the document, in its currency beside it when it has a foreign one.
    QString betragBeide(double eigen) const;

    QLabel *LabelEinleitung = nullptr, *LabelGuthabenTitel = nullptr;
    QLabel *LabelDatum = nullptr, *LabelBrutto = nullptr, *LabelBezahlt = nullptr, *LabelOffen = nullptr, *LabelFaellig = nullptr,
           *LabelSkonto = nullptr, *LabelSkontoBis = nullptr, *LabelStatus = nullptr, *LabelGuthaben = nullptr,
           *LabelZahlungsart = nullptr, *LabelKursdifferenz = nullptr, *LabelKursdifferenzTitel = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *ButtonGuthabenVerrechnen = nullptr, *ButtonAnzahlung = nullptr, *ButtonSchlusszahlung = nullptr,
                *ButtonZahlungBearbeiten = nullptr;
    QToolButton *ButtonPositionenLoeschen = nullptr;
    QAction *ActionGruppeLoeschen = nullptr;

private:
    void statusAnzeigen(bool schreiben);
    void datumsZeileSetzen(bool nachOffenemBetrag);
    void zeilenAnzeigen();
    void nachAenderung();
    QString betrag(double wert) const;

    TFR_ZahlungenZuVorgangVerwaltenDM *dm = nullptr;
    TZuordnungsvorgangFuerZahlungen priv_ZuordnungsvorgangFuerZahlungen;
    QWidget *zeileDatum = nullptr, *zeileFaellig = nullptr, *zeileSkonto = nullptr, *zeileSkontoBis = nullptr;
    bool m_fenster = false;
};

// Whether the user holds the right; without it the missing-rights message when asked.
bool ZahlungsRechtPruefen(const QString &Recht, bool MeldungZeigen = true);

// The entry points of the editors: create (no frame, and a hint, when the document is missing;
// nothing at all for another kind), refresh, free. Post 1 would post a pending edit; the page
// has none.
void ZahlungenZuVorgangFrameErzeugen(TFR_ZahlungenZuVorgangVerwaltenDM *&DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *&Frame,
                                     db::FbTransaction *Transaktion, QWidget *Parent, std::int32_t VorgangsID,
                                     TVorgangsArt VorgangsArt, bool AufrufAusDerVorgangsmaske, bool Schreibschutz, bool Skalieren);
void ZahlungenZuVorgangFrameAktualisieren(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *Frame);
void ZahlungenZuVorgangFrameFreigeben(TFR_ZahlungenZuVorgangVerwaltenDM *&DatenModul, TFR_ZahlungenZuVorgangVerwalten01 *&Frame,
                                      int Posten);
// The payments page of a document editor: a frame inside the editor with its data module, which
// goes with the frame; Status hears the new payment state. Refreshing a frame reloads it.
QWidget *ZahlungsSeiteFuerEditorErzeugen(db::FbTransaction *Transaktion, QWidget *Seite, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                         bool Schreibschutz, std::function<void(std::uint8_t)> Status);
void ZahlungsSeiteFuerEditorAktualisieren(QWidget *Frame);

} // namespace ferolt::payments

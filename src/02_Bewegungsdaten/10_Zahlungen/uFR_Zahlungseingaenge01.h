#pragma once

// The work area "Zahlungen": the payments of one own account in the period, with the running
// balance, the lines of the focused payment and the account's sums of the period. Refreshed by
// the payments' database event.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "uUN_ZahlungsEingaenge.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QDateTime>
#include <QHash>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTableWidget;

namespace ferolt::payments {

// The payment editor of a later unit: a new payment on the account (ZahlungsID 0) or the given
// one. Returns the ID saved, 0 when nothing was saved. Not set: "Neu..." and "Bearbeiten..."
// say that the editor is missing.
using ZahlungsEditorAufruf = std::function<std::int32_t(std::int32_t ZahlungsID, std::int32_t KontoID)>;
ZahlungsEditorAufruf &zahlungsEditorAufruf();

// One line of a listed payment.
struct TZahlungslistenPosition
{
    std::int32_t ID = 0;
    std::int32_t ZahlungsID = 0;
    std::int32_t BetragsArt = 0;
    double Betrag = 0;
    QString RechnungsNummer;
    QString GutschriftsNummer;
    std::int32_t RechnungsID = 0;
    std::int32_t GutschriftsID = 0;
    QString Anmerkungen;
    QString Sachbearbeiter;
    QDateTime Datum;
    // The invoice's or credit note's names.
    QString Name;
    QString Vorname;
};

class TFR_ZahlungseingaengeDM : public ListPageData
{
public:
    TFR_ZahlungseingaengeDM();

    // The account and the period the list shows (unrestricted: every payment of the account).
    TBankkontoTyp KontoArt = bktOfflinekonto;
    std::int32_t KontoID = 0;
    TZeitraumGrenzen Zeitraum;
    // Whether the running balance is computed (only while its column is shown).
    bool SaldoBerechnen = true;

    // The statement for the account and period; the parameters are set by ParameterSetzen.
    void AbfrageAufbauen();
    void ParameterSetzen();
    // The period's bounds as the sums use them: none given → 01.01.1900 and 31.12.2500.
    QDateTime ZeitraumVon() const;
    QDateTime ZeitraumBis() const;

    // The number of the account's payments kept beside them, read as the list opens: the heading
    // shows it without counting every payment. Another period's counted by the date index.
    qint64 GehalteneAnzahl = -1;
    void GehalteneAnzahlLesen();

    // The lines of one listed payment, read as they stand now.
    QVector<TZahlungslistenPosition> PositionenZuZahlung(std::int32_t ZahlungsID);

    // The summary of the account and period.
    double Anfangssaldo = 0;
    double Endsaldo = 0;
    double SummeEinnahmen = 0;
    double SummeEinnahmenNichtZugeordnet = 0;
    double SummeAusgaben = 0;
    double SummeAusgabenNichtZugeordnet = 0;
    void SummenBerechnen();

private:
    // The figures of the period the statement was given last, read in one pass for the heading,
    // the balance and the summary read after it.
    struct ZeitraumWerte
    {
        std::int32_t KontoID = 0;
        QDateTime Von;
        QDateTime Bis;
        TZeitraumZahlungen Werte;
        bool passt(std::int32_t Konto, const QDateTime &von, const QDateTime &bis) const
        {
            return KontoID == Konto && Von == von && Bis == bis;
        }
    };
    std::optional<ZeitraumWerte> m_zeitraum;
    // The balance before the period when no figures of it are read (a cleared end).
    struct SaldoVor
    {
        std::int32_t KontoID = 0;
        QDateTime Datum;
        double Wert = 0;
    };
    std::optional<SaldoVor> m_saldoVor;
};

class TFR_Zahlungseingaenge01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Zahlungseingaenge01(TFR_ZahlungseingaengeDM &dm, QWidget *parent = nullptr);
    ~TFR_Zahlungseingaenge01() override;

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID) override;

    // The period filter's start of filtering.
    void Filtern(const TZeitraumGrenzen &Grenzen);
    // Chooses the account kind (fills the account picker, the standard firm account first for
    // bank accounts) and the account; both reopen the list.
    void KontoArtWaehlen(TBankkontoTyp Art);
    void KontoWaehlen(std::int32_t KontoID);
    // Shows the lines of the focused payment (a group row: its first payment).
    void PositionenAnzeigen();

    void ZahlungNeu();
    void ZahlungBearbeiten();
    void ZahlungenLoeschen();
    void KontoauszugAnzeigen();
    // The payments window of the invoice or credit note of that shown line (a double-click).
    void VorgangsZahlungenVerwalten(int Zeile);
    // Moves the selected payments to the own account.
    void HerkunftZuweisen(std::int32_t NeueKontoID);

    QComboBox *KontoArtAuswahl = nullptr;
    QComboBox *KontoAuswahl = nullptr;
    QGroupBox *GruppePositionen = nullptr;
    QTableWidget *PositionenTabelle = nullptr;
    QLabel *LabelLegende = nullptr;
    QLabel *LabelAnfangssaldoText = nullptr;
    QLabel *LabelAnfangssaldo = nullptr;
    QLabel *LabelEinnahmen = nullptr;
    QLabel *LabelAusgaben = nullptr;
    QLabel *LabelEndsaldoText = nullptr;
    QLabel *LabelEndsaldo = nullptr;
    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionKontoauszug = nullptr;
    QMenu *MenuHerkunftZuweisen = nullptr;

protected:
    void beforeOpen() override;

private:
    void summenAnzeigen();
    void kontenFuellen();
    TFR_ZahlungseingaengeDM &m_dm;
    QVector<TZahlungslistenPosition> m_angezeigtePositionen;
    QWidget *m_host = nullptr;
    bool m_fuellen = false;
};

// The work area's entries (iabZahlungen).
void ZahlungseingaengeFrameVorbereiten();
QWidget *ZahlungseingaengeFrameAnzeigen(QWidget *Panel);
void ZahlungseingaengeFrameSchliessen();
void ZahlungseingaengeFrameFreigeben();
TFR_Zahlungseingaenge01 *ZahlungseingaengeFrame();

} // namespace ferolt::payments

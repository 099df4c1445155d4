#pragma once

// The contact account: customer by customer the rows of VIE_CONTACT_ACCOUNTSTATE with their
// description, expected and actual balance, summed per customer and over all. From a row the
// user opens its document (or the payments of its invoice), prints or previews invoices, credit
// notes and dunning letters, edits the customer or writes him an e-mail.
//
// Every host has its own data module and frame (work area, each contact editor, each window),
// freed by that host. Print marks go into the account's own short transaction, never into a
// host editor's, which the account neither commits nor rolls back.

#include "ui/grids/ListPage.h"

#include <QHash>
#include <QVariant>
#include <memory>

class QLabel;

namespace ferolt::contactaccount {

// Merges the kept balances to one row a kind and contact, in a transaction of its own.
void KontostaendeZusammenfassen(db::FbConnection *Verbindung);

class TFR_KontaktKontoStatusDM : public ListPageData
{
public:
    TFR_KontaktKontoStatusDM();
    ~TFR_KontaktKontoStatusDM() override;

    // Snapshot: the payments dialog of an invoice, and the print marks.
    std::unique_ptr<db::FbTransaction> IB_TransactionReferenzBearbeitung;
    bool pub_AnzeigeFuerEinenBestimmtenKontakten = false;
    std::int32_t KontaktID = 0;

    // All customers (ID below 1) or the one contact, on the caller's transaction or the own one.
    void Einrichten(db::FbTransaction *Transaktion, std::int32_t KontaktID);

    // The balances the triggers keep per contact, as the account's rows sum them: what is owed,
    // what was paid and the number of rows, per contact shown and over all of them.
    struct TGehaltenerStand
    {
        double Betrag = 0;
        double Gezahlt = 0;
        qint64 Zeilen = 0;
    };
    // Read anew in the list's transaction before every open (all customers: rows added since merged afterwards).
    void GehalteneStaendeLesen();
    TGehaltenerStand GehaltenerStand(const QVariant &KontaktID) const;
    const TGehaltenerStand &GehaltenerGesamtstand() const { return m_gesamt; }

private:
    QHash<qint64, TGehaltenerStand> m_staende;
    TGehaltenerStand m_gesamt;
};

class TFR_KontaktKontoStatus01 : public ListPageFrame
{
    Q_OBJECT
public:
    TFR_KontaktKontoStatus01(TFR_KontaktKontoStatusDM &dm, QWidget *parent, bool SchreibschutzAktiv = false);
    ~TFR_KontaktKontoStatus01() override;

    TFR_KontaktKontoStatusDM &DM() const { return m_dm; }
    bool Einzelmodus() const { return m_dm.pub_AnzeigeFuerEinenBestimmtenKontakten; }
    bool OhneRecht() const { return m_ohneRecht; }
    QLabel *RechteHinweis() const { return m_rechteHinweis; }
    QWidget *Legende() const { return m_legende; }

    QAction *ActionReferenzVorgangBearbeiten = nullptr;
    QAction *ActionKundeBearbeiten = nullptr;
    QAction *ActionEmailSenden = nullptr;
    QAction *ActionReferenzVorgangDrucken = nullptr;
    QAction *ActionReferenzVorgangInVorschauAnzeigen = nullptr;

    void ActionsDeAktivieren() override;
    void ErsteZeileFokussieren();
    void FrameAktivieren(bool Aktiv) override;

    // The focused row's document by its kind (payments of the invoice for kinds 4 and 5).
    void ReferenzVorgangBearbeiten();
    void KundeBearbeiten();
    void EmailSenden();
    void ReferenzVorgaengeAusgeben(TExportAusgabeArt AusgabeArt);

    // The group caption of a customer (the row's number and names).
    static QString GruppenText(const QString &KontaktNr, const QString &Name1, const QString &Name2);

protected:
    void beforeOpen() override;

private:
    void spaltenAnlegen();
    void neueGruppenAufklappen();
    void zahlungenDerRechnungVerwalten();
    TFR_KontaktKontoStatusDM &m_dm;
    bool m_ohneRecht = false;
    QLabel *m_rechteHinweis = nullptr;
    QWidget *m_legende = nullptr;
};

// The account for a host: its own data module and frame, freed with the returned widget.
// Contact ID below 1: all customers.
QWidget *KontaktKontoStatusFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Parent, std::int32_t KontaktID,
                                         bool SchreibschutzAktiv);
// The frame inside a widget made by KontaktKontoStatusFrameErzeugen.
TFR_KontaktKontoStatus01 *KontaktKontoStatusFrame(QWidget *Host);

// The work area "Kundenkonten" (all customers).
QWidget *KontaktKontoStatusFrameAnzeigen(QWidget *Panel);
void KontaktKontoStatusFrameSchliessen();
void KontaktKontoStatusFrameFreigeben();
TFR_KontaktKontoStatus01 *KontaktKontoStatusArbeitsbereich();

// Installs the account into the main window, the contact editor and the credit question.
void KontaktKontoRegistrieren();

} // namespace ferolt::contactaccount

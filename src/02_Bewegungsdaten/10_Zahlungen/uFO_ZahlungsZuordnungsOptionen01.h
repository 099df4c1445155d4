#pragma once

// The modal dialog that splits a payment's unassigned amount over one invoice or credit note
// (final or down payment, Skonto, bank fee, commission, customer credit, surcharge) and, for a
// new payment, takes its details. It edits copies of the two records and writes nothing.

#include "uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TSteuerElementFeldNamenZuOrdnung;
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
class PickItemList;
}

namespace ferolt::payments {

// An amount in the totals format; "" stays empty.
QString BetragAnzeigen(double Betrag);
// An amount with a currency's sign after it ("353,10 $").
QString BetragMitZeichen(double Betrag, const QString &Zeichen);
// The sign of a currency (empty for one not listed) and of the firm's own currency.
QString WaehrungsZeichen(std::int32_t WaehrungsID);
QString EigenesWaehrungsZeichen();
// An exchange difference with its sign ("+3,64 €").
QString KursdifferenzAnzeigen(double Betrag);
// Whether a document's currency is a foreign one: set, not the firm's own, with a rate.
bool IstFremdwaehrung(std::int32_t WaehrungsID, double Kurs);
// An own-currency amount of a foreign-currency document in both currencies ("321,00 € / 353,10 $");
// the own one alone for a document in the firm's currency.
QString BetragInBeidenWaehrungen(double Eigenwaehrung, std::int32_t WaehrungsID, double Kurs);
// Whether the amount to split earns the document's cash discount: within the period and exactly
// the discounted total.
bool SkontoGilt(const TZahlungsZuordnungsOptionen &o);
// The clerks of a payment: every user but the system and the superuser, "first name surname".
void SachbearbeiterFuellen(ferolt::ui::PickItemList &Liste);
// The foot of a payment window: "Speichern"/"Abbrechen" (Esc gives AbbrechenErgebnis), the error
// balloon, and Enter moving to the next input.
struct ZahlungsFensterFuss {
    QPushButton *Speichern = nullptr;
    QPushButton *Abbrechen = nullptr;
    ferolt::ui::BalloonHint *Balloon = nullptr;
    QAction *AbbrechenAktion = nullptr;
};
ZahlungsFensterFuss ZahlungsFensterFussEinrichten(QDialog *Fenster, QBoxLayout *Layout, int AbbrechenErgebnis);

// An amount edit that may be empty, with an upper bound its owner sets. Outside typing it shows
// the amount as the totals do ("1.234,50 €"); typing into it starts from the bare "1234,50".
class BetragsEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit BetragsEdit(QWidget *parent = nullptr);
    // How the amount reads while the field is not typed in (the totals format unless set).
    void setAnzeige(std::function<QString(double)> Anzeige);
    bool leer() const;
    double wert() const; // 0 when empty, unreadable or beyond what the amount columns hold
    void setWert(double wert);
    // Whether the text is empty or an amount the columns hold: a number of at most
    // SpaltenGrenze either way. Anything else is refused by the dialog's check, never saved.
    bool gueltig() const;
    static constexpr double SpaltenGrenze = 1e12;
    void leeren() { clear(); }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    std::optional<double> gelesen(const QString &Text) const;
    // The bare form a person types into.
    static QString roh(double Betrag);
    double m_maximum = 1e12;
    std::function<QString(double)> m_anzeige;
};

class TFO_ZahlungsZuordnungsOptionen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_ZahlungsZuordnungsOptionen01(const TZahlungsZuordnungsOptionen &Optionen, const TZahlung &Zahlung,
                                     bool VollstaendigerAusgleich, QWidget *parent = nullptr);
    ~TFO_ZahlungsZuordnungsOptionen01() override;

    const TZahlungsZuordnungsOptionen &Optionen() const { return pub_ZahlungsZuordnungsOptionen; }
    const TZahlung &Zahlung() const { return pub_ZahlungsDaten; }
    bool DatenWurdenGeaendert = false;

    // One part row: check box, amount and note.
    struct Teil
    {
        QWidget *zeile = nullptr;
        QCheckBox *haken = nullptr;
        BetragsEdit *betrag = nullptr;
        QLabel *notiz = nullptr;
        bool aktiv() const;
    };
    enum TeilIndex { tRegulaer, tSkonto, tBankgebuehr, tProvision, tGuthaben, tZuschlag, AnzahlTeile };
    Teil teile[AnzahlTeile];

    QGroupBox *GruppeDetails = nullptr;
    BetragsEdit *EditZahlungsbetrag = nullptr;
    QLineEdit *EditBelegnummer = nullptr;
    QDateEdit *EditDatum = nullptr;
    QLineEdit *EditEmpfaenger = nullptr;
    ferolt::ui::ImageComboBox *ComboSachbearbeiter = nullptr;
    QPlainTextEdit *MemoText = nullptr;
    // A foreign-currency document: the payment's currency (value 1 the document's, 0 the own)
    // and its rate, and the exchange difference against the document's rate.
    ferolt::ui::ImageComboBox *ComboWaehrung = nullptr;
    QLineEdit *EditWechselkurs = nullptr;
    QLabel *LabelKursdifferenz = nullptr;
    QWidget *ZeileHerkunft = nullptr;
    ferolt::ui::ImageComboBox *ComboHerkunft = nullptr;
    QLabel *LabelNotiz = nullptr;
    QLabel *LabelInfo = nullptr;
    QLabel *LabelVerbleibend = nullptr;
    QLabel *LabelStatus = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    ferolt::ui::BalloonHint *Balloon = nullptr;

    double VerbleibenderBetrag() const { return priv_VerbleibenderBetragDerZahlung; }
    std::uint8_t NeuerStatus() const { return priv_NeuerZahlungsstatusDesVorgangs; }

    // The payment amount as left by the user (what the field's validation does).
    void ZahlungsbetragBestaetigt();

    void done(int result) override;
    void reject() override;

private:
    void optionenAnzeigen(bool ersteAnzeige);
    void zahlungsbetragsAnzeige();
    void detailsAnzeigen();
    void einteilungFreigeben(bool an);
    void anfangsHaken();
    void betraegeAktualisieren();
    void aufteilungBerechnen();
    void zeilenSichtbarkeit();
    bool eingabenPruefen();
    void uebernehmen();
    void skontoUmgeschaltet(bool an);
    void minderbetragUmgeschaltet(int index, bool an);
    void mehrbetragUmgeschaltet(int index, bool an);
    void minderbetragGeaendert();
    void regulaerGeaendert(int index);
    void pruefungRegistrieren();

    TZahlungsZuordnungsOptionen pub_ZahlungsZuordnungsOptionen;
    TZahlung pub_ZahlungsDaten;
    bool pub_VollstaendigerAusgleichDesVorgangs = false;
    double priv_VerbleibenderBetragDerZahlung = 0;
    double priv_SummeDerMinderbetraege = 0;
    bool priv_AenderungFindetStatt = false;
    std::uint8_t priv_NeuerZahlungsstatusDesVorgangs = psOffen;
    bool m_neueZahlung = false;
    bool m_fremd = false;
    bool m_eigenesKonto = false;
    double m_vorgangsKurs = 0;
    QString m_vorgangsKursText;
    QString m_fremdZeichen;
    TZahlungInVorgangswaehrung m_umrechnung;
    bool kursGueltig(double *kurs = nullptr) const;
    void umrechnen();
    QString beide(double eigen) const;
    bool m_betragBearbeitet = false;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;
};

// 0 saved (both records replaced), 255 cancelled (both unchanged), 254 the options carry no amount
// (with the hint, no dialog).
std::uint8_t ZahlungsZuordnungsOptionenAnzeigen(TZahlungsZuordnungsOptionen &Optionen, TZahlung &Zahlung,
                                                bool VollstaendigerAusgleich);

} // namespace ferolt::payments

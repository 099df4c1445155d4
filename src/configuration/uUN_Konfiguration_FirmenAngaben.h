#pragma once

// The company's own data (the single row of BAS_COMPANY) and its bank accounts, as sections
// of the configuration root (kfFirmenAngaben, kfBankKonten). Neither has a writer: the
// configuration dialog edits the tables and has the sections reloaded.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/PickList.h"

#include <QList>
#include <QString>
#include <cstdint>

class QMenu;
namespace db { class FbTransaction; }

namespace ferolt::configuration {

class TFirmenAngaben
{
public:
    // Without a row every field is empty; a non-empty country becomes the installation's
    // country. Database errors are raised.
    std::int8_t FirmenAngabenAusDatenbankHolen(db::FbTransaction *Transaktion);

    QString faName;
    QString faRechtsform;
    QString faStrasse;
    QString faPLZ;
    QString faOrt;
    QString faLand;
    QString faTelefon;
    QString faFax;
    QString faEmail;
    QString faSteuernummer;
    QString faUmsatzsteuerIdentnummer;
    bool faKleinunternehmerregelungAktiv = false;
    QString faGlaeubigerIdentifikationsnummer;
};

struct TBankKonto
{
    std::int32_t Id = 0;
    TBankkontoTyp Typ = bktKeineAngabe;
    std::int16_t Art = 0;
    std::int16_t Verarbeitungsart = 0;
    std::int16_t AusfuehrungsTyp = 0;
    bool Aktiv = false;
    std::int32_t KontaktID = 0;
    QString Bezeichnung;
    QString KontoInhaber;
    QString Kontonummer;
    QString BankName;
    QString BLZ;
    std::int32_t FiBuKonto = 0;
};
using TKontenListe = QList<TBankKonto>;

// Id -1000: what the look-ups return when they find nothing.
TBankKonto leeresBankKonto();

class TBankKonten
{
public:
    // Every account not deleted, the company's own ones (KIND 1) and its default account; 0.
    std::int8_t BankKontenAusDatenbankHolen(db::FbTransaction *Transaktion);

    int Anzahl() const { return int(bkGesamtKontenListe.size()); }
    TBankKonto bkHoleBankKonto(int Nummer) const;
    TBankKonto Konten(int Nummer) const { return bkHoleBankKonto(Nummer); }
    TBankKonto bkHoleBankKontoZuID(std::int32_t ID) const;
    TBankKonto KontoZuID(std::int32_t ID) const { return bkHoleBankKontoZuID(ID); }
    const TBankKonto &StandardFirmenKonto() const { return bkStandardFirmenKonto; }
    const TKontenListe &EigeneKonten() const { return bkEigeneKontenListe; }

    // Own accounts of the allowed types (accounts without a type always), after the optional
    // "(Konto auswählen)" (0) and "Bei Zahlung abfragen" (-1).
    std::int8_t ComboboxFuellen_EigeneKonten(ui::PickItemList *ImageComboBoxProperties_BankKonten,
                                             bool Eintrag_KeineAngabe_Hinzufuegen, bool Eintrag_AuswahlBeiZahlung,
                                             bool MitOfflineKonten, bool MitOnlinekonten, bool MitKassenbuechern,
                                             bool MitZwischenkonten, bool GridSpalte) const;
    // One action per own account that is not a transit account, the account's ID as data.
    std::int8_t MenuItemFuerHerkunftsZuweisungFuellen(QMenu *ZuFuellendesMenuItem) const;
    // Offline and online accounts of the contact, or of the company for an ID below 1.
    int HoleAnzahlDerBankkontenZuKontaktID(db::FbTransaction *Transaktion, std::int32_t KontaktID) const;
    int HoleAnzahlDerBankingMandateZuBankKontoID(db::FbTransaction *Transaktion, std::int32_t BankKontoID,
                                                 std::int32_t AuszuschliessendeMandatID) const;

private:
    TKontenListe bkGesamtKontenListe;
    TKontenListe bkEigeneKontenListe;
    TBankKonto bkStandardFirmenKonto;
};

} // namespace ferolt::configuration

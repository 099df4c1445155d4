#pragma once

// TAdresse: the one builder of the address block a document prints (nine lines after DIN 5008:
// three remark lines, six address lines) from a contact, one of its addresses and one of its
// persons, from the address and person stored in a document head, or from a customer record.
// The program's instance is glAdresse of TGlobal. Reads run on the given transaction (none: the
// main one), so an editor sees its own uncommitted rows.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>

namespace db {
class FbTransaction;
}
struct TDokumentenAnschrift_DIN5008;

struct TPrivatKontakt
{
    qint32 KontaktID = 0;
    QString Anrede, Titel, Nachname, Vorname, Namenszusatz;
};

struct TFirmenKontakt
{
    qint32 KontaktID = 0;
    QString FirmenAnrede, FirmenNamen, Namenszusatz;
};

class TAdresse
{
public:
    // The blocks of a contact's address of one kind with its person; empty when the contact is
    // not found.
    QString DokumentenHauptAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                     TDokumentenAnschriftsFormat DokumentenAnschriftsFormat);
    QString DokumentenLieferAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                      TDokumentenAnschriftsFormat DokumentenAnschriftsFormat);
    QString DokumentenRechnungsAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                         TDokumentenAnschriftsFormat DokumentenAnschriftsFormat);
    QString DokumentenMarketingUndMailingAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                                   TDokumentenAnschriftsFormat DokumentenAnschriftsFormat);
    // One address row with one person (0: the address's own), always in the company layout.
    QString DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(db::FbTransaction *Transaktion, qint32 zuAnschriftID,
                                                                  qint32 zuAnsprechpartnerID,
                                                                  TDokumentenAnschriftsFormat DokumentenAnschriftsFormat);
    // One address row with one person (0: the address's own) under the contact's kind and names
    // as given (an editor's input not yet stored): the block the contact's documents print.
    QString DokumentenAnschriftMitKontaktNamen(db::FbTransaction *Transaktion, qint32 zuAnschriftID, qint32 zuAnsprechpartnerID,
                                               TDokumentenAnschriftsFormat DokumentenAnschriftsFormat, int KontaktArt,
                                               const QString &Anrede, const QString &Titel, const QString &Name1,
                                               const QString &Name2, const QString &Name3);
    // The data stored in a document head of kind 0 to 8 (another kind gives the empty text).
    QString DokumentenAnschriftZuVorgangsIDUndVorgangsArt(db::FbTransaction *Transaktion, qint32 VorgangsID,
                                                           TVorgangsArt VorgangsArt);
    // The customer record's main pair, without database access.
    QString DokumentenHauptAnschrift(const TKunde &zuKundenRecord);

    // "Herr" (exactly) becomes "Herrn"; every other text stays.
    static QString AnredeFuerAnschriftUmwandeln(const QString &Anrede);
    static QString AnsprechpartnerZeileBilden(const TAnsprechPartner &AnsprechPartner);
    // The layout engine: the nine lines for the loaded contact kind and names.
    TDokumentenAnschrift_DIN5008 AnschriftZeilen(const TAnschrift &Anschrift, const TAnsprechPartner &AnsprechPartner,
                                                 TDokumentenAnschriftsFormat DokumentenAnschriftsFormat) const;

    TPrivatKontakt adPrivatKontakt;
    TFirmenKontakt adFirmenKontakt;
    TKontaktArt adKontaktArt = kaKeineAngabe;
    TAnsprechPartner adAnsprechPartnerHauptAnschrift;
    TAnsprechPartner adAnsprechPartnerLieferAnschrift;
    TAnsprechPartner adAnsprechPartnerRechnungsAnschrift;
    TAnsprechPartner adAnsprechPartnerMailingMarketingAnschrift;
    TAnsprechPartner adAnsprechPartnerPrivatAnschrift;
    TAnschrift adHauptAnschrift;
    TAnschrift adLieferAnschrift;
    TAnschrift adRechnungsAnschrift;
    TAnschrift adMailingMarketingAnschrift;
    TAnschrift adPrivatAnschrift;

private:
    // 0, or 254 when the contact or document head is missing.
    int KontaktLaden(db::FbTransaction *Transaktion, qint32 KontaktID);
    int VorgangsKontaktLaden(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt);
    void AnschriftLaden(db::FbTransaction *Transaktion, qint32 AnschriftID, TAnschrift &Anschrift);
    void AnsprechpartnerLaden(db::FbTransaction *Transaktion, qint32 PersonID, TAnsprechPartner &AnsprechPartner);
    TDokumentenAnschriftsFormat AnschriftsFormatLaden(db::FbTransaction *Transaktion, qint32 AnschriftID);
    void AllesZuruecksetzen();
    void NamenZuruecksetzen();
    void NamenSetzen(int KontaktArt, qint32 KontaktID, const QString &Anrede, const QString &Titel, const QString &Name1,
                     const QString &Name2, const QString &Name3);
    QString KontaktAnschriftFormatieren(db::FbTransaction *Transaktion, qint32 KontaktID,
                                        TDokumentenAnschriftsFormat Format, int AnschriftArt);
    QString AnschriftFormatieren(const TAnschrift &Anschrift, const TAnsprechPartner &AnsprechPartner,
                                 TDokumentenAnschriftsFormat Format) const;
};

namespace ferolt::contacts {
// Lets TGlobal make glAdresse, and makes it for a TGlobal that exists already.
void installAddressBlocks();
} // namespace ferolt::contacts

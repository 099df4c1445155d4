/*
 * Connects the parts of the program that send mail or ask for output choices with the dialogs and
 * the mail sender that do the work. installMailServices sets each hook, and releaseMailServices
 * empties them all again. Each mail goes through a TEmailVersand created for that one message, so
 * settings made for one do not carry over to the next.
 */
#include "MailServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/documentstore/uFO_DokumentenAuswahlAnzeigen01.h"
#include "reporting/email/uUN_EmailVersand.h"
#include "reporting/lists/uFO_CSVExportParameter01.h"
#include "reporting/lists/uFO_FaxnummerAuswahlAnzeigen01.h"
#include "reporting/lists/uFO_ListenVorschauAnzeigen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"

namespace {

// Adapter between the contact management's output interface and the program's own dialogs and mail
// sender. It holds no state.
class ProgramContactOutputServices : public ferolt::contacts::ContactOutputServices
{
public:
    int DokumentenAuswahlAnzeigen(db::FbTransaction *t, const TDokumentAuswahlOptionen &o, QStringList &dateien,
                                  QString &archiv) override
    {
        // The leading :: is needed: without it the name would find this method itself, whose
        // parameters do not fit the call.
        return ::DokumentenAuswahlAnzeigen(t, o, &dateien, archiv);
    }
    int EmailSenden(const ferolt::contacts::TEmailNachricht &n) override
    {
        TEmailVersand versand;
        // Just recipients and attachments are taken over; the other fields of the message keep
        // their defaults.
        versand.Nachricht.enEmpfaenger = n.Empfaenger;
        versand.Nachricht.enAnhaenge = n.Anhaenge;
        return versand.Senden();
    }
};

ProgramContactOutputServices *contactServices = nullptr;

} // namespace

void installMailServices()
{
    // A second install keeps the existing object, so nothing is leaked and pointers to it stay
    // valid.
    if (!contactServices)
        contactServices = new ProgramContactOutputServices;
    ferolt::contacts::setContactOutputServices(contactServices);
    // A document's PDF goes to the desktop's mail program.
    exportAusgabeDienste().EmailSenden = [](const TEmailNachricht &n) {
        TEmailVersand versand;
        versand.Nachricht = n;
        return int(versand.Senden());
    };
    exportAusgabeDienste().FaxnummerAuswahlAnzeigen = [](const QString &person, const QString &anschrift, QString &nummer,
                                                         QString &treiber) {
        // The dialog reports success as 0, whereas the hook expects true; any other result becomes
        // false.
        return FaxnummerAuswahlAnzeigen(person, anschrift, nummer, treiber) == 0;
    };
    setCSVExportParameterDialog(&CSVExportParameterDialogAnzeigen);
    // Data sheets, payment and inventory lists open in the list preview.
    outputHooks().ListenVorschauAnzeigen = [](db::FbTransaction *t, db::DataSet *c, db::DataSet *q, memtable::MemTable *m,
                                              TAuswertungsDatenArt d, TAuswertungsArt a, const TReferenzIDs &ids) {
        return int(ferolt::reporting::ListenVorschauAnzeigen(t, c, q, m, d, a, ids));
    };
    // The error protocol goes out without the message window and without further messages.
    TFO_Textanzeige01::setEmailVersand([](const TextanzeigeEmail &mail) {
        TEmailVersand versand;
        // Both settings are turned off before sending: no messages appear and the mail is not
        // offered for editing, so the returned number is what the caller has to go by.
        versand.Einstellungen.MeldungenAnzeigen = false;
        versand.Einstellungen.VorVersandEditieren = false;
        versand.Nachricht.enEmpfaenger << mail.An;
        // An empty sender is not added, as it would otherwise stand in the list as a blank entry.
        if (!mail.Von.isEmpty())
            versand.Nachricht.enAbsender << mail.Von;
        versand.Nachricht.enBetreff = mail.Betreff;
        versand.Nachricht.enText = mail.Text;
        versand.Nachricht.enAnhaenge = mail.Anhaenge;
        return int(versand.Senden());
    });
    // The protocol names the firm as the configuration holds it at the moment it is shown.
    TFO_Textanzeige01::setFirmenDatenQuelle([] {
        TextanzeigeFirmenDaten f;
        TGlobal *g = Global();
        // Without global object, configuration or firm data the pointer is null and the protocol
        // gets a record of empty fields.
        const ferolt::configuration::TFirmenAngaben *a =
            g && g->glKonfiguration ? g->glKonfiguration->FirmenAngaben() : nullptr;
        if (a) {
            f.Name = a->faName;
            f.Strasse = a->faStrasse;
            f.PLZ = a->faPLZ;
            f.Ort = a->faOrt;
            f.Land = a->faLand;
            f.Telefon = a->faTelefon;
            f.Fax = a->faFax;
            f.EMail = a->faEmail;
        }
        return f;
    });
}

void releaseMailServices()
{
    // The contact management must let go of the pointer before the object is deleted below.
    ferolt::contacts::setContactOutputServices(nullptr);
    exportAusgabeDienste().EmailSenden = {};
    exportAusgabeDienste().FaxnummerAuswahlAnzeigen = {};
    setCSVExportParameterDialog({});
    outputHooks().ListenVorschauAnzeigen = {};
    TFO_Textanzeige01::setEmailVersand({});
    TFO_Textanzeige01::setFirmenDatenQuelle({});
    delete contactServices;
    // Back to null, so that a repeated release deletes nothing and a later install creates a new
    // object.
    contactServices = nullptr;
}

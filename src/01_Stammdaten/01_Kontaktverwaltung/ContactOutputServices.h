#pragma once

// What the contacts need of the mail and document-store subsystem: the document picker and the
// e-mail sender (the list preview is one of the output hooks). That subsystem installs its
// implementation at start; until then the defaults offer no documents and hand one mailto URL to
// the desktop.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QStringList>
#include <QUrl>
#include <QVector>
#include <functional>

namespace db {
class FbTransaction;
}

namespace ferolt::contacts {

struct TEmailNachricht
{
    QStringList Empfaenger;
    QStringList Anhaenge;
};

class ContactOutputServices
{
public:
    virtual ~ContactOutputServices() = default;
    // 0 when files were chosen (into Dateien; Archiv receives a temporary archive the caller
    // deletes after use, or nothing); the default offers nothing and returns 1.
    virtual int DokumentenAuswahlAnzeigen(db::FbTransaction *Transaktion, const TDokumentAuswahlOptionen &Optionen,
                                          QStringList &Dateien, QString &Archiv);
    // The sender's result; the default: 0 when the desktop took the mailto URL (without an address
    // one without a recipient), 249 otherwise, 255 for more than one recipient.
    virtual int EmailSenden(const TEmailNachricht &Nachricht);
};

// The installed services (the defaults when none is installed); not owned.
ContactOutputServices &contactOutputServices();
void setContactOutputServices(ContactOutputServices *services);

// The mailto URL of one address, its characters percent-encoded.
QUrl mailtoUrl(const QString &adresse);
// Where the default sender hands its URL: QDesktopServices::openUrl unless a test sets another.
void setUrlOpener(std::function<bool(const QUrl &)> opener);
// Opens a web address typed into a contact: only http or https ("http://" added when no scheme
// is given), never a file, a program or another handler.
bool WebadresseOeffnen(const QString &Adresse);

} // namespace ferolt::contacts

#pragma once

// The message, the settings and the adapter base shared by the e-mail sender and its adapters.

#include <QString>
#include <QStringList>
#include <memory>

enum TEmailformat { efHTML, efRichText, efPlainText };
enum TMAPIArt { mpaMAPINichtUnterstuetzt, mpaSimpleMAPI, mpaExtendedMAPI };

struct TEmailversandEinstellungen
{
    bool MeldungenAnzeigen = true;
    bool VorVersandEditieren = true;
    bool SignaturVerwenden = true;
    bool TextvorlageVerwenden = false;
    bool EmpfangBestaetigen = false;
};

class TEmailNachricht
{
public:
    TEmailNachricht() { NachrichtZuruecksetzen(); }

    void NachrichtZuruecksetzen();
    QString FormatiereHTMLText() const;

    QStringList &Empfaenger() { return enEmpfaenger; }
    QStringList &Absender() { return enAbsender; }
    QStringList &CCEmpfaenger() { return enCCEmpfaenger; }
    QStringList &BCEmpfaenger() { return enBCEmpfaenger; }
    QStringList &Anhaenge() { return enAnhaenge; }

    QStringList enEmpfaenger;
    QStringList enAbsender;
    QStringList enCCEmpfaenger;
    QStringList enBCEmpfaenger;
    QString enBetreff;
    QString enText;
    QStringList enAnhaenge;
    QString enSignatur;
    TEmailformat enFormat = efPlainText;
    double enGroesse = 0;
};

// One mail program. The program path and name come from the desktop's mailto handler.
class TEMailClient
{
public:
    explicit TEMailClient(const QString &clientName = QString());
    virtual ~TEMailClient() = default;

    // Hands the adapter's copy of the message to the mail program; the status of the sender.
    virtual std::uint8_t EmailSenden(const TEmailversandEinstellungen &Einstellungen) = 0;

    void NachrichtZuweisen(const TEmailNachricht &Nachricht);

    const QString &ClientBezeichnung() const { return ecClientBezeichnung; }
    const QString &ClientVersion() const { return ecClientVersion; }
    const QString &Installationspfad() const { return ecInstallationspfad; }
    TMAPIArt MAPIArt() const { return ecMAPIArt; }
    TEmailNachricht &Nachricht() { return ecNachricht; }

protected:
    QString ecClientBezeichnung;
    QString ecClientVersion;
    QString ecInstallationspfad;
    TMAPIArt ecMAPIArt = mpaSimpleMAPI;
    TEmailNachricht ecNachricht;
};

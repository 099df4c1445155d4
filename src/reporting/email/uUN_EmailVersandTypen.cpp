/*
 * Empties, wraps and copies the message that passes from the sender to an adapter. Both sides hold
 * their own TEmailNachricht, so either can be changed or emptied without touching the other. A new
 * field has to be added to the reset and to the copy.
 */
#include "uUN_EmailVersandTypen.h"

void TEmailNachricht::NachrichtZuruecksetzen()
{
    // The sender reuses one object, so a field not cleared here would carry over into the next
    // message.
    enEmpfaenger.clear();
    enAbsender.clear();
    enCCEmpfaenger.clear();
    enBCEmpfaenger.clear();
    enAnhaenge.clear();
    enBetreff.clear();
    enText.clear();
    enSignatur.clear();
    enFormat = efPlainText;
    enGroesse = 0;
}

QString TEmailNachricht::FormatiereHTMLText() const
{
    // enText goes in unescaped and must already be HTML.
    return QStringLiteral("<html><body>") + enText + QStringLiteral("</body></html>");
}

TEMailClient::TEMailClient(const QString &clientName) : ecClientBezeichnung(clientName) {}

void TEMailClient::NachrichtZuweisen(const TEmailNachricht &n)
{
    ecNachricht.NachrichtZuruecksetzen();
    ecNachricht.enEmpfaenger = n.enEmpfaenger;
    ecNachricht.enAbsender = n.enAbsender;
    ecNachricht.enCCEmpfaenger = n.enCCEmpfaenger;
    ecNachricht.enBCEmpfaenger = n.enBCEmpfaenger;
    ecNachricht.enAnhaenge = n.enAnhaenge;
    ecNachricht.enBetreff = n.enBetreff;
    ecNachricht.enText = n.enText;
    ecNachricht.enSignatur = n.enSignatur;
    ecNachricht.enFormat = n.enFormat;
    ecNachricht.enGroesse = n.enGroesse;
}

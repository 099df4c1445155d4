/*
 * Keeps the user's notices in a list that this class extends but does not shorten; removing a
 * notice just makes it inactive, so an index once given out stays valid. Adding builds the HTML
 * text, appends the notice and then informs the installed handler. The alert window is filled
 * separately from the active notices.
 */
#include "uUN_BenutzerNachrichten.h"

#include <QMap>

QString NachrichtenTextAufbauen(TBenutzerNachrichtsTyp NachrichtenTyp, const QString &VariablerText)
{
    // The currency notice has a fixed text and ignores VariablerText. A value outside the listed
    // kinds falls through to the empty text at the end.
    switch (NachrichtenTyp) {
    case bntAllgemein:
        return QStringLiteral("<p align=\"center\"><FONT  size=\"10\" face=\"Calibri\"><B>") + VariablerText +
               QStringLiteral("</B></FONT></p>");
    case bntOnlineUpdate:
        return QStringLiteral("<p align=\"center\"><FONT size=\"10\" face=\"Calibri\"><B>Neue Version gefunden...</B>"
                              "</FONT><FONT size=\"9\" face=\"Calibri\"><br><br>Es steht eine neue Version (") +
               VariablerText +
               // Spelled right (the old text read "Ferolt Warenwirschaft").
               QStringLiteral(") der Ferolt Warenwirtschaft zur Verfügung.<br><br><A href=\"ONLINE_UPDATE\">Klicken Sie "
                              "hier um das Online-Update zu starten...</A></FONT></p>");
    case bntFremdWaehrungen:
        return QStringLiteral("<p align=\"center\"><FONT  size=\"10\" face=\"Calibri\"><B>Währungen aktualisiert...</B>"
                              "</FONT><FONT size=\"9\" face=\"Calibri\"><br><br>Eine Aktualisierung der Währungen wurde "
                              "durchgeführt.<br><br><A href=\"FREMDWAEHRUNGEN\">Klicken Sie hier um Währungen "
                              "anzuzeigen...</A></FONT></p>");
    }
    return {};
}

int TBenutzerNachrichten::NachrichtHinzufuegen(TBenutzerNachrichtsTyp NachrichtenTyp, const QDateTime &Datum,
                                               const QString &VariablerText, int Prioritaet, bool Anzeigen,
                                               bool Aktivieren)
{
    // Inactive notices do not block, so a kind can be added again once its earlier notice was
    // deactivated, and one added with Aktivieren false does not stand in the way of the next.
    for (const TBenutzerNachricht &n : std::as_const(bnListeNachrichten))
        if (n.NachrichtsTyp == NachrichtenTyp && n.Aktiv)
            return -1;
    TBenutzerNachricht n;
    n.NachrichtsTyp = NachrichtenTyp;
    n.Datum = Datum;
    n.Aktiv = Aktivieren;
    n.Text = NachrichtenTextAufbauen(NachrichtenTyp, VariablerText);
    n.Prioritaet = Prioritaet;
    bnListeNachrichten.append(n);
    // Called after the append, so the handler already finds the new notice in the list. Aktivieren
    // has no influence on the call.
    if (Anzeigen && ouNeueBenutzerNachricht)
        ouNeueBenutzerNachricht(this);
    return int(bnListeNachrichten.size()) - 1;
}

void TBenutzerNachrichten::LoescheNachrichtenZuNachrichtenTyp(TBenutzerNachrichtsTyp ZuNachrichtenTyp)
{
    // The loop needs the reference: on a copy, the change would not reach the list.
    for (TBenutzerNachricht &n : bnListeNachrichten)
        if (n.NachrichtsTyp == ZuNachrichtenTyp)
            n.Aktiv = false;
}

bool TBenutzerNachrichten::bnHoleBenutzerNachrichten(int Index, TBenutzerNachricht &Nachricht) const
{
    // Indexes above 255 are refused even when the list is longer: with 300 notices, 255 is the
    // last one that can be fetched.
    if (Index < 0 || Index > 255 || Index >= bnListeNachrichten.size())
        return false;
    Nachricht = bnListeNachrichten[Index];
    return true;
}

bool TBenutzerNachrichten::AdvAlertWindowFuellen(QStringList *AdvAlertWindow) const
{
    if (!AdvAlertWindow)
        return false;
    AdvAlertWindow->clear();
    // Keys are the priorities as two-digit texts, sorted as texts.
    QMultiMap<QString, QString> nachPrioritaet;
    // Padding makes the text order follow the numbers: 5 becomes "05" and comes before "10", while
    // a plain "5" would come after it. This holds for priorities 0 to 99; 100 would sort before
    // "20". Among equal priorities the map gives the notice inserted last first.
    for (const TBenutzerNachricht &n : bnListeNachrichten)
        if (n.Aktiv)
            nachPrioritaet.insert(QString::asprintf("%.2d", n.Prioritaet), n.Text);
    for (auto it = nachPrioritaet.cbegin(); it != nachPrioritaet.cend(); ++it)
        AdvAlertWindow->append(it.value());
    return false;
}

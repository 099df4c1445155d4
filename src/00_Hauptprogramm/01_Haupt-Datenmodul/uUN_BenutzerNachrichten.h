#pragma once

// Short notices for the user (a general text, a found program update, updated exchange rates),
// kept as HTML and shown in the main window's alert window by priority.

#include "VocabularyRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The HTML shown for a message of the kind; the update message takes the new version number.
QString NachrichtenTextAufbauen(TBenutzerNachrichtsTyp NachrichtenTyp, const QString &VariablerText);

class TBenutzerNachrichten
{
public:
    // Index of the new message, -1 while an active message of that kind exists.
    int NachrichtHinzufuegen(TBenutzerNachrichtsTyp NachrichtenTyp, const QDateTime &Datum,
                             const QString &VariablerText, int Prioritaet, bool Anzeigen, bool Aktivieren);
    // The messages of the kind become inactive; they stay in the list.
    void LoescheNachrichtenZuNachrichtenTyp(TBenutzerNachrichtsTyp ZuNachrichtenTyp);
    // A copy of the message; outside the list, Nachricht is left unchanged (false).
    bool bnHoleBenutzerNachrichten(int Index, TBenutzerNachricht &Nachricht) const;
    int AnzahlNachrichten() const { return int(bnListeNachrichten.size()); }
    // Replaces the alert window's messages by the active ones in priority order; false always.
    bool AdvAlertWindowFuellen(QStringList *AdvAlertWindow) const;

    QList<TBenutzerNachricht> bnListeNachrichten;
    // Called with the messages object when a message is added with "show".
    std::function<void(TBenutzerNachrichten *)> ouNeueBenutzerNachricht;
};

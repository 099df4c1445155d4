#pragma once

// The print and preview of the documents behind a list page's selected rows (the pages of
// bought/supplied products, the contact account): the right of the row's kind, the lock of
// every document (held elsewhere: left out of a print, read-only in a preview), the output with
// its print marks in a transaction of the page's own, and the locks released on every way out.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>

class ListPageFrame;
namespace db { class FbTransaction; }

// One kind of document a page's rows can stand for.
struct TReferenzVorgangsArt
{
    int Typ = 0;         // the document kind (TVorgangsArt)
    QString Tabelle;     // "MOV_INVOICES"
    QString Kuerzel;     // "RE"
    QString Mehrzahl;    // "Rechnungen"
    QString RechtAusgabe, RechtVorschau;
};

// The page's field names of the row's document.
struct TReferenzVorgangsFelder
{
    QString ID, Nummer, Datum, Nachname, Vorname, VorlagenID, BriefpapierID;
};

// The lock of one listed document: true when another user holds it (the document is then shown
// read-only and left out of a print); a lock taken here is added to Gesperrt.
bool ReferenzVorgangSperren(db::FbTransaction *Transaktion, const QString &Tabelle, int ID, int Art,
                            TVorschauVorgangsListe &Gesperrt);
// The messages of a run: how many documents a print left out for their locks, and the kinds
// (plural names joined by ", ") whose output or preview right is missing.
void ReferenzSperrenMelden(int Gesperrt);
void ReferenzRechteMelden(bool Drucken, const QString &Arten);

// The selected rows' documents (all of the focused row's kind) under lock; the locks taken are
// added to Gesperrt. 0 when the list holds documents, else 254 (also without the right, after
// its message).
int ReferenzVorgangsListeErstellen(const ListPageFrame &Seite, const TReferenzVorgangsArt &Art,
                                   const TReferenzVorgangsFelder &Felder, TExportAusgabeArt AusgabeArt,
                                   TVorschauVorgangsListe &Liste, TVorschauVorgangsListe &Gesperrt);

// The whole run: list, preview or print (marks written to the kind's table in MarkenTransaktion,
// committed when something was output, else rolled back) and the locks released.
void ReferenzVorgaengeAusgeben(const ListPageFrame &Seite, const TReferenzVorgangsArt &Art,
                               const TReferenzVorgangsFelder &Felder, TExportAusgabeArt AusgabeArt,
                               db::FbTransaction *MarkenTransaktion);

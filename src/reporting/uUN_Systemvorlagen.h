#pragma once

// The templates the program ships: a document template of each kind and a letterhead, compiled in
// as definition bodies. Each company gets an index row and a file of each, and German defaults
// where none is configured.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class FbTransaction;
}

struct TSystemvorlage
{
    TReportArt ReportArt;  // repaBriefpapierDruckvorlagen for the letterhead
    int VorgangsArt;       // -1 for the letterhead
    QString VorlagenName;
    QString Ressource;     // the body's resource path
};

// The shipped templates, the letterhead first.
const QList<TSystemvorlage> &Systemvorlagen();
// The definition body of one (empty when the resource is missing).
QByteArray SystemvorlagenKoerper(const TSystemvorlage &Vorlage);
// The file of a template: the 2408-byte header (system template, finalised) and the body.
QByteArray SystemvorlagenDatei(const TSystemvorlage &Vorlage);
// A file the program wrote and the firm left alone: its body (after the header) is the one shipped
// now or one whose stamp (MD5, hex) is among the bodies shipped before. Such a file is renewed
// after an update; any other is the firm's own and stays.
bool AusgeliefertUnveraendert(const QByteArray &Datei, const QByteArray &Koerper, const QList<QByteArray> &FruehereStempel);

struct TSystemvorlagenErgebnis
{
    int NeueZeilen = 0;
    // Files of earlier shipped bodies, untouched by the firm, written anew.
    int AktualisierteDateien = 0;
    QStringList GeschriebeneDateien;
    // Files that could not be written; their rows stay, so the next logon tries again.
    QStringList FehlgeschlageneDateien;
};

// The demo company's letterhead "Demo-Briefpapier" (a row of its own, not a system row): its page
// files, the first page and the following pages.
const QList<TSystemvorlage> &DemoBriefpapierSeiten();

// The SEPA mandate form of the mandate editor: of no kind and without an index row. The shipped
// body prints until the company has a file of its own, which the mandate editor's designer saves.
const TSystemvorlage &Mandatsvorlage();
// The company's file of it, "SEPA-Lastschriftmandat.fkrf" in the templates folder; empty before
// the configuration is loaded.
QString MandatsvorlagenDatei();

namespace report {
class Report;
}
// Loads the company's mandate form into a report bound to a template object, else the shipped
// one. A company file that cannot be read is reported with its name and the shipped form prints.
// True when the company's file was loaded.
bool MandatsvorlageLaden(report::Report &Report);

// Adds what is missing of the shipped templates of the kinds given (empty: all): a row where no
// system row of that kind and name exists, its file where the row's file is missing (or holds an
// earlier shipped body the firm left alone; an edited one is kept and the shipped one offered
// beside it as a new version of its group), and the
// German defaults where none is configured. Without a transaction one of its own runs on the
// main connection and is committed; files are written after the rows are posted (and, with its
// own transaction, committed). A failed write is reported with the file's name. The page files of a
// "Demo-Briefpapier" row (the demo company's) are written the same way where they are missing.
TSystemvorlagenErgebnis SystemvorlagenBereitstellen(db::FbTransaction *Transaktion,
                                                   const QList<TReportArt> &Arten = {});

#pragma once

// The layouts of the shipped templates: one letterhead and the documents of quotes, order
// confirmations, delivery notes, invoices, credit notes, dunning letters, letters, purchase orders
// and price requests (A4, DIN 5008 form B, millimetres, Arial). They
// bind the pipelines of document printing by their user names. Besides them the SEPA mandate form.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace report {
class Report;
}

namespace systemvorlagen {

struct Entwurf
{
    TReportArt Art;        // repaBriefpapierDruckvorlagen for the letterhead
    int VorgangsArt;       // the document kind; -1 for the letterhead
    QString Name;          // the template's name
    QString Ressource;     // the body's file name
};

// The shipped templates, the letterhead first.
const QList<Entwurf> &Entwuerfe();

// The layout of one of them (a new report the caller owns).
std::unique_ptr<report::Report> EntwurfBauen(const Entwurf &E);

// The definition body as the engine's writer gives it.
QByteArray EntwurfKoerper(const Entwurf &E);

// The demo company's letterhead "Demo-Briefpapier": its first page (VorgangsArt -1) and its
// following pages (-2). Files of the demo row only, not rows of every company.
const QList<Entwurf> &DemoEntwuerfe();
std::unique_ptr<report::Report> DemoEntwurfBauen(const Entwurf &E);
QByteArray DemoEntwurfKoerper(const Entwurf &E);

// The SEPA mandate form "SEPA-Lastschriftmandat / SEPA Direct Debit Mandate" over the one-row
// pipeline "Mandatdetails": of no document kind (VorgangsArt 255), one for every language, as
// its texts are German and English.
const Entwurf &MandatsEntwurf();
std::unique_ptr<report::Report> MandatsEntwurfBauen();
QByteArray MandatsEntwurfKoerper();

} // namespace systemvorlagen

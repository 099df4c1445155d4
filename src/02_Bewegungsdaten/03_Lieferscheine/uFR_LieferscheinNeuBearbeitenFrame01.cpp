/*
 * Adapts the family's editing frame to delivery notes: the base gets the captions, then the
 * constructor corrects labels and hides the delivery date row in the head panel it reaches through
 * Kopffelder().
 */
#include "uFR_LieferscheinNeuBearbeitenFrame01.h"

#include "documents/editors/HeadPanels.h"
#include "platform/ui/PickListWidgets.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

// The body relies on the base having built the head panel already. Its label loop cuts the 13
// letters of "Lieferscheins" and puts "Lieferschein" back, so "Lieferscheinsnummer:" becomes
// "Lieferscheinnummer:", while labels with another beginning stay as they are.
TFR_LieferscheinNeuBearbeitenFrame01::TFR_LieferscheinNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul)
    : DocumentEditingFrameBase(host, Modul,
                               {QStringLiteral("Lieferschein"), QStringLiteral("Der zu diesem Lieferschein hinterlegte Kunde ist ein..."),
                                QStringLiteral("Lieferschein:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition")}})
{
    setObjectName(QStringLiteral("TFR_LieferscheinNeuBearbeitenFrame01"));
    // The panel joins kind and word with an "s" ("Rechnungsnummer:"); delivery notes have none.
    for (QLabel *l : Kopffelder()->findChildren<QLabel *>())
        if (l->text().startsWith(QLatin1String("Lieferscheins")))
            l->setText(QStringLiteral("Lieferschein") + l->text().mid(13));
    Beschriften(Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter, QStringLiteral("Sachbearbeiter / -in:"));
    Beschriften(Kopffelder()->cxDBTextEditUStIdNr, QStringLiteral("USt-Ident.Nr.:"));
    // The delivery date is the delivery note's own date; there is no estimated one.
    QDateEdit *lieferdatum = Kopffelder()->cxDBDateEditLieferdatum;
    // The loop looks for the form layout that holds the field, as labelForField gives null in the
    // others; hiding the whole row takes the label away with the field.
    for (QFormLayout *f : Kopffelder()->findChildren<QFormLayout *>())
        if (f->labelForField(lieferdatum))
            f->setRowVisible(lieferdatum, false);
}

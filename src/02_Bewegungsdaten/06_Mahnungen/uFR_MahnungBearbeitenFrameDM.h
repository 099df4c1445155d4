#pragma once

// The editing data module of one open dunning letter: its MOV_DUNNINGS row in the window's
// transaction (read-only when another user holds it), the dunned invoice's details, the notes of
// the contact, the save with the letter's number and the recomputation of interest and totals.
// Letters are made by the dunning wizard only; this module opens stored ones.

#include "documents/processing/HeadDocumentModule.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

namespace db { class FbQuery; }

namespace ferolt::dunning {

class TMahnungsVorgang;

// The amounts of a letter: interest on what is open of the invoice, the total of invoice, the
// fees of this and the earlier letters and the interest, and what is still to be paid.
struct TMahnungsBetraege
{
    double Zins = 0;
    double Gesamt = 0;
    double NochZuZahlen = 0;
};
// Rechnungsbetrag is the invoice's reduced gross; the interest runs on Rechnungsbetrag - Bezahlt
// from FaelligAm to Jetzt when ZinsAktiv; amounts rounded to cents.
TMahnungsBetraege MahnungsBetraegeBerechnen(double Rechnungsbetrag, double Bezahlt, double Gebuehr, double FruehereGebuehren,
                                            bool ZinsAktiv, float Zinssatz, const QDateTime &FaelligAm, const QDateTime &Jetzt);
// The same with an interest already computed: the totals only.
TMahnungsBetraege MahnungsSummenBerechnen(double Rechnungsbetrag, double Bezahlt, double Gebuehr, double FruehereGebuehren, double Zins);

class TFR_MahnungBearbeitenFrameDM : public processing::HeadDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_MahnungBearbeitenFrameDM(QObject *parent = nullptr);
    ~TFR_MahnungBearbeitenFrameDM() override;

    // No new letters here: the wizard makes them. -1.
    std::int8_t Neu(const processing::NeuOptionen &) override { return -1; }
    std::int8_t Bearbeiten(const processing::BearbeitenOptionen &Optionen) override;
    // 0 saved (or read-only); -3 no recipient name; -4 the row could not be posted.
    std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;
    // The text variables of the lead-in and closing texts (languages 1 to 8) by the letter's values.
    void TextvariablenImVorgangskopfErsetzen() override;

    processing::DocumentEditingFrame *Frame() const override;

    // Audit columns and clerk into the row; always empty.
    QString DatensatzPruefung();
    // The interest to now, stamped with the day it is computed for, then the totals.
    void VerzugszinsenNeuBerechnen();
    // Totals and what is still open from the invoice, the fees, the stored interest and the payments.
    void GesamtBetragDerMahnungNeuBerechnen();
    // Does nothing (the frame's text-block picker takes blocks over). -1.
    std::int8_t TextBausteinUebernehmen(int) { return -1; }

    db::FbQuery &RechnungsDetails() const { return *m_rechnung; }
    TMahnungsVorgang *MahnungKopie() const { return m_kopie.get(); }
    const QString &TabTitel() const { return m_tabTitel; }
    // What is still open of the invoice itself, read when the letter opens; and its due date.
    double RechnungOffen() const { return m_rechnungOffen; }
    QDateTime RechnungFaelligAm() const;

private:
    void betraegeNeuBerechnen(bool ZinsNeu);
    std::unique_ptr<db::FbQuery> m_rechnung;
    std::unique_ptr<TMahnungsVorgang> m_kopie;
    QPointer<QWidget> m_frame;
    QString m_tabTitel;
    double m_rechnungOffen = 0;
};

// Registers the module as the editor of kind 5.
void MahnungsBearbeitungRegistrieren();

} // namespace ferolt::dunning

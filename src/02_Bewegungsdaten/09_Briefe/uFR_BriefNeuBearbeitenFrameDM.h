#pragma once

// The editing data module of one open letter: the family's module without positions. A letter
// goes to any contact (customer, supplier, prospect, general contact or a typed recipient), has
// no number, and takes its subject and body from a text block of the letters.

#include "documents/processing/DocumentEditingModule.h"

#include "documents/processing/DocumentRemarks.h"

#include <QPointer>
#include <QVariant>
#include <memory>

namespace db { class FbQuery; }
namespace ferolt::documents {
struct DocumentKindTraits;
class TBriefVorgang;
}

namespace ferolt::letters {

// What the module asks of its frame: whether the body shown holds visible text.
class LetterFrame
{
public:
    virtual ~LetterFrame() = default;
    virtual bool bodyIsEmpty() const = 0;
};

class TFR_BriefNeuBearbeitenFrameDM : public processing::DocumentEditingModule
{
    Q_OBJECT
public:
    explicit TFR_BriefNeuBearbeitenFrameDM(QObject *parent = nullptr);
    ~TFR_BriefNeuBearbeitenFrameDM() override;

    std::int8_t Neu(const processing::NeuOptionen &Optionen) override;
    std::int8_t Bearbeiten(const processing::BearbeitenOptionen &Optionen) override;
    // 0 saved or read-only; -3 no recipient or an empty body in the language shown; -4 a post failed
    // (nothing committed); SpeichernTextZuLang a text longer than its column (named to the user).
    std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;
    void TextvariablenImVorgangskopfErsetzen() override;
    db::DataSet *KopfDaten() const override;
    // The clerks to choose from (the letter's own clerk among them).
    db::FbQuery &Sachbearbeiter() const { return *m_sachbearbeiter; }
    processing::DocumentEditingFrame *Frame() const override;

    // A contact of any type into the head (main address and person, language, letter salutation);
    // false when no contact has the ID.
    bool KontaktUebernehmen(std::int32_t KontaktID);
    // The type of the head's contact (ktKeineAngabe for a free recipient).
    TKontaktTyp KontaktTyp() const;
    // The same by the contact's number over every type.
    bool KontaktNummerUebernehmen(const QString &Nummer);
    // 0 taken over; -1 no such block or "No" to the question; -2 below 1 or the block in use.
    // RichViewEditLeer: the target body shows no visible text (no question then).
    std::int8_t TextBausteinUebernehmen(std::int32_t ID, TSprache Sprache, bool RichViewEditLeer);
    // The default block of the letters (0 when none).
    std::int32_t StandardTextBaustein() const;

    // The remarks of the letter's contact (of whatever type), for the frame's notes page.
    processing::DocumentRemarks &Anmerkungen() const { return *m_anmerkungen; }
    // The remarks read again for the head's contact (none for a free recipient).
    void AnmerkungenLaden();

    // The letter as stored when it was opened (or last saved); none for a new one. Written back
    // when the editing is discarded inside a caller's transaction.
    std::unique_ptr<documents::TBriefVorgang> BriefKopie;

    // The frame's interface (set by the frame; tests give their own).
    LetterFrame *BriefFrame = nullptr;
    const QString &TabTitel() const { return m_tabTitel; }

protected:
    // The frame of a letter shown in a tab; none without a host.
    virtual QWidget *createFrame(QWidget *host);

private:
    void newHeadDefaults();
    bool post(const QString &FehlerText);
    void gespeicherteVersionMerken();
    void gespeicherteVersionWiederherstellen();
    void frameErzeugen(QWidget *host, int EindeutigeNummer);
    void SachbearbeiterOeffnen();

    const documents::DocumentKindTraits &m_traits;
    std::unique_ptr<db::FbQuery> m_kopf;
    std::unique_ptr<db::FbQuery> m_sachbearbeiter;
    std::unique_ptr<processing::DocumentRemarks> m_anmerkungen;
    QPointer<QWidget> m_frame;
    QString m_tabTitel;
};

// Makes letters openable in the editors (the registry's factory of kind 6).
void BriefsBearbeitungRegistrieren();

} // namespace ferolt::letters

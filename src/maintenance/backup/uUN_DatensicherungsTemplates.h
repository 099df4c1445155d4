#pragma once

// The backup and restore templates in memory: what a backup takes and what a restore puts back,
// loaded from SUP_BACKUP_TEMPLATES (two built-in ones when the table gives nothing), found by
// position, name or ID, and the wizards' template lists.

#include "platform/ui/PickList.h"

#include <QList>
#include <QString>
#include <cstdint>

struct TTemplate
{
    int ID = 0;
    QString Name;
    // 1 restore template, 2 backup template.
    std::int8_t TemplateType = 0;
    bool DokumenteSichern = false;
    bool ArchiveSichern = false;
    bool FileIconsSichern = false;
    bool ExportsSichern = false;
    bool LabelPrintingTemplatesSichern = false;
    bool MailMergeTemplatesSichern = false;
    bool NewsletterTemplatesSichern = false;
    bool PrintTemplatesSichern = false; // never set from the table, never tested
    bool ReportsSichern = false;
    bool SettingsSichern = false;
    bool DatenbankSichern = false;

    // Every one of the ten flags this template sets is set in the other one too.
    bool NimmtNichtMehrAls(const TTemplate &Sicherung) const;
};

using TListeTemplates = QList<TTemplate>;

// What a whole restore takes of each company: every category and its database, whatever
// templates the user has made (no name, no print-template flag).
TTemplate GesamtWiederherstellungsVorlage();

// The name a whole backup gives each company (whatever templates the user made, it takes
// everything) and a restore wizard passes for it: every restore template fits it.
inline const QString DatenKomplettSicherung = QStringLiteral("Data_Complete_Backup");

// What a whole backup takes of each company: every category and its database.
TTemplate GesamtSicherungsVorlage();

// The caption of a company box of the backup windows whose number has no company.
inline const QString KeinMandantEingerichtet = QStringLiteral("<Kein Mandant eingerichtet>");

// Set while the backup task dialog is open: the templates are then read without the log-off and
// log-on of the company (that dialog holds its own logon).
bool &DatensicherungsAufgabenDialogOffen();

class TDatensicherungsTemplates
{
public:
    TListeTemplates ListeTemplates;
    int AnzahlVorlagen() const { return int(ListeTemplates.size()); }

    // 0 when the table gave rows, 255 when the built-in templates were used or reading failed.
    std::uint8_t HoleTemplatesAusDatenbank();

    // Copies into Vorlage; an unknown position or name leaves it as it was.
    void dstVorlageHolen(int VorlagenIndex, TTemplate &Vorlage) const;
    // Typ 0 any type, else only templates of that type. A name written exactly so wins over one
    // that differs in case (twins an older dialog let in), else the last without regard to case.
    void dstHoleVorlageZuNamen(const QString &VorlagenName, TTemplate &Vorlage, int Typ = 0) const;
    // The backup template a company row names: DatenKomplettSicherung takes everything.
    TTemplate SicherungsVorlageZuNamen(const QString &VorlagenName) const;
    QString dstHoleNameZuID(int VorlagenID) const;

    // The backup templates (description the name, value the ID); 0.
    std::uint8_t ComboBoxFuellen(ferolt::ui::PickItemList &ComboBox) const;
    // The restore templates that fit the backup template named Template; the first is selected
    // (AuswahlIndex, -1 when none). 0.
    std::uint8_t ComboBoxRestoreFuellen(ferolt::ui::PickItemList &ComboBox, int &AuswahlIndex, const QString &Template) const;
    // 0 when the text equals one of the items (case-sensitive), else 255.
    static std::uint8_t ComboBoxPruefen(const ferolt::ui::PickItemList &ComboBox, const QString &Text);

    static TListeTemplates EingebauteVorlagen();

private:
    std::uint8_t TemplateTabelleLesen();
};

/*
 * Loads the backup and restore templates and answers which of them fit together.
 * HoleTemplatesAusDatenbank fills ListeTemplates, from the table or from the built-in pair; the
 * lookups and the pick lists then work on that list alone, so it has to run first. Type 2 marks
 * backup templates, type 1 restore templates. Ten flags decide what a template covers, and both
 * the built-in templates and the fit test walk the same flag table.
 */
#include "uUN_DatensicherungsTemplates.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "ModulAbfrage.h"

#include <exception>

namespace {

using Flagge = bool TTemplate::*;
// The ten flags a template decides by, in the table's order of meaning.
constexpr Flagge ZehnFlaggen[] = {&TTemplate::DokumenteSichern,
                                  &TTemplate::ArchiveSichern,
                                  &TTemplate::FileIconsSichern,
                                  &TTemplate::ExportsSichern,
                                  &TTemplate::LabelPrintingTemplatesSichern,
                                  &TTemplate::MailMergeTemplatesSichern,
                                  &TTemplate::NewsletterTemplatesSichern,
                                  &TTemplate::ReportsSichern,
                                  &TTemplate::SettingsSichern,
                                  &TTemplate::DatenbankSichern};

// ID stays 0 and PrintTemplatesSichern stays false, as the flag table leaves it out.
TTemplate alles(const char *name, std::int8_t typ)
{
    TTemplate t;
    t.Name = QString::fromUtf8(name);
    t.TemplateType = typ;
    for (Flagge f : ZehnFlaggen)
        t.*f = true;
    return t;
}

// The company logged on again, so the read sees the rows as they are now.
void FirmaNeuAnmelden()
{
    // With the task dialog open, or without a database object, the logon is left alone and the
    // rows are read over the connection as it stands.
    if (DatensicherungsAufgabenDialogOffen() || !Global() || !Global()->glDatenbanken)
        return;
    TDatenbanken &d = *Global()->glDatenbanken;
    // The main window logged off before its wizard: the company just logged off, whose entry stays.
    const int nummer = d.dbNummerAktiveDatenbank >= 0 ? d.dbNummerAktiveDatenbank : d.dbAktiveDatenbank->dbDatenbankNummer;
    d.Abmelden();
    // No company yet (a backup process): the standard company.
    d.Anmelden(nummer);
}

} // namespace

// The test runs one way: a template without flags fits every backup, while one with all ten fits
// only a backup that has all ten.
bool TTemplate::NimmtNichtMehrAls(const TTemplate &Sicherung) const
{
    for (Flagge f : ZehnFlaggen)
        if (this->*f && !(Sicherung.*f))
            return false;
    return true;
}

bool &DatensicherungsAufgabenDialogOffen()
{
    // One flag for the whole process; the reference lets the dialog set what FirmaNeuAnmelden
    // reads.
    static bool offen = false;
    return offen;
}

TListeTemplates TDatensicherungsTemplates::EingebauteVorlagen()
{
    return {alles("Alles Sichern", 2), alles("Alles Wiederherstellen", 1)};
}

std::uint8_t TDatensicherungsTemplates::TemplateTabelleLesen()
{
    // Cleared before the checks, so a 254 leaves an empty list and no rows of an earlier load.
    ListeTemplates.clear();
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm || !dm->IBOQuerySUP_BACKUP_TEMPLATES)
        return 254;
    ModulAbfrage lesen(*dm->IBOQuerySUP_BACKUP_TEMPLATES);
    db::FbQuery &q = lesen.q;
    if (q.eof())
        return 254;
    // A new flag needs its column here and its entry in ZehnFlaggen; otherwise it is not loaded,
    // or is ignored when templates are compared.
    const std::pair<const char *, Flagge> spalten[] = {
        {"SAVE_DOCUMENTS", &TTemplate::DokumenteSichern},
        {"SAVE_ARCHIVE", &TTemplate::ArchiveSichern},
        {"SAVE_FILEICONS", &TTemplate::FileIconsSichern},
        {"SAVE_EXPORTS", &TTemplate::ExportsSichern},
        {"SAVE_LABELPRINTING", &TTemplate::LabelPrintingTemplatesSichern},
        {"SAVE_MAILMERGE", &TTemplate::MailMergeTemplatesSichern},
        {"SAVE_NEWSLETTER", &TTemplate::NewsletterTemplatesSichern},
        {"SAVE_REPORTS", &TTemplate::ReportsSichern},
        {"SAVE_SETTINGS", &TTemplate::SettingsSichern},
        {"SAVE_DATABASE", &TTemplate::DatenbankSichern},
    };
    for (; !q.eof(); q.next()) {
        TTemplate t;
        t.ID = q.field(QStringLiteral("ID")).asInteger();
        t.Name = q.field(QStringLiteral("TEMPLATE_NAME")).asString();
        t.TemplateType = std::int8_t(q.field(QStringLiteral("TEMPLATE_TYPE")).asInteger());
        // Only -1 counts as set; 0, 1 and other values leave the category out.
        for (const auto &[spalte, flagge] : spalten)
            t.*flagge = q.field(QLatin1String(spalte)).asInteger() == -1;
        ListeTemplates.append(t);
    }
    return 0;
}

// Exceptions derived from std::exception end here, so callers see only the result code. 255 comes
// with a usable list too.
std::uint8_t TDatensicherungsTemplates::HoleTemplatesAusDatenbank()
{
    try {
        FirmaNeuAnmelden();
        if (TemplateTabelleLesen() == 0)
            return 0;
        ListeTemplates = EingebauteVorlagen();
    } catch (const std::exception &) {
        // A failed logon throws before the list is cleared, so templates of an earlier load
        // survive; the built-in pair steps in only when nothing is there.
        if (ListeTemplates.isEmpty())
            ListeTemplates = EingebauteVorlagen();
    }
    return 255;
}

void TDatensicherungsTemplates::dstVorlageHolen(int VorlagenIndex, TTemplate &Vorlage) const
{
    // Positions above 255 count as unknown, even in a longer list.
    if (VorlagenIndex >= 0 && VorlagenIndex < AnzahlVorlagen() && VorlagenIndex <= 255)
        Vorlage = ListeTemplates.at(VorlagenIndex);
}

void TDatensicherungsTemplates::dstHoleVorlageZuNamen(const QString &VorlagenName, TTemplate &Vorlage, int Typ) const
{
    const TTemplate *gefunden = nullptr;
    for (const TTemplate &t : ListeTemplates) {
        if (Typ != 0 && t.TemplateType != Typ)
            continue;
        if (t.Name == VorlagenName) {
            Vorlage = t;
            return;
        }
        // The search goes on after a match that differs in case, since an exact one may follow.
        // For "Alles", the rows "ALLES", "alles" give "alles"; a later "Alles" would win over
        // both.
        if (t.Name.compare(VorlagenName, Qt::CaseInsensitive) == 0)
            gefunden = &t;
    }
    if (gefunden)
        Vorlage = *gefunden;
}

TTemplate TDatensicherungsTemplates::SicherungsVorlageZuNamen(const QString &VorlagenName) const
{
    // Tested before the list, so a user's template of that name cannot narrow a whole backup. A
    // name not found returns a template with type 0 and no flag set, which selects nothing.
    if (VorlagenName == DatenKomplettSicherung)
        return GesamtSicherungsVorlage();
    TTemplate t;
    dstHoleVorlageZuNamen(VorlagenName, t, 2);
    return t;
}

// The loop runs to the end, so the last template with the ID decides; an unknown ID gives an empty
// name.
QString TDatensicherungsTemplates::dstHoleNameZuID(int VorlagenID) const
{
    QString name;
    for (const TTemplate &t : ListeTemplates)
        if (t.ID == VorlagenID)
            name = t.Name;
    return name;
}

std::uint8_t TDatensicherungsTemplates::ComboBoxFuellen(ferolt::ui::PickItemList &ComboBox) const
{
    ComboBox.clear();
    for (const TTemplate &t : ListeTemplates)
        if (t.TemplateType == 2)
            ComboBox.add(t.Name, t.ID);
    return 0;
}

std::uint8_t TDatensicherungsTemplates::ComboBoxRestoreFuellen(ferolt::ui::PickItemList &ComboBox, int &AuswahlIndex,
                                                              const QString &Template) const
{
    ComboBox.clear();
    AuswahlIndex = -1;
    // A name the list lacks (a template deleted since, or another installation's) offers every
    // restore template: a kind the archive lacks is simply not found by the restore.
    TTemplate sicherung;
    // The type serves as the mark of a hit: the lookup copies type 2 templates only, so it is
    // still 0 afterwards when the name was not found.
    sicherung.TemplateType = 0;
    dstHoleVorlageZuNamen(Template, sicherung, 2);
    const bool bekannt = sicherung.TemplateType == 2;
    const bool alle = Template == DatenKomplettSicherung || !bekannt;
    // A backup template that saves documents alone offers restore templates that take documents or
    // nothing; "Alles Wiederherstellen" needs all ten flags and drops out.
    for (const TTemplate &t : ListeTemplates)
        if (t.TemplateType == 1 && (alle || t.NimmtNichtMehrAls(sicherung)))
            ComboBox.add(t.Name, t.ID);
    if (!ComboBox.isEmpty())
        AuswahlIndex = 0;
    return 0;
}

std::uint8_t TDatensicherungsTemplates::ComboBoxPruefen(const ferolt::ui::PickItemList &ComboBox, const QString &Text)
{
    // An exact comparison, unlike the name lookup above: "alles sichern" does not match "Alles
    // Sichern".
    for (const ferolt::ui::PickItem &i : ComboBox.items())
        if (i.description == Text)
            return 0;
    return 255;
}

TTemplate GesamtWiederherstellungsVorlage() { return alles("", 1); }

TTemplate GesamtSicherungsVorlage() { return alles("", 2); }

// The summary page of the set-up: what will be set up, built anew each time it is shown.

#include "uFO_EinrichtungsDialogAnzeigen01.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SummaryText.h"
#include "platform/format/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QSpinBox>

// Collects the wizard's current entries into a list of label-tab-value lines and hands the list to
// the read-only memo. Values come straight from the input fields of the other pages, and the bank
// data from the data module's query; nothing is saved here. seiteZeigen calls it on reaching the
// summary page, so a value changed after going back shows up on the next visit. Bank account,
// dunning and number range blocks appear only in the detailed mode, because the quick mode never
// shows those pages. An empty string in the list stands for a blank line between blocks.
void TFO_EinrichtungsDialogAnzeigen01::EinrichtungsZusammenfassungErstellen()
{
    const QString tab = QStringLiteral("\t");
    QStringList z;
    auto betrag = [](double v) { return ferolt::format::formatFixed(v, 2); };

    // The firm as its letters name it: with its legal form, once, also when the name ends with it
    // (the form proposed from a name like "Weber GmbH"), as the letterheads' NameMitRechtsform does.
    const QString rechtsform = Rechtsform().trimmed();
    const QString firma = cxTextEditFirmenAngabenName->text().trimmed();
    // The blank before the form makes it match only as a word of its own: with "GmbH", "Weber
    // GmbH" stays as it is, while "Weber" and "WeberGmbH" both get " GmbH" appended. The
    // comparison is case-sensitive.
    const bool formImNamen = firma == rechtsform || firma.endsWith(QLatin1Char(' ') + rechtsform);
    z << (rechtsform.isEmpty() || formImNamen ? firma : firma + QLatin1Char(' ') + rechtsform)
      << cxTextEditFirmenAngabenStrasse->text()
      << cxButtonEditFirmenAngabenPLZ->text() + QLatin1Char(' ') + cxButtonEditFirmenAngabenOrt->text()
      << cxImageComboBoxFirmenAngabenLand->currentText() << QString();
    z << QStringLiteral("Steuernummer: ") + tab + tab + cxTextEditSteuernummer->text()
      << QStringLiteral("Umsatzsteuer Identnummer: ") + tab + cxTextEditUmsatzsteuerIdentnummer->text()
      << QStringLiteral("Telefon 1: ") + tab + tab + tab + cxTextEditTelefon1->text()
      << QStringLiteral("Telefon 2: ") + tab + tab + tab + cxTextEditTelefon2->text()
      << QStringLiteral("Mobilrufnummer: ") + tab + tab + cxTextEditMobil->text()
      << QStringLiteral("Fax: ") + tab + tab + tab + cxTextEditFax->text()
      << QStringLiteral("EMail: ") + tab + tab + tab + cxTextEditEmail->text()
      << QStringLiteral("Webseite: ") + tab + tab + cxTextEditWebseite->text();

    const bool ausfuehrlich = AusfuehrungsTyp == aftAusfuehrlich;
    if (ausfuehrlich) {
        db::FbQuery &q = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
        // A query that is not open counts as no accounts, so the line is printed in either case.
        z << QString() << QStringLiteral("Anzahl Bankverbindungen: ") + tab + QString::number(q.isOpen() ? q.recordCount() : 0);
        // DEFAULT_ACCOUNT holds -1 for the default account. locate moves the shared query to that
        // row, and without such a row the whole block is left out although the count above stays.
        if (q.isOpen() && q.locate(QStringLiteral("DEFAULT_ACCOUNT"), -1)) {
            // Reads from the query's current row, so it gives the default account only after the
            // locate above has succeeded.
            auto text = [&q](const char *spalte) { return q.field(QLatin1String(spalte)).asString(); };
            z << QString() << QStringLiteral("Standard Bankverbindung:")
              << QStringLiteral("Bank: ") + tab + tab + tab + text("BANKNAME")
              << QStringLiteral("BLZ: ") + tab + tab + tab + text("BANKCODE")
              << QStringLiteral("Kontoname: ") + tab + tab + text("LABEL")
              << QStringLiteral("Kontonummer: ") + tab + tab + text("BANKING_ACCOUNTNO")
              << QStringLiteral("Kontoinhaber: ") + tab + tab + text("BANKING_ACCOUNTOWNER");
        }
    }

    z << QString() << QStringLiteral("Währung: ") + tab + tab + cxImageComboBoxStandardWaehrung->currentText()
      << QStringLiteral("Preisformat: ") + tab + tab + cxImageComboBoxPreisformat->currentText()
      << QStringLiteral("Nachkommastellen Preise: ") + tab + QString::number(cxSpinEditNachkommastellenPreise->value())
      << QStringLiteral("Nachkommastellen Mengen: ") + tab + QString::number(cxSpinEditNachkommastellenMengen->value())
      << QStringLiteral("Preisart für Vorgänge: ") + tab
             + (cxRadioButtonNettopreise->isChecked() ? QStringLiteral("Nettopreise") : QStringLiteral("Bruttopreise"));

    if (ausfuehrlich) {
        z << QString();
        // Levels keep their own number when others are switched off: with only indexes 0 and 2
        // active the list shows "Mahnstufe 1" and "Mahnstufe 3".
        for (int i = 0; i < 4; ++i) {
            if (!cxCheckBoxMahnstufeAktiv[size_t(i)]->isChecked())
                continue;
            z << QStringLiteral("Mahnstufe %1:").arg(i + 1)
              << QStringLiteral("Bezeichnung: ") + tab + cxTextEditMahnstufeName[size_t(i)]->text()
              << QStringLiteral("Gebühren: ") + tab + betrag(cxCurrencyEditMahnstufeGebuehr[size_t(i)]->value()) << QString();
        }
        if (cxCheckBoxVerzugszinsenAktiv->isChecked())
            z << QStringLiteral("Verzugszinsen:")
              // Spelled right (the old text read "für Geschäfstkunden").
              << QStringLiteral("für Geschäftskunden: ") + tab + betrag(cxCurrencyEditZinssatzFirma->value())
              << QStringLiteral("für Privatkunden: ") + tab + betrag(cxCurrencyEditZinssatzPrivat->value());
        z << QString() << QStringLiteral("Nummernkreise: ");
        // The table's order is the order of the printed lines. The labels contain umlauts as UTF-8
        // bytes, hence fromUtf8 below.
        static const std::pair<TNummernKreisArt, const char *> zeilen[] = {
            {nkaKunden, "für Kunden: "},           {nkaLieferanten, "für Lieferanten: "}, {nkaProdukte, "für Produkte: "},
            {nkaAngebote, "für Angebote: "},       {nkaAuftraege, "für Aufträge: "},    {nkaLieferscheine, "für Lieferscheine: "},
            {nkaRechnungen, "für Rechnungen: "},   {nkaGutschriften, "für Gutschriften: "}, {nkaMahnungen, "für Mahnungen: "},
            {nkaPreisanfragen, "für Preisanfragen: "}, {nkaBestellungen, "für Bestellungen: "}};
        // nummernkreisZeile returns null for a kind it has no row for, so every kind in the table
        // needs a row in Nummernkreise.
        for (const auto &[art, label] : zeilen)
            z << QString::fromUtf8(label) + tab + tab + nummernkreisZeile(art)->Feld->currentText();
    }

    z << QString();
    // Database and user are listed only when the logon at program start is not chosen. The row of
    // 14 asterisks has a fixed length, so it does not reveal how long the password is.
    if (cxRadioButtonStandardAnemldungBeiProgrammstart->isChecked()) {
        z << QStringLiteral("Benutzerverwaltung: ") + tab + QStringLiteral("aktiviert");
    } else {
        // The password is never shown.
        z << QStringLiteral("Benutzerverwaltung: ") + tab + QStringLiteral("deaktiviert")
          << QStringLiteral("StandardDatenbank:") + tab + cxComboBoxStandardDatenbank->currentText()
          << QStringLiteral("StandardBenutzer:") + tab + tab + cxComboBoxStandardBenutzer->currentText()
          << QStringLiteral("Kennwort:") + tab + tab + tab + QString(14, QLatin1Char('*'));
    }

    z << QString();
    // Index 0 of the radio buttons is the choice that switches the online update off; the interval
    // is then left out.
    if (cxRadioButtonOnlineUpdate[0]->isChecked()) {
        z << QStringLiteral("Online-Update: ") + tab + tab + QStringLiteral("deaktiviert");
    } else {
        z << QStringLiteral("Online-Update: ") + tab + tab + QStringLiteral("aktiviert") << QString();
        // Zero or less means a check at each start, 1 once a day, and a value like 7 gives "jeden
        // 7. Tag".
        const int d = cxSpinEditOnlineUpdateTage->value();
        if (d <= 0)
            z << QStringLiteral("Die Prüfung auf neue Updates erfolgt bei jedem Programmstart.");
        else if (d == 1)
            z << QStringLiteral("Die Prüfung auf neue Updates erfolgt einmal am Tag.");
        else
            z << QStringLiteral("Die Prüfung auf neue Updates erfolgt jeden %1. Tag.").arg(d);
    }
    ferolt::ui::setSummaryLines(cxMemoZusammenfassung, z);
}

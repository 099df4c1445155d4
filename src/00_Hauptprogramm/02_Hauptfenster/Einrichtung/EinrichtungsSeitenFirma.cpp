// The set-up pages of the company address, prices and currency, and dunning.

#include "uFO_EinrichtungsDialogAnzeigen01.h"
#include "EinrichtungsListen.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_NetzwerkEinrichtungsDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/uUN_UmsatzsteuerBefreiung.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace einrichtung;

namespace {

// A list value that stands for no country. landGewaehlt answers it by clearing the selection, so
// it does not reach the proposals for currency and price format.
const QString KeinLand = QStringLiteral("-t-");

// The exemption reasons the new company is given name the law of its own country: the shipped
// rows cite the German one, and a delivery to a third country needs a reason of its own.
void befreiungenZumLandSetzen(db::FbTransaction *t, const QString &land)
{
    // The statements run on the connection and transaction of the database that belongs to t.
    // Where there is none, the method leaves without touching a row.
    const companycontext::CompanyDatabase d = companycontext::active(t);
    if (!d)
        return;
    // Runs one statement and binds its values by name as strings. The caller must pass exactly the
    // parameters its SQL text contains, which is why umschreiben builds the list and the statement
    // from the same condition.
    auto ausfuehren = [&](const QString &sql, const QList<std::pair<QString, QString>> &werte) {
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << sql;
        for (const auto &[name, wert] : werte)
            q.param(name).setString(wert);
        q.execute();
    };
    // Only a row as shipped is rewritten; an empty text keeps the printed one.
    auto umschreiben = [&](int id, const QString &bisher, const QString &bezeichnung, const QString &text) {
        // LABEL and BISHER are needed in both forms of the statement, TEXT only when the lead-in
        // text is rewritten too.
        QList<std::pair<QString, QString>> werte{{QStringLiteral("LABEL"), bezeichnung}, {QStringLiteral("BISHER"), bisher}};
        if (!text.isEmpty())
            werte.append({QStringLiteral("TEXT"), text});
        // The first arg fills %1 with the optional text clause, the second fills %2 with the ID.
        // With ID 1 and an empty text the statement reads "set LABEL_L01 = :LABEL where ID = 1 and
        // LABEL_L01 = :BISHER". A row whose label differs from BISHER is not matched and stays as
        // it is.
        ausfuehren(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set LABEL_L01 = :LABEL%1 where ID = %2 and LABEL_L01 = :BISHER")
                       .arg(text.isEmpty() ? QString() : QStringLiteral(", LEADIN_TEXT_L01 = :TEXT"))
                       .arg(id),
                   werte);
    };
    // Adds a reason for exports unless one with this label is already there, so saving the set-up
    // again makes no second row. RDB$DATABASE holds exactly one row in Firebird, so the select
    // yields one row to insert, or none when the not exists test fails. That test ignores case,
    // and blanks around the stored label. The new row is not a default reason.
    auto ausfuhr = [&](const QString &bezeichnung, const QString &text) {
        ausfuehren(QStringLiteral("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01, LABEL_L02, LEADIN_TEXT_L01, LEADIN_TEXT_L02, "
                                  "DEFAULT_REASON) select gen_id(SUP_VAT_EX_REASONS_PRIMARYKEY, 1), :LABEL, 'Tax-free export', :TEXT, "
                                  "'Tax-free export supply.', 0 from RDB$DATABASE where not exists (select 1 from "
                                  "SUP_VAT_EXEMPTION_REASONS where upper(trim(LABEL_L01)) = upper(:LABEL))"),
                   {{QStringLiteral("LABEL"), bezeichnung}, {QStringLiteral("TEXT"), text}});
    };
    // These two labels are what umschreiben looks for in the rows with ID 1 and 2. They must match
    // the stored text character for character, otherwise the update finds no row and changes
    // nothing.
    const QString klein = QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)");
    const QString eu = QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung");
    // The country decides which rows are touched. For a code other than AT, CH, LI or DE, and for
    // an empty one, no branch applies and the reasons keep their present wording.
    if (land == QLatin1String("AT")) {
        umschreiben(1, klein, QStringLiteral("Kleinunternehmerregelung (§ 6 Abs. 1 Z 27 UStG 1994)"), QString());
        umschreiben(2, eu, eu, QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung gemäß Art. 6 Abs. 1 UStG 1994."));
        ausfuhr(QStringLiteral("Steuerfreie Ausfuhrlieferung"), QStringLiteral("Steuerfreie Ausfuhrlieferung gemäß § 6 Abs. 1 Z 1 in Verbindung mit § 7 UStG 1994."));
    } else if (land == QLatin1String("CH") || land == QLatin1String("LI")) {
        // Outside the EU every delivery abroad is an export.
        umschreiben(1, klein, QStringLiteral("Befreiung von der Steuerpflicht (Art. 10 Abs. 2 MWSTG)"), QString());
        // Here the row for deliveries within the EU is turned into the export reason, so this
        // branch needs no inserted row as the ones for AT and DE do.
        umschreiben(2, eu, QStringLiteral("Steuerbefreite Ausfuhr"), QStringLiteral("Von der Steuer befreite Ausfuhr gemäß Art. 23 Abs. 2 Ziff. 1 MWSTG."));
    } else if (land == QLatin1String("DE")) {
        // The label and text of rows 1 and 2 stay untouched for DE; just the export reason is
        // added.
        ausfuhr(QStringLiteral("Steuerfreie Ausfuhrlieferung"), QStringLiteral("Steuerfreie Ausfuhrlieferung gemäß § 4 Nr. 1a UStG."));
    }
}
// The list value behind the entry that creates a country. laenderFuellen takes it out when no
// service for it is registered, and landGewaehlt starts that service when it is picked.
const QString NeuesLand = QStringLiteral("-n-");

// Makes a text field with a length limit and a tooltip. The limit also holds for text set by the
// program: QLineEdit cuts a longer value off at maxLaenge. The field has no parent yet; the layout
// it is added to gives it one.
QLineEdit *textFeld(int maxLaenge, const QString &hinweis)
{
    auto *e = new QLineEdit;
    e->setMaxLength(maxLaenge);
    e->setToolTip(hinweis);
    return e;
}

// Makes the number field used for the dunning fees and for the interest rates. It holds 0 to 1e9
// with two decimals, so a negative value cannot be entered and 2.347 becomes 2.35. The checks on
// the dunning page therefore only have to look for zero.
QDoubleSpinBox *betragsFeld()
{
    // Reads "2,50" and "2.50" alike: the German reading of Qt took "2.50" for 250.
    auto *d = new ferolt::ui::DecimalSpinBox;
    d->setDecimals(2);
    d->setRange(0, 1e9);
    d->setGroupSeparatorShown(true);
    d->setLocale(QLocale(QLocale::German, QLocale::Germany));
    return d;
}

} // namespace

// Takes the entry for creating a new record out of a list when the program has no service to
// create one. Without this the user could pick an entry that leads to nothing. It is called with
// "-n-" for countries and with -1 for currencies.
void neuEintragEntfernen(ferolt::ui::PickItemList &items, const QVariant &wert, bool angeboten)
{
    if (!angeboten)
        items.removeValue(wert);
}

// ---------------------------------------------------------------------------------------------
// Building

QWidget *TFO_EinrichtungsDialogAnzeigen01::firmenSeite()
{
    // The fields are stored in members while the page is built. Filling the lists, loading,
    // checking and saving all go through these pointers, so the page has to exist before any of
    // them runs.
    auto *inhalt = new QVBoxLayout;
    auto *anschrift = new QGroupBox(QStringLiteral("Anschrift"));
    auto *fa = new QFormLayout(anschrift);
    cxTextEditFirmenAngabenName = textFeld(50, QStringLiteral("Geben Sie hier den Namen Ihrer Firma ein."));
    cxComboBoxFirmenAngabenRechtsform = new QComboBox;
    cxComboBoxFirmenAngabenRechtsform->setToolTip(QStringLiteral("Wählen Sie hier die Rechtsform Ihrer Firma aus."));
    // The placeholder must stay at index 0, because Rechtsform() takes index 0 as no choice. The
    // other texts must be spelled as in the table of RechtsformVorschlagen: setCurrentText on a
    // list that cannot be edited does nothing when the text is not found.
    cxComboBoxFirmenAngabenRechtsform->addItems(
        {QStringLiteral("(bitte auswählen)"), QStringLiteral("AG"), QStringLiteral("AG & Co. KGaA"), QStringLiteral("e.V."),
         QStringLiteral("eG"), QStringLiteral("Einzelunternehmen"), QStringLiteral("eK"), QStringLiteral("GbR"),
         QStringLiteral("GmbH"), QStringLiteral("GmbH & Co KG"), QStringLiteral("GmbH & Co. KGaA"), QStringLiteral("KG"),
         QStringLiteral("KGaA"), QStringLiteral("Ltd."), QStringLiteral("OHG"), QStringLiteral("PartG"), QStringLiteral("S.L."),
         QStringLiteral("Stiftung & Co. KGaA"), QStringLiteral("Stille Gesellschaft"), QStringLiteral("UG (haftungsbeschränkt)"),
         QStringLiteral("VVaG")});
    cxTextEditFirmenAngabenStrasse = textFeld(70, QStringLiteral("Geben Sie hier die Straße ein."));
    cxImageComboBoxFirmenAngabenLand = new ferolt::ui::ImageComboBox;
    cxImageComboBoxFirmenAngabenLand->setToolTip(QStringLiteral("Wählen Sie hier das Land aus."));
    // The column holds 15 characters.
    cxButtonEditFirmenAngabenPLZ = textFeld(15, QStringLiteral("Geben Sie hier die Postleitzahl ein."));
    cxButtonEditFirmenAngabenOrt = textFeld(50, QStringLiteral("Geben Sie hier den Ort ein."));
    // Tells whether a search service is registered. The buttons are created either way, since
    // firmaVerbinden connects both of them, but without the service they stay hidden.
    const bool suche = bool(einrichtungsDienste().OrtUndPLZSuchen);
    // Puts a field and its search button into one row. The button is passed by reference to the
    // pointer, so the new button ends up in the member named by the caller.
    auto suchZeile = [&](QLineEdit *e, QToolButton *&knopf) {
        auto *z = new QHBoxLayout;
        z->addWidget(e, 1);
        knopf = new QToolButton;
        knopf->setText(QStringLiteral("..."));
        knopf->setVisible(suche);
        z->addWidget(knopf);
        return z;
    };
    cxCheckBoxKleinunternehmerregelung = new QCheckBox(QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)"));
    fa->addRow(QStringLiteral("Firmenname"), cxTextEditFirmenAngabenName);
    fa->addRow(QStringLiteral("Rechtsform der Firma"), cxComboBoxFirmenAngabenRechtsform);
    fa->addRow(QStringLiteral("Straße"), cxTextEditFirmenAngabenStrasse);
    fa->addRow(QStringLiteral("Land"), cxImageComboBoxFirmenAngabenLand);
    fa->addRow(QStringLiteral("PLZ"), suchZeile(cxButtonEditFirmenAngabenPLZ, ButtonPLZSuchen));
    fa->addRow(QStringLiteral("Ort"), suchZeile(cxButtonEditFirmenAngabenOrt, ButtonOrtSuchen));
    fa->addRow(cxCheckBoxKleinunternehmerregelung);
    inhalt->addWidget(anschrift);

    auto *komm = new QGroupBox(QStringLiteral("Kommunikationsdaten"));
    auto *fk = new QFormLayout(komm);
    cxTextEditTelefon1 = textFeld(50, QStringLiteral("Geben Sie hier die Telefonnummer Ihrer Firma ein."));
    cxTextEditTelefon2 = textFeld(50, QStringLiteral("Geben Sie hier eine weitere Telefonnummer Ihrer Firma ein."));
    cxTextEditMobil = textFeld(50, QStringLiteral("Geben Sie hier die Mobilrufnummer Ihrer Firma ein."));
    cxTextEditFax = textFeld(50, QStringLiteral("Geben Sie hier die Faxnummer Ihrer Firma ein."));
    cxTextEditEmail = textFeld(100, QStringLiteral("Geben Sie hier die Emailadresse Ihrer Firma ein."));
    cxTextEditWebseite = textFeld(100, QStringLiteral("Geben Sie hier die Webseite Ihrer Firma ein."));
    cxTextEditSteuernummer = textFeld(20, QStringLiteral("Geben Sie hier die Steuernummer Ihrer Firma ein."));
    cxTextEditUmsatzsteuerIdentnummer =
        textFeld(20, QStringLiteral("Geben Sie hier die Umsatzsteuer Identnummer Ihrer Firma ein."));
    fk->addRow(QStringLiteral("Telefon 1"), cxTextEditTelefon1);
    fk->addRow(QStringLiteral("Telefon 2"), cxTextEditTelefon2);
    fk->addRow(QStringLiteral("Mobil"), cxTextEditMobil);
    fk->addRow(QStringLiteral("Fax"), cxTextEditFax);
    fk->addRow(QStringLiteral("Email"), cxTextEditEmail);
    fk->addRow(QStringLiteral("Webseite"), cxTextEditWebseite);
    fk->addRow(QStringLiteral("Steuernummer"), cxTextEditSteuernummer);
    fk->addRow(QStringLiteral("Umsatzsteuer Identnummer"), cxTextEditUmsatzsteuerIdentnummer);
    inhalt->addWidget(komm);
    // Connecting comes last because it uses the name, country, postcode and town fields and both
    // search buttons, which must all have been created by then.
    firmaVerbinden();
    return seite(Firmenanschrift, QStringLiteral("Anschrift der zu verwaltenden Firma"),
                 QStringLiteral("Die hier eingegebene Anschrift steht auf den Druckvorlagen zu Verfügung und kann z.B. für "
                                "die Fußzeile  verwendet werden. "),
                 inhalt);
}

// Builds the page for currency, price format, decimals and net or gross prices. The format list is
// fixed and filled here, while the currency list stays empty until waehrungenFuellen reads it from
// the database.
QWidget *TFO_EinrichtungsDialogAnzeigen01::preisSeite()
{
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(QStringLiteral(" Preiseinstellungen und Währung "));
    auto *f = new QFormLayout(g);
    cxImageComboBoxStandardWaehrung = new ferolt::ui::ImageComboBox;
    cxImageComboBoxStandardWaehrung->setToolTip(
        QStringLiteral("Wählen Sie hier die Währung aus, die für Ihre Firma als Standardwährung verwendet werden soll."));
    cxImageComboBoxPreisformat = new ferolt::ui::ImageComboBox;
    ferolt::ui::PickItemList formate;
    // The value of each entry is the number of the TPreisFormat constant. firmaLaden selects by
    // this number and grundEinstellungenSpeichern casts it back, so text and order may change but
    // the value may not.
    formate.add(QStringLiteral("Hinter dem Betrag"), int(pfWaehrungszeichenAngehaengt));
    formate.add(QStringLiteral("Vor dem Betrag"), int(pfWaehrungsZeichenVorangestellt));
    cxImageComboBoxPreisformat->setItems(formate);
    // Starts without a choice. As long as nothing is selected the current text is empty, and
    // preisePruefen reports that as a missing price format.
    cxImageComboBoxPreisformat->setCurrentIndex(-1);
    cxSpinEditNachkommastellenPreise = new QSpinBox;
    cxSpinEditNachkommastellenMengen = new QSpinBox;
    // The range is checked on "Weiter", so a typed 5 is kept and reported.
    for (QSpinBox *s : {cxSpinEditNachkommastellenPreise, cxSpinEditNachkommastellenMengen})
        s->setRange(-99, 99);
    cxSpinEditNachkommastellenPreise->setToolTip(QStringLiteral(
        "Geben Sie hier die Nachkommastellen für die Preisanzeige an. Der Wert muss zwischen 0 und 4 liegen."));
    cxSpinEditNachkommastellenMengen->setToolTip(QStringLiteral(
        "Geben Sie hier die Nachkommastellen für die Mengenanzeige an. Der Wert muss zwischen 0 und 4 liegen."));
    cxRadioButtonNettopreise = new QRadioButton(QStringLiteral("Nettopreise"));
    cxRadioButtonBruttopreise = new QRadioButton(QStringLiteral("Bruttopreise"));
    cxRadioButtonBruttopreise->setChecked(true);
    cxCheckBoxPreisartUmschaltbar = new QCheckBox(QStringLiteral("Umschaltbar in den Vorgängen"));
    f->addRow(QStringLiteral("Währung"), cxImageComboBoxStandardWaehrung);
    f->addRow(QStringLiteral("Preisformat"), cxImageComboBoxPreisformat);
    f->addRow(new QLabel(QStringLiteral("Mit wieviel Nachkommastellen sollen die Einzelpreise angezeigt werden?")));
    f->addRow(QStringLiteral("Nachkommastellen"), cxSpinEditNachkommastellenPreise);
    f->addRow(new QLabel(QStringLiteral("Mit wieviel Nachkommastellen sollen die Mengenangaben angezeigt werden?")));
    f->addRow(QStringLiteral("Nachkommastellen"), cxSpinEditNachkommastellenMengen);
    f->addRow(new QLabel(QStringLiteral("Welche Preisart soll in der Vorgängen verwendet werden?")));
    auto *art = new QHBoxLayout;
    art->addWidget(cxRadioButtonNettopreise);
    art->addWidget(cxRadioButtonBruttopreise);
    art->addWidget(cxCheckBoxPreisartUmschaltbar);
    f->addRow(art);
    inhalt->addWidget(g);
    // The signal also comes when the program changes the selection, for example from
    // WaehrungZuLandVorschlagen. Code that must not start the handler blocks the signals of the
    // box first.
    connect(cxImageComboBoxStandardWaehrung, &QComboBox::currentIndexChanged, this, [this] { waehrungGewaehlt(); });
    return seite(Preise, QStringLiteral("Preise und Währungen"),
                 QStringLiteral("Hier können Sie die Standardwährung auswählen, mit der Sie im Programm arbeiten wollen. "
                                "Außerdem stellen Sie hier die Preiseigenschaften ein."),
                 inhalt);
}

// Builds the four dunning levels as rows of a grid, and below them the interest rates. Index i in
// the arrays is level i + 1, and grid row 0 holds the headings, so level i sits in row i + 1.
QWidget *TFO_EinrichtungsDialogAnzeigen01::mahnSeite()
{
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(QStringLiteral(" Mahngebühren "));
    auto *grid = new QGridLayout(g);
    grid->addWidget(new QLabel(QStringLiteral("Aktiv")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung der Mahnstufe")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Gebühren")), 0, 3);
    static const char *const ordnung[] = {"erste", "zweite", "dritte", "vierte"};
    for (int i = 0; i < 4; ++i) {
        RzLabelMahnstufe[size_t(i)] = new QLabel(QStringLiteral("Stufe %1").arg(i + 1));
        cxCheckBoxMahnstufeAktiv[size_t(i)] = new QCheckBox;
        cxTextEditMahnstufeName[size_t(i)] =
            textFeld(100, QStringLiteral("Geben Sie hier die Bezeichnung für die %1 Mahnstufe ein.").arg(QLatin1String(ordnung[i]))
                              + QStringLiteral("\r\n\r\nDie Bezeichnung erscheint auf der ausgedruckten Mahnung."));
        cxCurrencyEditMahnstufeGebuehr[size_t(i)] = betragsFeld();
        grid->addWidget(RzLabelMahnstufe[size_t(i)], i + 1, 0);
        grid->addWidget(cxCheckBoxMahnstufeAktiv[size_t(i)], i + 1, 1);
        grid->addWidget(cxTextEditMahnstufeName[size_t(i)], i + 1, 2);
        grid->addWidget(cxCurrencyEditMahnstufeGebuehr[size_t(i)], i + 1, 3);
        // Unticking a level unticks those after it. With all four active, unticking level 2 (i =
        // 1) clears indices 2 and 3; each box that changes sends its own signal, and its handler
        // finds nothing further to clear or clears the rest. i is captured by value, as the loop
        // variable is gone when the signal arrives.
        connect(cxCheckBoxMahnstufeAktiv[size_t(i)], &QCheckBox::toggled, this, [this, i](bool an) {
            // A level is active only while the one before it is.
            if (!an)
                for (int j = i + 1; j < 4; ++j)
                    cxCheckBoxMahnstufeAktiv[size_t(j)]->setChecked(false);
            MahnstufenFreigeben();
        });
    }
    inhalt->addWidget(g);
    inhalt->addWidget(new QLabel(QStringLiteral("Soll die Zinsberechnung für das Mahnwesen aktiviert werden?")));
    cxCheckBoxVerzugszinsenAktiv = new QCheckBox(QStringLiteral("Verzugszinsen aktivieren"));
    inhalt->addWidget(cxCheckBoxVerzugszinsenAktiv);
    auto *zf = new QGridLayout;
    cxCurrencyEditZinssatzPrivat = betragsFeld();
    cxCurrencyEditZinssatzPrivat->setToolTip(QStringLiteral("Geben Sie hier den Verzugszinssatz für Privatkunden ein."));
    cxCurrencyEditZinssatzFirma = betragsFeld();
    cxCurrencyEditZinssatzFirma->setToolTip(QStringLiteral("Geben Sie hier den Verzugszinssatz für Geschäftskunden ein."));
    int zeile = 0;
    // The texts are plain literals with umlauts, so they are converted with fromUtf8. Both rows
    // are built the same way; the private rate goes to row 0, the business rate to row 1.
    for (auto [text, feld] : {std::pair{"Zinssatz für Privatkunden:", cxCurrencyEditZinssatzPrivat},
                              std::pair{"Zinssatz für Geschäftskunden:", cxCurrencyEditZinssatzFirma}}) {
        auto *l = new QLabel(QString::fromUtf8(text));
        auto *p = new QLabel(QStringLiteral("%"));
        zf->addWidget(l, zeile, 0);
        zf->addWidget(feld, zeile, 1);
        zf->addWidget(p, zeile, 2);
        // The caption and the percent sign are remembered so that MahnstufenFreigeben can grey
        // them together with the fields.
        ZinsBeschriftungen << l << p;
        ++zeile;
    }
    inhalt->addLayout(zf);
    connect(cxCheckBoxVerzugszinsenAktiv, &QCheckBox::toggled, this, [this] { MahnstufenFreigeben(); });
    // Sets the first state, since no signal has come yet: no level is ticked, so only level 1 can
    // be edited, and the interest fields are disabled. It reads all boxes and fields of the page
    // and so must follow their creation.
    MahnstufenFreigeben();
    return seite(Mahnwesen, QStringLiteral("Mahnwesen"),
                 QStringLiteral("Hier können Sie die Einstellungen für das Mahnwesen hinterlegen. Die Ferolt Warenwirtschaft "
                                "bietet insgesamt 4 verschiedene Mahnstufen an."),
                 inhalt);
}

// Connects the company page. The name proposes a legal form, the country proposes currency and
// price format, and postcode and town complete each other through FirmenOrtPLZErmitteln.
void TFO_EinrichtungsDialogAnzeigen01::firmaVerbinden()
{
    // textChanged also fires on setText, so a name set by firmaLaden makes a proposal too. An
    // empty proposal leaves the present legal form alone.
    connect(cxTextEditFirmenAngabenName, &QLineEdit::textChanged, this, [this](const QString &name) {
        const QString form = RechtsformVorschlagen(name);
        if (!form.isEmpty())
            cxComboBoxFirmenAngabenRechtsform->setCurrentText(form);
    });
    connect(cxImageComboBoxFirmenAngabenLand, &QComboBox::currentIndexChanged, this, [this] { landGewaehlt(); });
    for (QLineEdit *e : {cxButtonEditFirmenAngabenPLZ, cxButtonEditFirmenAngabenOrt})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // editingFinished comes on Return and again when the field loses the focus. The
            // modified flag is set by typing and not by setText, so the lookup runs only after the
            // user has really changed the text.
            if (e->isModified() && !e->text().trimmed().isEmpty()) {
                // Cleared before the lookup, so that a second editingFinished without new typing
                // does not start it again.
                e->setModified(false);
                FirmenOrtPLZErmitteln(false);
            }
        });
    for (QToolButton *b : {ButtonPLZSuchen, ButtonOrtSuchen})
        connect(b, &QToolButton::clicked, this, [this] { FirmenOrtPLZErmitteln(true); });
}

// ---------------------------------------------------------------------------------------------
// Proposals and handlers

QString TFO_EinrichtungsDialogAnzeigen01::RechtsformVorschlagen(const QString &name)
{
    // The first match wins, so a longer form must stand before any form contained in it. "Muster
    // GmbH & Co KG" also contains "GmbH" and "KG", but the second row is reached first and gives
    // "GmbH & Co KG". In the same way "KGaA" stands before "KG" and the full UG text before "UG".
    static const std::pair<const char *, const char *> regeln[] = {
        {"GmbH & Co. KGaA", "GmbH & Co. KGaA"},
        {"GmbH & Co KG", "GmbH & Co KG"},
        {"GmbH", "GmbH"},
        {"eK", "eK"},
        {"GbR", "GbR"},
        {"Stiftung & Co. KGaA", "Stiftung & Co. KGaA"},
        {"KGaA", "KGaA"},
        {"KG", "KG"},
        {"Ltd.", "Ltd."},
        {"OHG", "OHG"},
        {"UG (haftungsbeschränkt)", "UG (haftungsbeschränkt)"},
        {"UG", "UG (haftungsbeschränkt)"},
        {"VVaG", "VVaG"},
        {"PartG", "PartG"},
        {"S.L.", "S.L."},
    };
    // Searches anywhere in the name and respects case. "Apotheke" contains "ek" but not "eK", so
    // it proposes nothing.
    for (const auto &[suche, form] : regeln)
        if (name.contains(QString::fromUtf8(suche), Qt::CaseSensitive))
            return QString::fromUtf8(form);
    return QString();
}

void TFO_EinrichtungsDialogAnzeigen01::laenderFuellen(const QString &gesucht)
{
    // The countries are read from the database once and then kept in m_listen. Whoever adds a
    // country must refresh that list himself, as landGewaehlt does, because this method will not
    // read it again.
    if (!m_listen->LaenderGeladen) {
        m_listen->Laender.LaenderlisteAktualisieren(m_dm.transaktion());
        m_listen->LaenderGeladen = true;
    }
    ferolt::ui::PickItemList items;
    QString code;
    m_listen->Laender.ComboboxFuellen(items, code, 0, false, true);
    neuEintragEntfernen(items, NeuesLand, bool(einrichtungsDienste().LandNeuAnlegen));
    // Without the blocker, refilling the list would run landGewaehlt and overwrite currency and
    // price format. A caller that wants these proposals has to call landGewaehlt afterwards.
    const QSignalBlocker block(cxImageComboBoxFirmenAngabenLand);
    cxImageComboBoxFirmenAngabenLand->setItems(items);
    // An empty or unknown code leaves the box without a choice, which firmaPruefen then reports.
    if (gesucht.isEmpty() || !cxImageComboBoxFirmenAngabenLand->setValue(gesucht))
        cxImageComboBoxFirmenAngabenLand->setValue(QVariant());
}

void TFO_EinrichtungsDialogAnzeigen01::waehrungenFuellen(std::int32_t gesucht)
{
    // As with the countries, the currencies are read on the first call and reused afterwards.
    if (!m_listen->WaehrungenGeladen) {
        m_listen->Waehrungen.WaehrungsListeAktualisieren(m_dm.transaktion());
        m_listen->WaehrungenGeladen = true;
    }
    ferolt::ui::PickItemList items;
    QString name;
    m_listen->Waehrungen.ComboboxFuellen(items, name, gesucht, true, true, false);
    neuEintragEntfernen(items, -1, bool(einrichtungsDienste().WaehrungNeuAnlegen));
    // The handler does not run while the list is replaced, so ZuVerwendendeWaehrungsID keeps its
    // old value. waehrungGewaehlt therefore sets it by hand after it has called this method for a
    // new currency.
    const QSignalBlocker block(cxImageComboBoxStandardWaehrung);
    cxImageComboBoxStandardWaehrung->setItems(items);
    // If the wanted currency is not in the list, the entry 0 is selected. It counts as no currency
    // in preisePruefen.
    if (!cxImageComboBoxStandardWaehrung->setValue(gesucht))
        cxImageComboBoxStandardWaehrung->setValue(0);
}

// Reacts to the country box. Two of its values are not countries: "-t-" clears the box and "-n-"
// starts the creation of a new country. Any other code sets the price format and proposes a
// currency.
void TFO_EinrichtungsDialogAnzeigen01::landGewaehlt()
{
    const QVariant wert = cxImageComboBoxFirmenAngabenLand->value();
    if (wert.isNull())
        return;
    const QString code = wert.toString();
    if (code == KeinLand) {
        const QSignalBlocker block(cxImageComboBoxFirmenAngabenLand);
        cxImageComboBoxFirmenAngabenLand->setValue(QVariant());
        return;
    }
    if (code == NeuesLand) {
        // A missing service is treated like a creation that gave no record: the id is -1, and with
        // any id below 1 the box is cleared.
        const int id = einrichtungsDienste().LandNeuAnlegen ? einrichtungsDienste().LandNeuAnlegen(m_dm.transaktion()) : -1;
        if (id < 1) {
            const QSignalBlocker block(cxImageComboBoxFirmenAngabenLand);
            cxImageComboBoxFirmenAngabenLand->setValue(QVariant());
            return;
        }
        // Needed because laenderFuellen reuses the list already loaded and would not find the new
        // country in it.
        m_listen->Laender.LaenderlisteAktualisieren(m_dm.transaktion());
        ferolt::ui::PickItemList items;
        QString neu;
        // This call is made for the code that belongs to the new id. The items it fills are
        // dropped, since laenderFuellen builds the list of the box itself.
        m_listen->Laender.ComboboxFuellen(items, neu, id, false, true);
        laenderFuellen(neu);
        // laenderFuellen blocked the signal, so the handler is called directly to give the new
        // country its proposals. The box now holds the new code instead of "-n-".
        if (!neu.isEmpty())
            landGewaehlt();
        return;
    }
    // CH puts the currency sign before the amount, every other country behind it, LI included.
    // This replaces a format chosen earlier, which is why firmaLaden sets the stored format only
    // after the country.
    cxImageComboBoxPreisformat->setValue(code == QLatin1String("CH") ? int(pfWaehrungsZeichenVorangestellt)
                                                                      : int(pfWaehrungszeichenAngehaengt));
    WaehrungZuLandVorschlagen(code);
}

// Proposes the currency of a country. CH gives CHF, GB gives GBP, US gives USD and the listed
// countries give EUR. For any other code the present currency stays selected.
void TFO_EinrichtungsDialogAnzeigen01::WaehrungZuLandVorschlagen(const QString &code)
{
    static const QStringList euro = {QStringLiteral("DE"), QStringLiteral("AT"), QStringLiteral("FR"), QStringLiteral("FI"),
                                     QStringLiteral("IE"), QStringLiteral("NL"), QStringLiteral("BE"), QStringLiteral("ES"),
                                     QStringLiteral("PT"), QStringLiteral("IT"), QStringLiteral("GR"), QStringLiteral("SK"),
                                     QStringLiteral("SI"), QStringLiteral("CY")};
    QString waehrung;
    if (code == QLatin1String("CH"))
        waehrung = QStringLiteral("CHF");
    else if (euro.contains(code))
        waehrung = QStringLiteral("EUR");
    else if (code == QLatin1String("GB"))
        waehrung = QStringLiteral("GBP");
    else if (code == QLatin1String("US"))
        waehrung = QStringLiteral("USD");
    if (waehrung.isEmpty())
        return;
    bool zahl = false;
    // Looks up the ID of the currency by its code, for AT the row with CURRENCY_CODE 'EUR'. If the
    // result is not a number, for instance because the table has no such row, zahl is false and
    // the selection is left alone.
    const int id = FeldwertLesen(m_dm.transaktion(), QStringLiteral("ID"), QStringLiteral("SUP_CURRENCIES"),
                                 QStringLiteral("CURRENCY_CODE = '%1'").arg(waehrung))
                       .toInt(&zahl);
    if (zahl)
        cxImageComboBoxStandardWaehrung->setValue(id);
}

// Keeps the last real currency in ZuVerwendendeWaehrungsID. Positive values are currency IDs; 0,
// -1 and -2 are entries with a special role and are not remembered.
void TFO_EinrichtungsDialogAnzeigen01::waehrungGewaehlt()
{
    if (cxImageComboBoxStandardWaehrung->currentIndex() < 0)
        return;
    const int wert = cxImageComboBoxStandardWaehrung->value().toInt();
    // This entry cannot stay selected. The box jumps back to the last real currency: if 3 was
    // chosen before, picking -2 selects 3 again. When that one is no longer in the list, 0 is
    // taken.
    if (wert == -2) {
        const QSignalBlocker block(cxImageComboBoxStandardWaehrung);
        if (!cxImageComboBoxStandardWaehrung->setValue(ZuVerwendendeWaehrungsID))
            cxImageComboBoxStandardWaehrung->setValue(0);
    } else if (wert == -1) {
        const int id = einrichtungsDienste().WaehrungNeuAnlegen ? einrichtungsDienste().WaehrungNeuAnlegen(m_dm.transaktion()) : -1;
        if (id < 1) {
            const QSignalBlocker block(cxImageComboBoxStandardWaehrung);
            cxImageComboBoxStandardWaehrung->setValue(0);
            return;
        }
        m_listen->Waehrungen.WaehrungsListeAktualisieren(m_dm.transaktion());
        // Refills the box from the list just refreshed and selects the new currency. If it is not
        // in the list the box falls back to 0, and so does the remembered ID in the next line.
        waehrungenFuellen(id);
        ZuVerwendendeWaehrungsID = cxImageComboBoxStandardWaehrung->value().toInt();
    } else if (wert > 0) {
        ZuVerwendendeWaehrungsID = wert;
    }
}

// Completes country, postcode and town through a service. With suchen set, the search behind the
// buttons is used, otherwise the lookup that follows typing. The service gets the three texts, and
// what they hold afterwards is written back to the page.
void TFO_EinrichtungsDialogAnzeigen01::FirmenOrtPLZErmitteln(bool suchen)
{
    const EinrichtungsDienste &d = einrichtungsDienste();
    const auto &dienst = suchen ? d.OrtUndPLZSuchen : d.OrtPLZErmitteln;
    if (!dienst)
        return;
    const QVariant landWert = cxImageComboBoxFirmenAngabenLand->value();
    QString land = landWert.isNull() ? QString() : landWert.toString().trimmed();
    QString plz = cxButtonEditFirmenAngabenPLZ->text().trimmed();
    QString ort = cxButtonEditFirmenAngabenOrt->text().trimmed();
    const int r = dienst(m_dm.transaktion(), land, plz, ort);
    // The two services report success differently: the search with 0, the lookup with a number
    // above 0. A result of 1 therefore ends the method after a search but is accepted after a
    // lookup.
    if (suchen ? r != 0 : r <= 0)
        return;
    // The signal is not blocked here, so a changed country also brings its price format and
    // currency. A country missing from the list empties the box.
    if (land.isEmpty() || !cxImageComboBoxFirmenAngabenLand->setValue(land))
        cxImageComboBoxFirmenAngabenLand->setValue(QVariant());
    // setText resets the modified flag of both fields, so the texts filled in here do not start
    // another lookup when the user leaves them.
    cxButtonEditFirmenAngabenPLZ->setText(plz);
    cxButtonEditFirmenAngabenOrt->setText(ort);
}

// Enables the fields that may be edited at present: the active dunning levels plus the next one,
// and the interest rates when interest is switched on. It changes no ticks and no values, so it
// can be called at any time once the page is built.
void TFO_EinrichtungsDialogAnzeigen01::MahnstufenFreigeben()
{
    auto stufeFreigeben = [this](int i, bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{cxCheckBoxMahnstufeAktiv[size_t(i)], cxTextEditMahnstufeName[size_t(i)],
                                                         cxCurrencyEditMahnstufeGebuehr[size_t(i)], RzLabelMahnstufe[size_t(i)]})
            w->setEnabled(an);
    };
    const auto aktiv = [this](int i) { return cxCheckBoxMahnstufeAktiv[size_t(i)]->isChecked(); };
    // Counts the levels that are open for editing, one more than the highest active level and at
    // most four. With levels 1 and 2 ticked, aktiv(1) gives 3: level 3 can be switched on, while
    // level 4 stays grey. Level 1 is always open.
    int freigegeben = 1;
    if (aktiv(2) || aktiv(3))
        freigegeben = 4;
    else if (aktiv(1))
        freigegeben = 3;
    else if (aktiv(0))
        freigegeben = 2;
    for (int i = 0; i < 4; ++i)
        stufeFreigeben(i, i < freigegeben);
    const bool zinsen = cxCheckBoxVerzugszinsenAktiv->isChecked();
    cxCurrencyEditZinssatzPrivat->setEnabled(zinsen);
    cxCurrencyEditZinssatzFirma->setEnabled(zinsen);
    for (QWidget *w : ZinsBeschriftungen)
        w->setEnabled(zinsen);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TFO_EinrichtungsDialogAnzeigen01::firmaLaden()
{
    // The fields are filled from the company row first and from the settings afterwards. The
    // country and currency lists must already be filled, because setValue can only select entries
    // that are there.
    db::FbQuery &q = *m_dm.IBOQueryBAS_COMPANY;
    q.open();
    q.first();
    // A new firm is called as it was named in the company management until the set-up names it; a
    // company taken from its server before its firm was entered goes by its alias, which names no firm.
    if (const TGlobal *g = Global(); g && g->glDatenbanken && g->glDatenbanken->dbAktiveDatenbank
                                     && !TraegtNurAliasNamen(*g->glDatenbanken->dbAktiveDatenbank)
                                     && (q.eof() || q.field(QStringLiteral("NAME1")).asString().trimmed().isEmpty()))
        cxTextEditFirmenAngabenName->setText(g->glDatenbanken->dbAktiveDatenbank->dbDatenbankName.trimmed());
    if (!q.eof()) {
        auto text = [&q](const char *spalte) { return q.field(QLatin1String(spalte)).asString(); };
        // A blank stored name does not overwrite the name taken from the company management above.
        if (const QString name = text("NAME1"); !name.trimmed().isEmpty())
            cxTextEditFirmenAngabenName->setText(name);
        // A stored form wins over the proposal the name made.
        if (const QString form = text("LEGAL_FORM"); cxComboBoxFirmenAngabenRechtsform->findText(form) >= 0)
            cxComboBoxFirmenAngabenRechtsform->setCurrentText(form);
        cxTextEditFirmenAngabenStrasse->setText(text("STREET"));
        // The explicit call to landGewaehlt makes the proposals even when the country was already
        // selected and the box sends no signal. They are only provisional, as the stored currency
        // and price format are set further down.
        if (q.field(QStringLiteral("COUNTRY")).isNull() || !cxImageComboBoxFirmenAngabenLand->setValue(text("COUNTRY").trimmed()))
            cxImageComboBoxFirmenAngabenLand->setValue(QVariant());
        else
            landGewaehlt();
        cxButtonEditFirmenAngabenPLZ->setText(text("ZIPCODE"));
        cxButtonEditFirmenAngabenOrt->setText(text("CITY"));
        cxTextEditTelefon1->setText(text("PHONE1"));
        cxTextEditTelefon2->setText(text("PHONE2"));
        cxTextEditMobil->setText(text("MOBILE"));
        cxTextEditFax->setText(text("FAX"));
        cxTextEditEmail->setText(text("EMAIL"));
        cxTextEditWebseite->setText(text("WEBSITE"));
        cxTextEditUmsatzsteuerIdentnummer->setText(text("TAXIDENTNO"));
        cxTextEditSteuernummer->setText(text("TAXNUMBER"));
        // The column holds -1 for yes. Any other value leaves the box unticked; firmaSpeichern
        // writes -1 and 0 accordingly.
        cxCheckBoxKleinunternehmerregelung->setChecked(q.field(QStringLiteral("SMALL_BUSINESS_LAW")).asInteger() == -1);
    }
    q.close();

    // The company's settings as stored now, read through the dialog's transaction.
    TGrundEinstellungen g;
    // Must come after the country was set, since choosing a country changes currency and price
    // format. The stored values win because they are written last.
    g.GrundEinstellungenAusDatenbankHolen(m_dm.transaktion());
    if (!cxImageComboBoxStandardWaehrung->setValue(g.WaehrungsID))
        cxImageComboBoxStandardWaehrung->setValue(0);
    cxImageComboBoxPreisformat->setValue(int(g.PreisFormat));
    cxSpinEditNachkommastellenPreise->setValue(g.NachkommaStellenEinzelpreis);
    cxSpinEditNachkommastellenMengen->setValue(g.NachkommaStellenMengen);
    (g.PreisArtVorgang == paNetto ? cxRadioButtonNettopreise : cxRadioButtonBruttopreise)->setChecked(true);
    cxCheckBoxPreisartUmschaltbar->setChecked(g.PreisArtImVorgangUmschaltbar);
    // The settings keep the levels as four named members. The array of pointers lets the loop pair
    // them with the widgets by index.
    const TMahnstufe *stufen[] = {&g.MahnStufen.Stufe1, &g.MahnStufen.Stufe2, &g.MahnStufen.Stufe3, &g.MahnStufen.Stufe4};
    // The order from level 1 upwards matters. Unticking a level unticks the ones after it, and
    // these then receive their own stored state in the following steps.
    for (int i = 0; i < 4; ++i) {
        cxCheckBoxMahnstufeAktiv[size_t(i)]->setChecked(stufen[i]->Aktiv);
        cxTextEditMahnstufeName[size_t(i)]->setText(stufen[i]->Name);
        cxCurrencyEditMahnstufeGebuehr[size_t(i)]->setValue(stufen[i]->Gebuehr);
    }
    cxCheckBoxVerzugszinsenAktiv->setChecked(g.Verzugszinsen.Aktiv);
    cxCurrencyEditZinssatzPrivat->setValue(g.Verzugszinsen.ZinssatzPrivatkunden);
    cxCurrencyEditZinssatzFirma->setValue(g.Verzugszinsen.ZinssatzGeschaeftskunden);
    // setChecked sends a signal only when the state changes. This call sets the enabled state also
    // when the stored ticks equal those already shown.
    MahnstufenFreigeben();
}

// ---------------------------------------------------------------------------------------------
// Checks

void TFO_EinrichtungsDialogAnzeigen01::firmaPruefen()
{
    const std::pair<QLineEdit *, const char *> pflicht[] = {{cxTextEditFirmenAngabenName, "BAS_COMPANY.NAME1"},
                                                            {cxTextEditFirmenAngabenStrasse, "BAS_COMPANY.STREET"},
                                                            {cxButtonEditFirmenAngabenPLZ, "BAS_COMPANY.ZIPCODE"},
                                                            {cxButtonEditFirmenAngabenOrt, "BAS_COMPANY.CITY"}};
    // Blanks alone count as empty. The loop does not stop at the first gap, so every missing field
    // is passed to fehler under its table and column name.
    for (const auto &[e, name] : pflicht)
        if (e->text().trimmed().isEmpty())
            fehler(QLatin1String(name));
    if (cxImageComboBoxFirmenAngabenLand->currentText().isEmpty() || cxImageComboBoxFirmenAngabenLand->value().isNull())
        fehler(QStringLiteral("BAS_COMPANY.COUNTRY"));
    // With the cleaning service registered, a number is accepted only if cleaning leaves it
    // unchanged. Without it TelefonnummerZulaessig decides.
    const auto &bereinigen = einrichtungsDienste().TelefonnummerBereinigen;
    const std::pair<QLineEdit *, const char *> nummern[] = {{cxTextEditTelefon1, "BAS_COMPANY.PHONE1"},
                                                            {cxTextEditTelefon2, "BAS_COMPANY.PHONE2"},
                                                            {cxTextEditMobil, "BAS_COMPANY.MOBILE"},
                                                            {cxTextEditFax, "BAS_COMPANY.FAX"}};
    for (const auto &[e, name] : nummern) {
        const QString t = e->text();
        // Phone numbers are optional; a blank one is not checked.
        if (t.trimmed().isEmpty())
            continue;
        if (bereinigen ? bereinigen(t) != t : !TelefonnummerZulaessig(t))
            fehler(QLatin1String(name));
    }
}

void TFO_EinrichtungsDialogAnzeigen01::preisePruefen()
{
    // Without any currency in the table there is nothing to choose; the page must not block.
    const bool waehrungVorhanden = std::any_of(cxImageComboBoxStandardWaehrung->items().items().begin(),
                                               cxImageComboBoxStandardWaehrung->items().items().end(),
                                               [](const ferolt::ui::PickItem &i) { return i.value.toInt() > 0; });
    // A choice of 0 or below is one of the special entries and counts as no currency.
    if (waehrungVorhanden
        && (cxImageComboBoxStandardWaehrung->currentText().isEmpty() || cxImageComboBoxStandardWaehrung->value().toInt() <= 0))
        fehler(QStringLiteral("BAS_COMPANY.CURRENCY"));
    if (cxImageComboBoxPreisformat->currentText().isEmpty())
        fehler(QStringLiteral("BAS_COMPANY.PRICE_TYPE"));
    // The fields accept -99 to 99, so the limits are enforced here: 0 and 4 pass, -1 and 5 are
    // reported.
    for (auto [s, name] : {std::pair{cxSpinEditNachkommastellenPreise, "BAS_COMPANY.DIGITS_PRICE"},
                           std::pair{cxSpinEditNachkommastellenMengen, "BAS_COMPANY.DIGITS_AMOUNT"}})
        if (s->value() < 0 || s->value() > 4)
            fehler(QLatin1String(name));
}

void TFO_EinrichtungsDialogAnzeigen01::mahnungPruefen()
{
    // Only ticked levels need a name; a fee of 0 is allowed. For i = 2 the error is named
    // DUNNING.LEVEL3.
    for (int i = 0; i < 4; ++i)
        if (cxCheckBoxMahnstufeAktiv[size_t(i)]->isChecked() && cxTextEditMahnstufeName[size_t(i)]->text().trimmed().isEmpty())
            fehler(QStringLiteral("DUNNING.LEVEL%1").arg(i + 1));
    // With interest switched on, both rates must be above zero. The fields cannot go below 0, so
    // this catches a rate left at 0.00.
    if (cxCheckBoxVerzugszinsenAktiv->isChecked()) {
        if (cxCurrencyEditZinssatzPrivat->value() <= 0)
            fehler(QStringLiteral("DUNNING.DEFAULT_INTEREST_PRIVATE"));
        if (cxCurrencyEditZinssatzFirma->value() <= 0)
            fehler(QStringLiteral("DUNNING.DEFAULT_INTEREST_FIRM"));
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

QString TFO_EinrichtungsDialogAnzeigen01::Rechtsform() const
{
    // The placeholder is no legal form: stored, every letterhead would print it after the name.
    return cxComboBoxFirmenAngabenRechtsform->currentIndex() > 0 ? cxComboBoxFirmenAngabenRechtsform->currentText() : QString();
}

bool TFO_EinrichtungsDialogAnzeigen01::firmaSpeichern()
{
    db::FbTransaction *t = m_dm.transaktion();
    db::FbQuery &q = *m_dm.IBOQueryBAS_COMPANY;
    q.open();
    q.first();
    // The dialog works on the first row of the table. If there is none, a row is appended,
    // otherwise the existing one is changed. The audit stamp and the fields follow only then,
    // because a row must be in insert or edit state before values can be set.
    const bool neu = q.eof();
    neu ? q.append() : q.edit();
    companycontext::stampAudit(q, neu);
    auto setzen = [&q](const char *spalte, const QString &wert) { q.field(QLatin1String(spalte)).setString(wert); };
    setzen("LEGAL_FORM", Rechtsform());
    setzen("NAME1", cxTextEditFirmenAngabenName->text());
    setzen("STREET", cxTextEditFirmenAngabenStrasse->text());
    const QVariant land = cxImageComboBoxFirmenAngabenLand->value();
    // Without a chosen country the code is empty. It is then stored as an empty text, and the
    // default country further down is left as it is.
    const QString code = land.isNull() ? QString() : land.toString();
    setzen("COUNTRY", code);
    setzen("ZIPCODE", cxButtonEditFirmenAngabenPLZ->text());
    setzen("CITY", cxButtonEditFirmenAngabenOrt->text());
    setzen("PHONE1", cxTextEditTelefon1->text());
    setzen("PHONE2", cxTextEditTelefon2->text());
    setzen("MOBILE", cxTextEditMobil->text());
    setzen("FAX", cxTextEditFax->text());
    setzen("EMAIL", cxTextEditEmail->text());
    setzen("WEBSITE", cxTextEditWebseite->text());
    setzen("TAXIDENTNO", cxTextEditUmsatzsteuerIdentnummer->text());
    setzen("TAXNUMBER", cxTextEditSteuernummer->text());
    q.field(QStringLiteral("SMALL_BUSINESS_LAW")).setInteger(cxCheckBoxKleinunternehmerregelung->isChecked() ? -1 : 0);
    // The result 0 means the row was written. On any other result the pending change is cancelled,
    // the query closed and the save ended before the country and exemption steps run.
    if (DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Firmeneinstellungen aufgetreten. [%s]"), true)
        != 0) {
        q.cancel();
        q.close();
        m_speicherFehler = QStringLiteral("Fehler beim Speichern der Firmeneinstellungen aufgetreten.");
        m_fehlerGemeldet = true;
        return false;
    }
    q.close();
    if (!code.isEmpty())
        m_listen->Laender.SetzeStandardLand(t, code);
    // Runs after the company row was written, with the same country code that was stored. The tick
    // box for the small business rule is passed on afterwards, when the reasons already carry the
    // wording of that country.
    befreiungenZumLandSetzen(t, code);
    ferolt::lookups::TUmsatzsteuerBefreiung befreiung;
    befreiung.SetzeStandardUmsatzsteuerbefreiung(t, 1, cxCheckBoxKleinunternehmerregelung->isChecked());
    return true;
}

bool TFO_EinrichtungsDialogAnzeigen01::grundEinstellungenSpeichern()
{
    db::FbTransaction *t = m_dm.transaktion();
    // The rows the dialog does not show are written back as they are stored; the loader and
    // writer of the configuration know the rows, and a missing row is created.
    TGrundEinstellungen g;
    // Loads the complete stored settings first, as the object is later saved as a whole. Starting
    // from an empty one would overwrite the values this dialog does not show with defaults.
    g.GrundEinstellungenAusDatenbankHolen(t);
    // The special entries -1 and -2 are no currency IDs and are stored as 0.
    g.WaehrungsID = std::max(0, cxImageComboBoxStandardWaehrung->value().toInt());
    g.PreisFormat = TPreisFormat(cxImageComboBoxPreisformat->value().toInt());
    g.NachkommaStellenEinzelpreis = cxSpinEditNachkommastellenPreise->value();
    g.NachkommaStellenMengen = cxSpinEditNachkommastellenMengen->value();
    g.PreisArtVorgang = cxRadioButtonNettopreise->isChecked() ? paNetto : paBrutto;
    g.PreisArtImVorgangUmschaltbar = cxCheckBoxPreisartUmschaltbar->isChecked();
    // A Swiss firm bills to 5 Rappen, as the configuration switches it with the firm's country.
    g.SchweizerRundungAktiviert = cxImageComboBoxFirmenAngabenLand->value().toString() == QLatin1String("CH");
    // The dunning settings are taken from the page only in the detailed run. In any other run they
    // keep the values just loaded and go back unchanged.
    if (AusfuehrungsTyp == aftAusfuehrlich) {
        TMahnstufe *stufen[] = {&g.MahnStufen.Stufe1, &g.MahnStufen.Stufe2, &g.MahnStufen.Stufe3, &g.MahnStufen.Stufe4};
        for (int i = 0; i < 4; ++i) {
            // An inactive level is stored empty, whatever its fields still show. Level 3 unticked
            // with a fee of 5.00 is saved with no name and a fee of 0.0.
            const bool an = cxCheckBoxMahnstufeAktiv[size_t(i)]->isChecked();
            stufen[i]->Aktiv = an;
            stufen[i]->Name = an ? cxTextEditMahnstufeName[size_t(i)]->text() : QString();
            stufen[i]->Gebuehr = an ? cxCurrencyEditMahnstufeGebuehr[size_t(i)]->value() : 0.0;
        }
        // The rates follow the same rule: with interest switched off, both are stored as 0.0.
        const bool zinsen = cxCheckBoxVerzugszinsenAktiv->isChecked();
        g.Verzugszinsen.Aktiv = zinsen;
        g.Verzugszinsen.ZinssatzPrivatkunden = zinsen ? cxCurrencyEditZinssatzPrivat->value() : 0.0;
        g.Verzugszinsen.ZinssatzGeschaeftskunden = zinsen ? cxCurrencyEditZinssatzFirma->value() : 0.0;
    }
    // The writer is prepared for one table, lent to the save call through get() and then handed
    // over to be finished. It must not be used after the move.
    auto writer = TDatenSchreiber::BereiteDatenSchreiberVor(t, QStringLiteral("SYS_SETTINGS_GLOBAL"));
    const std::uint8_t r = g.GrundEinstellungenInDatenbankSpeichern(t, writer.get());
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(writer));
    // Checked only now, so that the writer is finished also when saving failed. As above, 0 stands
    // for success.
    if (r != 0) {
        m_speicherFehler = QStringLiteral("Die Grundeinstellungen konnten nicht gespeichert werden.");
        return false;
    }
    return true;
}

#include "EditorSupport.h"

#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include "PickerWindowParts.h"
#include "uFO_OrteUndPLZListeAnzeigen01.h"
#include "uUN_GeoDatenRoutinen.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ferolt::contacts {

bool RechtErteilt(const QString &recht)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return erteilt && erteilt(recht);
}

bool RechtVorhanden(const QString &recht)
{
    if (RechtErteilt(recht))
        return true;
    MeldungFehlendeRechte();
    return false;
}

TFO_HauptdatenModulDM &editorMainModule()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

std::unique_ptr<db::EditorTransaction> makeEditorTransaction(db::FbTransaction *borrowed)
{
    auto t = std::make_unique<db::EditorTransaction>(&editorMainModule().IB_ConnectionMain, borrowed);
    if (db::FbTransaction *own = t->own()) {
        db::TransactionOptions o = own->options();
        o.wait = false;
        own->setOptions(o);
    }
    return t;
}

bool commitEditor(db::EditorTransaction &transaction)
{
    try {
        transaction.commitOwn();
        return true;
    } catch (const db::DbError &e) {
        try {
            transaction.rollbackOwn();
        } catch (const db::DbError &) {
            // The failed commit's message is the one the user needs.
        }
        MeldungFehler(e.message());
        return false;
    }
}

void inBearbeitung(db::DataSet &Zeile)
{
    if (Zeile.isOpen() && !Zeile.isEmpty() && !Zeile.isEditing())
        Zeile.edit();
}

QString spaltenText(db::DataSet &Zeile, const char *Spalte) { return Zeile.field(QLatin1String(Spalte)).asString(); }

void setzeOderLeere(db::DataSet &Zeile, const char *Spalte, const QString &Wert)
{
    inBearbeitung(Zeile);
    if (Wert.isEmpty())
        Zeile.field(QLatin1String(Spalte)).clear();
    else
        Zeile.field(QLatin1String(Spalte)).setString(Wert);
}

bool ortInZeileSetzen(db::FbTransaction *Transaktion, TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ,
                      const QString &Ort, std::int32_t RegionID, db::DataSet &Zeile, const char *LandSpalte,
                      const char *PLZSpalte, const char *OrtSpalte)
{
    QString land = Land.trimmed(), plz = PLZ.trimmed(), ort = Ort.trimmed();
    std::int32_t code = 0;
    const bool gefunden = Suchmodus == smSuchmodusGezielt ? geoDaten().OrtPLZErmitteln(Transaktion, land, plz, ort, code, RegionID) > 0
                                                          : OrtUndPLZSuchen(Transaktion, land, plz, ort, code, RegionID) == 0;
    if (!gefunden)
        return false;
    setzeOderLeere(Zeile, LandSpalte, land.trimmed());
    setzeOderLeere(Zeile, PLZSpalte, plz.trimmed());
    setzeOderLeere(Zeile, OrtSpalte, ort.trimmed());
    return true;
}

bool editorAusfuehren(QDialog &Fenster, db::DataSet &Zeile, db::EditorTransaction &Transaktion, db::SavepointScope &Savepoint,
                      bool Schreibschutz)
{
    const int modal = runPickerWindow(Fenster);
    if (modal != QDialog::Accepted || Schreibschutz) {
        if (Zeile.isEditing())
            Zeile.cancel();
        return false;
    }
    if (!commitEditor(Transaktion))
        return false;
    Savepoint.keep();
    return true;
}

GeaenderteListenNeuLaden::~GeaenderteListenNeuLaden()
{
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m_transaktion);
}

LookupEntryDialogs &lookupEntryDialogs()
{
    static LookupEntryDialogs dialogs;
    return dialogs;
}

namespace {

// A wrapping label asks its layout for the height its text needs, whatever its size policy says
// (each new text turns that on again); the preview keeps the height it was given.
class AnschriftVorschau : public QLabel
{
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

QLabel *anschriftVorschauFeld(QWidget *Eltern)
{
    auto *feld = new AnschriftVorschau(Eltern);
    feld->setObjectName(QStringLiteral("AnschriftVorschau"));
    feld->setFrameShape(QFrame::StyledPanel);
    feld->setTextFormat(Qt::PlainText);
    feld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    feld->setMargin(6);
    feld->setMouseTracking(true);
    // Room for the longest block (company, addition, person, street, city, country).
    feld->setMinimumHeight(6 * feld->fontMetrics().lineSpacing() + 14);
    // What it shows neither widens nor heightens the form: the fields beside and below it stay
    // where a person aims at them while the block follows the typing. A long line wraps.
    feld->setWordWrap(true);
    feld->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    feld->setMinimumWidth(24 * feld->fontMetrics().averageCharWidth());
    feld->setAutoFillBackground(true);
    feld->setBackgroundRole(QPalette::Base);
    return feld;
}

QString anschriftVorschauZeigen(QLabel *Feld, const QString &Block)
{
    const QString text = Block.trimmed().isEmpty() ? meldungen::AnschriftVorschauDatenFehlen : Block.trimmed();
    // The block's line ends are CR LF, the not-enough-data text's LF CR: the frame breaks lines alike.
    QString zeilen = text;
    zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    zeilen.remove(QLatin1Char('\r'));
    Feld->setText(zeilen);
    Feld->setToolTip(text);
    return text;
}

QLineEdit *gebundenesFeld(ferolt::ui::FieldBinding &Bindung, QWidget *Eltern, QFormLayout *Form, const char *Titel,
                          const char *Spalte)
{
    auto *e = new QLineEdit(Eltern);
    e->setObjectName(QLatin1String(Spalte));
    Form->addRow(QString::fromUtf8(Titel), e);
    Bindung.bindLineEdit(e, QLatin1String(Spalte));
    return e;
}

QLineEdit *gebundenesFeldMitSuche(ferolt::ui::FieldBinding &Bindung, QWidget *Eltern, QFormLayout *Form, const char *Titel,
                                  const char *Spalte, QPushButton *&Knopf)
{
    auto *zeile = new QWidget(Eltern);
    auto *h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    auto *e = new QLineEdit(zeile);
    e->setObjectName(QLatin1String(Spalte));
    Bindung.bindLineEdit(e, QLatin1String(Spalte));
    Knopf = new QPushButton(QStringLiteral("..."), zeile);
    Knopf->setObjectName(QLatin1String(Spalte) + QStringLiteral("Suchen"));
    h->addWidget(e, 1);
    h->addWidget(Knopf);
    Form->addRow(QString::fromUtf8(Titel), zeile);
    return e;
}

} // namespace ferolt::contacts

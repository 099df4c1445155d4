#pragma once

// A window that shows a read-only text (the error protocol of a backup or restore, the notes of a
// document) and can print, save and send it.

#include "platform/ui/FormBase.h"

#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolBar;
class TAdvGlassButtonFerolt;

enum TTextanzeigeArt { taaKeineAngabe = 0, taaFehlerprotokollBackupRestore = 1, taaVorgangsanmerkungen = 2 };

// The company's address data as the error protocol names it.
struct TextanzeigeFirmenDaten
{
    QString Name, Strasse, PLZ, Ort, Land, Telefon, Fax, EMail;
};

// One e-mail the window sends: 0 is success, as the mail routines report it.
struct TextanzeigeEmail
{
    QString An, Von, Betreff, Text;
    QStringList Anhaenge;
};

class TFO_Textanzeige01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_Textanzeige01(QWidget *parent = nullptr);

    void TextanzeigeInitialisieren(TTextanzeigeArt textanzeigeArt);
    void FuelleMemo(const QString &text);

    // Services of other parts of the program: the company data, the mail sender, the user-data
    // folder (ending with "/") and the support address (a setting).
    static void setFirmenDatenQuelle(std::function<TextanzeigeFirmenDaten()> source);
    static void setEmailVersand(std::function<int(const TextanzeigeEmail &)> sender);
    static void setBenutzerDatenOrdner(const QString &folder);
    static void setSupportAdresse(const QString &address);
    static QString supportAdresse();

    QPlainTextEdit *ProtokollFeld;
    QToolBar *RzToolbarVerarbeitungsAktionen;
    QAction *Senden;
    QAction *Drucken;
    QAction *Speichern;
    QAction *ActionSchliessen;
    QLabel *cxLabelVerarbeitungsHinweis;
    TAdvGlassButtonFerolt *ButtonSchliessen;

private:
    void drucken();
    void speichern();
    void senden();
};

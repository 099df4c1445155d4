#pragma once

// TGlobal: the one process-wide service object. The main data module creates it first thing and
// frees it last; everything reaches the shared services through it. Services of subsystems that
// are not built yet join here, in their place of the creation and destruction order.

#include <QString>
#include <memory>

class QWidget;
class TFrontend;
class TPfade;
class TFarbeinstellungen;
class TSkins;
class TDatenbanken;
class TAutomatischeAnmeldung;
class TFehlerProtokoll;
class TInstallation;
class TBetriebssystem;
class THilfeSystem;
class TZeitmessung;
class TMSOfficeSystem;
class TDateiIcons;
namespace ferolt::ui {
class ImageList;
class PickItemList;
}
class TKleinstammdaten;
class TBenutzer;
class TBenutzerListe;

// What lists below the main window need of the user list: its users as pick items by first and
// last name, without the system and the super user. The user list stands for it while it exists.
class TBenutzerNamenQuelle
{
public:
    virtual ~TBenutzerNamenQuelle() = default;
    virtual void BenutzerNamenFuellen(ferolt::ui::PickItemList &Liste) const = 0;
};
class TKonfiguration;
class TThreadAufgaben;
class TWechselkursQuelle;
class TFokusVerwaltung;
class TBenutzerNachrichten;
class TListenUndAuswertungen;
class TKalenderErinnerungen;
class TEventRegistrierung;
class TFarbEngine;
class TControlSkalierungsVerwaltung;
class TFormStatusVerwaltung;
class WindowRegistration;
class TTabellenfilter;
class TAdresse;
class TGeoDaten;
class TBankDaten;

// A service of a library above this one: that library installs the object with its deleter, so
// this library needs neither its type nor its code.
template <class T>
using ServicePtr = std::unique_ptr<T, void (*)(T *)>;

template <class T>
ServicePtr<T> asService(T *objekt)
{
    return ServicePtr<T>(objekt, [](T *p) { delete p; });
}

class TGlobal
{
public:
    // programmOrdner: the folder of the program file (the other installations are searched
    // against it).
    explicit TGlobal(const QString &programmOrdner);
    ~TGlobal();
    TGlobal(const TGlobal &) = delete;
    TGlobal &operator=(const TGlobal &) = delete;

    // Gives a form, frame or container its colours and, when SchreibschutzAktiv, the read-only
    // mode; the mode is kept on Behaelter (property "SchreibschutzAktiv"), so that the frames
    // inside it and a later call at its creation keep it.
    void LayoutSetzen(QWidget *Behaelter, bool SchreibschutzAktiv);
    // The call of the window hooks when a form or frame is created: read-only when Behaelter or
    // a widget around it was made read-only.
    void LayoutBeimErzeugen(QWidget *Behaelter);

    // Before the company connection goes (logoff, company switch, end of the program): the
    // background tasks are waited for, the reminders and the database events stopped.
    void VerbindungsDiensteBeenden();

    std::unique_ptr<TFrontend> glFrontend;
    std::unique_ptr<TPfade> glPfade;
    std::unique_ptr<TFarbeinstellungen> glFarbeinstellungen;
    std::unique_ptr<TSkins> glSkins;
    std::unique_ptr<TDatenbanken> glDatenbanken;
    std::unique_ptr<TAutomatischeAnmeldung> glAutomatischeAnmeldung;
    std::unique_ptr<TFehlerProtokoll> glFehlerProtokoll;
    ServicePtr<TBenutzer> glBenutzer{nullptr, nullptr};
    ServicePtr<TBenutzerListe> glBenutzerListe{nullptr, nullptr};
    // Set by the user list while it exists; null without one.
    const TBenutzerNamenQuelle *glBenutzerNamen = nullptr;
    std::unique_ptr<TInstallation> glInstallation;
    std::unique_ptr<TKleinstammdaten> glKleinstammdaten;
    std::unique_ptr<TBetriebssystem> glBetriebssystem;
    ServicePtr<TKonfiguration> glKonfiguration{nullptr, nullptr};
    // Made by the colours library's hook (ColourEngineHooks.h); null without it.
    ServicePtr<TFarbEngine> glFarbEngine{nullptr, nullptr};
    // The one builder of address blocks, made by the contacts library's hook (ContactServiceHooks.h).
    ServicePtr<TAdresse> glAdresse{nullptr, nullptr};
    // The place search (contacts library, the same hooks).
    ServicePtr<TGeoDaten> glGeoDaten{nullptr, nullptr};
    // The bank-code lookup (bank-data library, BankDataHooks.h).
    ServicePtr<TBankDaten> glBankDaten{nullptr, nullptr};
    std::unique_ptr<THilfeSystem> glHilfeSystem;
    std::unique_ptr<TMSOfficeSystem> glMSOfficeSystem;
    // The file-type icons of the document store (32 x 32), read after logon and after each change.
    std::unique_ptr<ferolt::ui::ImageList> glDateiIconBilder;
    std::unique_ptr<TDateiIcons> glDateiIcons;
    // Decides whether windows are scaled; LayoutSetzen asks it which fonts get points.
    std::unique_ptr<TControlSkalierungsVerwaltung> glControlSkalierung;
    std::unique_ptr<TZeitmessung> glZeitmessung;
    std::unique_ptr<TThreadAufgaben> glThreadAufgaben;
    // The day's exchange rates: the program installs the one source that fetches them; the
    // background task and the currency windows share it.
    std::shared_ptr<TWechselkursQuelle> glWechselKurse;
    std::unique_ptr<TFokusVerwaltung> glFokusVerwaltung;
    // Made by the evaluations library at program start; the deleter travels with it.
    std::shared_ptr<TListenUndAuswertungen> glListenUndAuswertungen;
    std::unique_ptr<TBenutzerNachrichten> glBenutzerNachrichten;
    // Every window's stored placement per user (FormStorage folder).
    std::unique_ptr<TFormStatusVerwaltung> glFormStatusVerwaltung;
    // The window hooks of the program over the managers above; the program installs them once
    // its main window exists.
    std::unique_ptr<WindowRegistration> glFensterRegistrierung;
    std::unique_ptr<TKalenderErinnerungen> glKalenderErinnerungen;
    // The period-filter registry of the grids library (ui/grids/uUN_Tabellenfilter.h), made on first use.
    ServicePtr<TTabellenfilter> glTabellenfilter{nullptr, nullptr};
    std::unique_ptr<TEventRegistrierung> glEventRegistrierung;
};

// The process-wide instance; null before the main data module made it and after it freed it.
TGlobal *Global();
// Set by the main data module only.
void setGlobal(TGlobal *global);
// The help page of the control under the mouse in a window, through the program's help system
// (F1 and a window's help button); true when a page was opened.
bool KontextHilfeAnzeigen(QWidget *Fenster);
// F1 in a window of its own (the main window's key does not reach a modal one): every program
// window gets it when it is first shown; a second call on the same window adds nothing.
void HilfeTasteEinrichten(QWidget *Fenster);

#pragma once

// Per-user form state: a window's position, size and window state, and the settings stores of
// its grids and controls, kept in the FormStorage folder and enciphered on disk.

#include "VocabularyEnums.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QWidget;
class SettingsText;

// The FormStorage folder (ending with "/") and the logged-on user whose files are used. The
// program sets them after each logon.
struct FormStorageLocation
{
    QString folder;
    int userId = 0;
};
void setFormStorageLocation(const FormStorageLocation &location);
FormStorageLocation formStorageLocation();

// The user ID -102 marks the shipped templates of the settings stores.
constexpr int FormStorageTemplateUser = -102;

// A settings store of a window (grid column layouts and the like). The window's grids and
// controls write themselves into the text and read themselves back from it.
class PropertiesStore
{
public:
    virtual ~PropertiesStore() = default;
    QString storageName; // the file the store uses, set by the routines below
    virtual void storeTo(SettingsText &text) const = 0;
    virtual void restoreFrom(const SettingsText &text) = 0;
};

// The store of the fsvvCxPropertiesStore variant: the form's Height, Left, Top, Width, WindowState.
class FormGeometryStore : public PropertiesStore
{
public:
    explicit FormGeometryStore(QWidget *form) : m_form(form) {}
    void storeTo(SettingsText &text) const override;
    void restoreFrom(const SettingsText &text) override;

private:
    QWidget *m_form;
};

class TFormStatusFerolt
{
public:
    // Raises "Besitzer ist kein Formular." when the owner is not a window.
    TFormStatusFerolt(QWidget *owner, TFormStatusVerwaltungsVariante variante);
    ~TFormStatusFerolt();
    TFormStatusFerolt(const TFormStatusFerolt &) = delete;
    TFormStatusFerolt &operator=(const TFormStatusFerolt &) = delete;

    QWidget *Parent() const { return fstParent; }
    TFormStatusVerwaltungsVariante Variante() const { return fstFormStatusVerwaltungsVariante; }

    void FormStatusSpeichern();
    // Never fails visibly: without a usable file the form keeps its designed placement.
    void FormStatusWiederherstellen();

    // The file of the fsvvJvFormStorage variant: form name, screen size and user.
    QString FormStorageDateiName() const;

private:
    QPointer<QWidget> fstParent; // the form may go before its entry
    TFormStatusVerwaltungsVariante fstFormStatusVerwaltungsVariante;
    FormGeometryStore *fstCxPropertiesStore = nullptr;
};

// The name a form's files carry: its object name, else its class name.
QString FormularName(const QWidget *form);

// Settings stores. Codes: 0 done, 252 template not copied, 253 no file, 254 no store or name.
int FormEinstellungenWiederherstellen(PropertiesStore *store, const QString &name);
int FormEinstellungenSpeichern(PropertiesStore *store, const QString &name);
QString FormEinstellungWertLesen(const QString &formName, const QString &section, const QString &key);
int FormEinstellungWertSchreiben(const QString &formName, const QString &section, const QString &key,
                                 const QString &value);

// The fsvvManuell variant. Codes: 0 done, 253 no file (restore), 254/255 no form.
int FormPositionWiederherstellen(QWidget *form, const QString &name);
int FormPositionSpeichern(QWidget *form, const QString &name);

// Window states as the manual files store them ("wsNormal", "wsMinimized", "wsMaximized") and as
// numbers (0, 1, 2).
int windowStateNumber(const QWidget *form);
void setWindowStateNumber(QWidget *form, int state);

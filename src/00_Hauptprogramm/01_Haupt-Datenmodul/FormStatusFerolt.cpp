#include "FormStatusFerolt.h"

#include "FormStorageFile.h"
#include "platform/core/FeroltException.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WindowSize.h"
#include "uUN_PruefsummenBerechnungen.h"
#include "uUN_TypUmwandlungsroutinen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace {
FormStorageLocation currentLocation;

const QString MainHeader = QStringLiteral("[Main]");

QString userFile(const QString &name, int userId)
{
    return currentLocation.folder + name + QLatin1Char('.') + formstorage::userSuffix(userId);
}

void makeFolder() { QDir().mkpath(currentLocation.folder); }

int stateFromText(const QString &text) { return int(TextZuFensterStatus(text.trimmed())); }

QString stateText(int state)
{
    QString text;
    FensterStatusZuText(state, text);
    return text;
}

QRect normalRect(const QWidget *form)
{
    const QRect normal = form->normalGeometry();
    return (form->isMaximized() || form->isMinimized()) && normal.isValid() ? normal : form->geometry();
}

// A stored placement, kept on the screen the window is on now (it may be smaller than the one it
// was stored on, or the window was left beyond its edge). A window of fixed border keeps the size
// its contents need: a size stored from another version or screen would cut them or leave empty
// room below the buttons.
void placeOnScreen(QWidget *form, QRect stored)
{
    const auto *fest = qobject_cast<const ferolt::ui::FeroltForm *>(form);
    if (fest && fest->hasFixedBorder())
        stored.setSize(form->size());
    form->setGeometry(ferolt::ui::keptOnScreen(stored, form));
}
} // namespace

void setFormStorageLocation(const FormStorageLocation &location) { currentLocation = location; }
FormStorageLocation formStorageLocation() { return currentLocation; }

int windowStateNumber(const QWidget *form)
{
    if (form->isMinimized())
        return 1;
    if (form->isMaximized())
        return 2;
    return 0;
}

void setWindowStateNumber(QWidget *form, int state)
{
    Qt::WindowStates s = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    form->setWindowState(s);
}

QString FormularName(const QWidget *form)
{
    if (!form)
        return QString();
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : form->objectName();
}

void FormGeometryStore::storeTo(SettingsText &text) const
{
    const QString section = FormularName(m_form);
    const QRect r = normalRect(m_form);
    text.setValue(QStringLiteral("Main"), QStringLiteral("Version"), QStringLiteral("1"));
    text.setIntValue(section, QStringLiteral("Height"), r.height());
    text.setIntValue(section, QStringLiteral("Left"), r.x());
    text.setIntValue(section, QStringLiteral("Top"), r.y());
    text.setIntValue(section, QStringLiteral("Width"), r.width());
    text.setIntValue(section, QStringLiteral("WindowState"), windowStateNumber(m_form));
}

void FormGeometryStore::restoreFrom(const SettingsText &text)
{
    const QString section = FormularName(m_form);
    if (!text.hasSection(section))
        return;
    const QRect r = normalRect(m_form);
    placeOnScreen(m_form, QRect(text.intValue(section, QStringLiteral("Left"), r.x()), text.intValue(section, QStringLiteral("Top"), r.y()),
                                text.intValue(section, QStringLiteral("Width"), r.width()),
                                text.intValue(section, QStringLiteral("Height"), r.height())));
    const int state = text.intValue(section, QStringLiteral("WindowState"), 0);
    if (state != 1)
        setWindowStateNumber(m_form, state);
}

TFormStatusFerolt::TFormStatusFerolt(QWidget *owner, TFormStatusVerwaltungsVariante variante)
    : fstParent(owner)
    , fstFormStatusVerwaltungsVariante(variante)
{
    if (!owner || !owner->isWindow())
        throw FeroltException(QStringLiteral("Besitzer ist kein Formular."));
    if (variante == fsvvCxPropertiesStore)
        fstCxPropertiesStore = new FormGeometryStore(owner);
}

TFormStatusFerolt::~TFormStatusFerolt() { delete fstCxPropertiesStore; }

QString TFormStatusFerolt::FormStorageDateiName() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    return currentLocation.folder
        + QStringLiteral("%1_%2x%3.%4")
              .arg(FormularName(fstParent))
              .arg(size.width())
              .arg(size.height())
              .arg(formstorage::userSuffix(currentLocation.userId));
}

void TFormStatusFerolt::FormStatusSpeichern()
{
    // Before any logon there is no user's folder: nothing goes into the working folder.
    if (!fstParent || currentLocation.folder.isEmpty())
        return;
    makeFolder();
    const QString name = FormularName(fstParent);
    switch (fstFormStatusVerwaltungsVariante) {
    case fsvvManuell: FormPositionSpeichern(fstParent, name); return;
    case fsvvCxPropertiesStore: FormEinstellungenSpeichern(fstCxPropertiesStore, name); return;
    case fsvvJvFormStorage: break;
    }
    const QString file = FormStorageDateiName();
    SettingsText text;
    formstorage::load(file, QLatin1Char('[') + name + QLatin1Char(']'), text);
    const QRect r = normalRect(fstParent);
    text.setIntValue(name, QStringLiteral("Left"), r.x());
    text.setIntValue(name, QStringLiteral("Top"), r.y());
    text.setIntValue(name, QStringLiteral("Width"), r.width());
    text.setIntValue(name, QStringLiteral("Height"), r.height());
    text.setIntValue(name, QStringLiteral("WindowState"), windowStateNumber(fstParent));
    formstorage::save(file, text);
}

void TFormStatusFerolt::FormStatusWiederherstellen()
{
    if (!fstParent || currentLocation.folder.isEmpty())
        return;
    const QString name = FormularName(fstParent);
    switch (fstFormStatusVerwaltungsVariante) {
    case fsvvManuell: FormPositionWiederherstellen(fstParent, name); return;
    case fsvvCxPropertiesStore: FormEinstellungenWiederherstellen(fstCxPropertiesStore, name); return;
    case fsvvJvFormStorage: break;
    }
    const QString file = FormStorageDateiName();
    const QString header = QLatin1Char('[') + name + QLatin1Char(']');
    SettingsText text;
    bool wasPlain = false;
    if (formstorage::load(file, header, text, &wasPlain) != DateiCodeErledigt || !text.hasSection(name))
        return;
    const QRect r = fstParent->geometry();
    const int w = text.intValue(name, QStringLiteral("Width"), r.width());
    const int h = text.intValue(name, QStringLiteral("Height"), r.height());
    if (w > 0 && h > 0)
        placeOnScreen(fstParent, QRect(text.intValue(name, QStringLiteral("Left"), r.x()), text.intValue(name, QStringLiteral("Top"), r.y()), w, h));
    const QString stored = text.value(name, QStringLiteral("WindowState")).trimmed();
    bool ok = false;
    const int state = stored.toInt(&ok);
    if (ok && state != windowStateNumber(fstParent) && state != 1)
        setWindowStateNumber(fstParent, state);
    // A file found plain on disk is left enciphered.
    if (wasPlain)
        formstorage::save(file, text);
}

int FormEinstellungenWiederherstellen(PropertiesStore *store, const QString &name)
{
    if (!store || name.trimmed().isEmpty())
        return 254;
    const QString user = userFile(name, currentLocation.userId);
    if (!QFile::exists(user)) {
        const QString templ = userFile(name, FormStorageTemplateUser);
        if (!QFile::exists(templ)) {
            store->storageName = user;
            return 253;
        }
        // The user's own copy, so that his changes never touch the template.
        if (!QFile::copy(templ, user))
            return 252;
    }
    store->storageName = user;
    SettingsText text;
    bool wasPlain = false;
    if (formstorage::load(user, MainHeader, text, &wasPlain) == DateiCodeErledigt) {
        try {
            store->restoreFrom(text);
        } catch (...) {
            // A damaged layout leaves the window as designed.
        }
        if (wasPlain)
            formstorage::save(user, text);
    }
    return 0;
}

int FormEinstellungenSpeichern(PropertiesStore *store, const QString &name)
{
    // Before any logon there is no user's folder: nothing goes into the working folder.
    if (!store || name.trimmed().isEmpty() || currentLocation.folder.isEmpty())
        return 254;
    makeFolder();
    const QString user = userFile(name, currentLocation.userId);
    store->storageName = user;
    SettingsText text;
    formstorage::load(user, MainHeader, text);
    text.setValue(QStringLiteral("Main"), QStringLiteral("Version"), QStringLiteral("1"));
    store->storeTo(text);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (formstorage::save(user, text) == DateiCodeErledigt)
            break;
        if (attempt < 3)
            QThread::msleep(1000);
    }
    return 0;
}

QString FormEinstellungWertLesen(const QString &formName, const QString &section, const QString &key)
{
    SettingsText text;
    if (formstorage::load(userFile(formName, currentLocation.userId), MainHeader, text) != DateiCodeErledigt)
        return QString();
    return text.value(section, key);
}

int FormEinstellungWertSchreiben(const QString &formName, const QString &section, const QString &key,
                                 const QString &value)
{
    const QString user = userFile(formName, currentLocation.userId);
    if (!QFile::exists(user))
        return 254;
    SettingsText text;
    if (formstorage::load(user, MainHeader, text) != DateiCodeErledigt)
        return 253;
    text.setValue(section, key, value);
    return formstorage::save(user, text) == DateiCodeErledigt ? 0 : 253;
}

int FormPositionWiederherstellen(QWidget *form, const QString &name)
{
    if (!form)
        return 255;
    const QString file = userFile(name, currentLocation.userId);
    // The file's one section names the form; its header marks the plain form.
    const QString section = name + QStringLiteral(":Status");
    SettingsText text;
    if (formstorage::load(file, QLatin1Char('[') + section + QLatin1Char(']'), text) != DateiCodeErledigt)
        return 253;
    const int state = stateFromText(text.value(section, QStringLiteral("WindowState")));
    if (state != 1)
        setWindowStateNumber(form, state);
    if (!form->isMaximized())
        form->setGeometry(text.intValue(section, QStringLiteral("Left"), 0), text.intValue(section, QStringLiteral("Top"), 0),
                          text.intValue(section, QStringLiteral("Width"), 1024),
                          text.intValue(section, QStringLiteral("Height"), 768));
    return 0;
}

int FormPositionSpeichern(QWidget *form, const QString &name)
{
    if (!form)
        return 254;
    makeFolder();
    const QString file = userFile(name, currentLocation.userId);
    const QString section = name + QStringLiteral(":Status");
    SettingsText text;
    formstorage::load(file, QLatin1Char('[') + section + QLatin1Char(']'), text);
    if (!form->isMaximized()) {
        const QRect r = form->geometry();
        text.setIntValue(section, QStringLiteral("Left"), r.x());
        text.setIntValue(section, QStringLiteral("Top"), r.y());
        text.setIntValue(section, QStringLiteral("Height"), r.height());
        text.setIntValue(section, QStringLiteral("Width"), r.width());
    }
    text.setValue(section, QStringLiteral("WindowState"), stateText(windowStateNumber(form)));
    return formstorage::save(file, text) == DateiCodeErledigt ? 0 : 253;
}

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormFocusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "TestFiles.h"

#include "platform/core/FeroltException.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WindowSize.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window the user may resize (a maximise button), unless asked for a fixed border.
class TestForm : public ferolt::ui::FeroltForm
{
public:
    enum Border { Sizeable, Fixed };
    explicit TestForm(const QString &name, Border border = Sizeable)
    {
        setObjectName(name);
        if (border == Sizeable)
            setWindowFlag(Qt::WindowMaximizeButtonHint);
        resize(300, 200);
    }
};

// Lets the window manager's frame arrive (the offscreen platform's too) and what waits for it run.
void frameAbwarten(QWidget *w)
{
    for (int i = 0; i < 40 && ferolt::ui::frameMargins(w).isNull(); ++i)
        QTest::qWait(10);
    QTest::qWait(100);
}

class FormStorage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cipherkeys::setKeyFile(temp.file("keys/Ferolt.key"));
        setFormStorageLocation({temp.path() + "/FormStorage/", 3});
        registration.install();
    }
    void TearDown() override
    {
        ferolt::ui::setWindowHooks(nullptr);
        setFormStorageLocation({});
        cipherkeys::setKeyFile(QString());
    }

    QString screenSize() const
    {
        const QSize s = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }

    testsupport::TempFolder temp;
    TFokusVerwaltung fokus;
    TFormStatusVerwaltung status;
    TControlSkalierungsVerwaltung skalierung;
    WindowRegistration registration{fokus, status, &skalierung};
};

// A settings store that keeps one value.
class ValueStore : public PropertiesStore
{
public:
    QString value;
    void storeTo(SettingsText &text) const override { text.setValue("Grid", "Columns", value); }
    void restoreFrom(const SettingsText &text) override { value = text.value("Grid", "Columns"); }
};

} // namespace

TEST_F(FormStorage, PositionAndSizeRoundTripThroughTheEncipheredFile)
{
    {
        TestForm form("FO_KontakteNeuBearbeiten01");
        form.show();
        EXPECT_EQ(status.count(), 1);
        EXPECT_EQ(fokus.count(), 1);
        // Registration gave the window the program's base font.
        EXPECT_EQ(form.font().family(), "Arial");
        EXPECT_EQ(form.font().pixelSize(), 12);
        form.setGeometry(110, 120, 510, 410);
        form.accept();
        EXPECT_EQ(status.count(), 0);
        EXPECT_EQ(fokus.count(), 0);
    }
    const QString file = temp.path() + "/FormStorage/FO_KontakteNeuBearbeiten01_" + screenSize() + ".00003";
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(PruefeDateiVerschluesselt(file, "[FO_KontakteNeuBearbeiten01]"), 1);
    EXPECT_FALSE(testsupport::readFile(file).contains("Width"));

    TestForm again("FO_KontakteNeuBearbeiten01");
    again.show();
    EXPECT_EQ(again.geometry(), QRect(110, 120, 510, 410));
    // Reading leaves the file enciphered.
    EXPECT_EQ(PruefeDateiVerschluesselt(file, "[FO_KontakteNeuBearbeiten01]"), 1);

    // Another user has his own file.
    again.reject();
    setFormStorageLocation({temp.path() + "/FormStorage/", 4});
    TestForm other("FO_KontakteNeuBearbeiten01");
    other.show();
    EXPECT_EQ(other.size(), QSize(300, 200));
}

TEST_F(FormStorage, StoredMinimisedStateIsNeverRestoredButMaximisedIs)
{
    const QString name = "FO_Zustand01";
    TestForm probe(name);
    TFormStatusFerolt state(&probe, fsvvJvFormStorage);
    SettingsText text;
    text.setIntValue(name, "Left", 10);
    text.setIntValue(name, "Top", 10);
    text.setIntValue(name, "Width", 400);
    text.setIntValue(name, "Height", 300);
    text.setIntValue(name, "WindowState", 1);
    ASSERT_EQ(formstorage::save(state.FormStorageDateiName(), text), 0);
    state.FormStatusWiederherstellen();
    EXPECT_FALSE(probe.isMinimized());
    EXPECT_EQ(probe.size(), QSize(400, 300));

    text.setIntValue(name, "WindowState", 2);
    ASSERT_EQ(formstorage::save(state.FormStorageDateiName(), text), 0);
    state.FormStatusWiederherstellen();
    EXPECT_TRUE(probe.windowState() & Qt::WindowMaximized);

    // A placement without a size is no placement: the window keeps its own.
    TestForm leer(name);
    TFormStatusFerolt leerState(&leer, fsvvJvFormStorage);
    for (const auto &[breite, hoehe] : {std::pair{0, 300}, {400, 0}}) {
        text.setIntValue(name, "WindowState", 0);
        text.setIntValue(name, "Width", breite);
        text.setIntValue(name, "Height", hoehe);
        ASSERT_EQ(formstorage::save(leerState.FormStorageDateiName(), text), 0);
        leerState.FormStatusWiederherstellen();
        EXPECT_EQ(leer.size(), QSize(300, 200)) << breite << "x" << hoehe;
    }
}

TEST_F(FormStorage, ANewUserGetsACopyOfTheTemplate)
{
    ValueStore shipped;
    shipped.value = "Name;Ort";
    setFormStorageLocation({temp.path() + "/FormStorage/", FormStorageTemplateUser});
    ASSERT_EQ(FormEinstellungenSpeichern(&shipped, "FO_Kontakte"), 0);
    const QString templ = temp.path() + "/FormStorage/FO_Kontakte.-00102";
    ASSERT_TRUE(QFile::exists(templ));
    const QByteArray templateBytes = testsupport::readFile(templ);

    setFormStorageLocation({temp.path() + "/FormStorage/", 3});
    ValueStore mine;
    EXPECT_EQ(FormEinstellungenWiederherstellen(&mine, "FO_Kontakte"), 0);
    EXPECT_EQ(mine.value, "Name;Ort");
    const QString own = temp.path() + "/FormStorage/FO_Kontakte.00003";
    EXPECT_EQ(mine.storageName, own);
    ASSERT_TRUE(QFile::exists(own));

    // His changes go to his own file only.
    mine.value = "Ort";
    EXPECT_EQ(FormEinstellungenSpeichern(&mine, "FO_Kontakte"), 0);
    EXPECT_EQ(testsupport::readFile(templ), templateBytes);
    EXPECT_EQ(FormEinstellungWertLesen("FO_Kontakte", "Grid", "Columns"), "Ort");
    EXPECT_EQ(PruefeDateiVerschluesselt(own, "[Main]"), 1);
}

TEST_F(FormStorage, SettingsStoreCodes)
{
    ValueStore store;
    EXPECT_EQ(FormEinstellungenWiederherstellen(nullptr, "X"), 254);
    EXPECT_EQ(FormEinstellungenWiederherstellen(&store, "  "), 254);
    EXPECT_EQ(FormEinstellungenSpeichern(&store, ""), 254);
    EXPECT_EQ(FormEinstellungenWiederherstellen(&store, "FO_Neu"), 253);
    EXPECT_EQ(store.storageName, temp.path() + "/FormStorage/FO_Neu.00003");
    EXPECT_EQ(FormEinstellungWertSchreiben("FO_Neu", "A", "B", "C"), 254);
    EXPECT_FALSE(QFile::exists(store.storageName));
    EXPECT_EQ(FormEinstellungWertLesen("FO_Neu", "A", "B"), "");

    ASSERT_EQ(FormEinstellungenSpeichern(&store, "FO_Neu"), 0);
    EXPECT_EQ(FormEinstellungWertSchreiben("FO_Neu", "A", "B", "C"), 0);
    EXPECT_EQ(FormEinstellungWertLesen("FO_Neu", "A", "B"), "C");

    // No user's folder yet (before a logon): nothing is written into the working folder.
    const FormStorageLocation vorher = formStorageLocation();
    setFormStorageLocation({QString(), 3});
    EXPECT_EQ(FormEinstellungenSpeichern(&store, "FO_Ohne"), 254);
    EXPECT_FALSE(QFile::exists(QStringLiteral("FO_Ohne.00003")));
    setFormStorageLocation(vorher);
}

TEST_F(FormStorage, ManualVariantDefaultsTo1024x768AndRoundTrips)
{
    TestForm form("FO_Manuell01");
    SettingsText text;
    text.setValue("FO_Manuell01:Status", "WindowState", "wsNormal");
    ASSERT_EQ(formstorage::save(temp.path() + "/FormStorage/FO_Manuell01.00003", text), 0);
    EXPECT_EQ(FormPositionWiederherstellen(&form, "FO_Manuell01"), 0);
    EXPECT_EQ(form.geometry(), QRect(0, 0, 1024, 768));

    form.setGeometry(5, 6, 333, 222);
    EXPECT_EQ(FormPositionSpeichern(&form, "FO_Manuell01"), 0);
    TestForm back("FO_Manuell01");
    EXPECT_EQ(FormPositionWiederherstellen(&back, "FO_Manuell01"), 0);
    EXPECT_EQ(back.geometry(), QRect(5, 6, 333, 222));
    EXPECT_EQ(FormPositionWiederherstellen(&back, "FO_Fehlt01"), 253);
    EXPECT_EQ(FormPositionWiederherstellen(nullptr, "FO_Manuell01"), 255);
}

TEST(FormStorageNames, UserSuffixHasFiveDigitsAndTheMinusOfTemplates)
{
    EXPECT_EQ(formstorage::userSuffix(3), "00003");
    EXPECT_EQ(formstorage::userSuffix(-102), "-00102");
    EXPECT_EQ(formstorage::userSuffix(123456), "123456");
}

TEST(FormStatusOwner, SomethingThatIsNotAWindowIsRefused)
{
    QWidget window;
    QWidget child(&window);
    try {
        TFormStatusFerolt state(&child, fsvvJvFormStorage);
        FAIL() << "no exception";
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), "Besitzer ist kein Formular.");
    }
    EXPECT_THROW(TFormFocusFerolt focus(&child), FeroltException);
    EXPECT_NO_THROW(TFormFocusFerolt none(nullptr));
}

TEST_F(FormStorage, UnregisteringSavesEvenWithoutARestoreAndTwiceRegisteredIsIgnored)
{
    TestForm form("FO_Direkt01");
    EXPECT_EQ(status.FormRegistrieren(&form), 0);
    EXPECT_EQ(status.FormRegistrieren(&form), 0);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(status.FormRegistrieren(nullptr), 0);
    status.FormDeregistrieren(&form);
    EXPECT_EQ(status.count(), 0);
    EXPECT_TRUE(QFile::exists(temp.path() + "/FormStorage/FO_Direkt01_" + screenSize() + ".00003"));
}

// Before a logon there is no user's folder: a window closed then leaves no file anywhere (the
// working folder included) and finds none. A form shown as a page of another window has no
// placement of its own and is left to that window.
TEST_F(FormStorage, BeforeALogonNothingIsStoredAndAFormShownAsAPageIsLeftAlone)
{
    testsupport::TempFolder arbeit;
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    setFormStorageLocation({});
    {
        TestForm form("FO_VorDerAnmeldung01");
        form.show();
        form.setGeometry(50, 60, 410, 310);
        form.accept();
    }
    EXPECT_TRUE(QDir(arbeit.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(arbeit.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    QDir::setCurrent(vorher);

    setFormStorageLocation({temp.path() + "/FormStorage/", 3});
    QWidget fenster;
    auto *seite = new TestForm("FO_Seite01");
    seite->setParent(&fenster);
    ASSERT_FALSE(seite->isWindow());
    fenster.show();
    EXPECT_NO_THROW(seite->show());
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(fokus.count(), 0);
}

// A dialog with a fixed border (no maximise button, no least size of its own) is not resizable:
// it keeps the size its contents need whatever size was stored (a larger one left empty room
// below its buttons), takes only the stored place, and grows when a section appears. A place
// stored beyond the screen's edge, or a size larger than the screen (stored on a larger one),
// comes back on the screen, the window manager's frame included.
TEST_F(FormStorage, AFixedDialogKeepsItsSizeAndEveryWindowComesBackOnTheScreen)
{
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    auto ablegen = [&](const QString &name, QRect platz) {
        SettingsText text;
        text.setIntValue(name, "Left", platz.x());
        text.setIntValue(name, "Top", platz.y());
        text.setIntValue(name, "Width", platz.width());
        text.setIntValue(name, "Height", platz.height());
        text.setIntValue(name, "WindowState", 0);
        ASSERT_EQ(formstorage::save(temp.path() + "/FormStorage/" + name + "_" + screenSize() + ".00003", text), 0);
    };
    auto aufDemSchirm = [&](QWidget *w) {
        frameAbwarten(w);
        const QRect mitRahmen = w->geometry().marginsAdded(ferolt::ui::frameMargins(w));
        EXPECT_TRUE(frei.contains(mitRahmen)) << mitRahmen.x() << "," << mitRahmen.y() << " " << mitRahmen.width() << "x"
                                               << mitRahmen.height();
    };

    TestForm fest("FO_Fest01", TestForm::Fixed);
    auto *layout = new QVBoxLayout(&fest);
    layout->addWidget(new QLineEdit(&fest));
    auto *spaeter = new QLabel(QStringLiteral("Zeile\nZeile\nZeile\nZeile\nZeile\nZeile"), &fest);
    spaeter->hide();
    layout->addWidget(spaeter);
    // A stretch only spreads the room: the window still has nothing that uses more height.
    layout->addStretch(1);
    layout->addWidget(new QPushButton(QStringLiteral("Speichern"), &fest));
    ablegen("FO_Fest01", QRect(frei.right() - 40, frei.bottom() - 10, 700, 500));
    fest.show();
    EXPECT_TRUE(fest.hasFixedBorder());
    const QSize eigene = fest.size();
    EXPECT_EQ(eigene, QSize(300, 200)) << "the stored size is not taken";
    EXPECT_EQ(fest.minimumSize(), fest.maximumSize()) << "the window manager offers no resizing";
    aufDemSchirm(&fest);
    spaeter->show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(&fest, QEvent::LayoutRequest);
    EXPECT_GE(fest.height(), layout->totalMinimumSize().height()) << "a section shown later finds room";
    fest.reject();

    // A resizable window gets its stored size, within the screen.
    TestForm gross("FO_Gross01");
    ablegen("FO_Gross01", QRect(-300, -200, frei.width() + 400, frei.height() + 300));
    gross.show();
    EXPECT_FALSE(gross.hasFixedBorder());
    aufDemSchirm(&gross);
    EXPECT_GT(gross.width(), frei.width() - 20);
    EXPECT_GT(gross.height(), frei.height() - 40);
    gross.reject();

    TestForm ecke("FO_Ecke01");
    ablegen("FO_Ecke01", QRect(frei.right() - 40, frei.bottom() - 10, 320, 240));
    ecke.show();
    EXPECT_EQ(ecke.size(), QSize(320, 240));
    aufDemSchirm(&ecke);

    // A fixed dialog that never set a size of its own opens at the size its contents need (the
    // one showing gives it), not at the platform's default size for a window.
    ferolt::ui::FeroltForm knapp;
    knapp.setObjectName(QStringLiteral("FO_Knapp01"));
    auto *knappLayout = new QVBoxLayout(&knapp);
    knappLayout->addWidget(new QLineEdit(&knapp));
    knappLayout->addWidget(new QPushButton(QStringLiteral("Speichern"), &knapp));
    ablegen("FO_Knapp01", QRect(40, 30, 700, 500));
    knapp.show();
    EXPECT_TRUE(knapp.hasFixedBorder());
    EXPECT_EQ(knapp.size(), knapp.size().expandedTo(knapp.sizeHint())) << "its contents fit";
    EXPECT_LT(knapp.height(), 200) << "neither the default size nor the stored one";
    EXPECT_EQ(knapp.geometry().topLeft(), QPoint(40, 30));
    knapp.reject();

    // A dialog with a part that uses more height (a text area, a list, a grid) stays resizable
    // and gets its stored size.
    ferolt::ui::FeroltForm notiz;
    notiz.setObjectName(QStringLiteral("FO_Notiz01"));
    auto *notizLayout = new QVBoxLayout(&notiz);
    notizLayout->addWidget(new QTextEdit(&notiz));
    notizLayout->addWidget(new QPushButton(QStringLiteral("Speichern"), &notiz));
    ablegen("FO_Notiz01", QRect(40, 30, 500, 400));
    notiz.show();
    EXPECT_FALSE(notiz.hasFixedBorder());
    EXPECT_EQ(notiz.size(), QSize(500, 400));
    notiz.reject();

    // A least size of its own makes no difference: without a part that uses more height the
    // dialog is fixed at its contents' size, at least that wide; with a list it stays resizable.
    for (const bool liste : {false, true}) {
        SCOPED_TRACE(liste);
        ferolt::ui::FeroltForm eigen;
        eigen.setObjectName(liste ? QStringLiteral("FO_MindestListe01") : QStringLiteral("FO_Mindest01"));
        eigen.setMinimumWidth(480);
        auto *l = new QVBoxLayout(&eigen);
        l->addWidget(new QLabel(QStringLiteral("Hinweis"), &eigen));
        if (liste)
            l->addWidget(new QListWidget(&eigen));
        l->addWidget(new QPushButton(QStringLiteral("Schließen"), &eigen));
        ablegen(eigen.objectName(), QRect(40, 30, 700, 500));
        eigen.show();
        EXPECT_EQ(eigen.hasFixedBorder(), !liste);
        EXPECT_GE(eigen.width(), 480);
        if (liste) {
            EXPECT_EQ(eigen.size(), QSize(700, 500)) << "the stored size";
        } else {
            EXPECT_EQ(eigen.minimumSize(), eigen.maximumSize()) << "the window manager offers no resizing";
            EXPECT_LT(eigen.height(), 200) << "no room below its button";
        }
        eigen.reject();
    }
}

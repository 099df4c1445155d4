// The head's pick lists under the mouse wheel, as a person scrolling the settings page meets them.

#include "GetipptFixture.h"

#include "platform/ui/PickListWidgets.h"

#include <QWheelEvent>

namespace {

using KopflistenRad = Getippt;

// A wheel turn over a closed list: the page scrolls, the document keeps its payment condition
// (and the texts it brought), its category and its salutation.
TEST_F(KopflistenRad, AWheelTurnOverAClosedListLeavesTheDocumentsChoice)
{
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    for (const char *name : {"cxDBImageComboBoxStdZahlungskondition", "cxDBImageComboBoxStdLieferkondition",
                             "cxDBImageComboBoxKategorie", "cxDBImageComboBoxAnsprechpartnerAnrede"}) {
        SCOPED_TRACE(name);
        auto *liste = f->findChild<ferolt::ui::ImageComboBox *>(QLatin1String(name));
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->maxVisibleItems(), 20);
        const int vorher = liste->currentIndex();
        const QString zahlung = k.field(QStringLiteral("PAYMENT_CONDITIONID")).asString(),
                      lieferung = k.field(QStringLiteral("DELIVERY_CONDITIONID")).asString(),
                      kategorie = k.field(QStringLiteral("OFFER_CATEGORY")).asString(),
                      anrede = k.field(QStringLiteral("PERSON_SALUTATION")).asString();
        const QPointF mitte(liste->width() / 2.0, liste->height() / 2.0);
        for (const int richtung : {-120, -120, 120}) {
            QWheelEvent rad(mitte, liste->mapToGlobal(mitte), QPoint(), QPoint(0, richtung), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            QApplication::sendEvent(liste, &rad);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(liste->currentIndex(), vorher);
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asString(), zahlung);
        EXPECT_EQ(k.field(QStringLiteral("DELIVERY_CONDITIONID")).asString(), lieferung);
        EXPECT_EQ(k.field(QStringLiteral("OFFER_CATEGORY")).asString(), kategorie);
        EXPECT_EQ(k.field(QStringLiteral("PERSON_SALUTATION")).asString(), anrede);
    }
}

} // namespace
